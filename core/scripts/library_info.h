#pragma once
// The online script catalogue's entries as the program keeps them: an entry of the list with what
// it means to this user (own, compatible, editable), what is published, a user's rating, the list
// filter and the texts of the list's columns. Times are instants (seconds since 1970-01-01 UTC, 0
// for none), shown in local time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/strings.h"

namespace tombaro {

// One catalogue entry (a row of the list).
struct tScriptInfo {
  std::int32_t id = 0;
  std::string author;
  std::string authorMail;  // "*" when the server keeps it from us
  std::int32_t language = 0;
  std::string appName;
  std::string appVersion;
  std::string appGuid;  // the application id of the author's program
  bool universal = false;
  bool isPublic = false;
  std::int64_t created = 0;
  double rating = 0;
  std::int32_t ratings = 0;
  std::int32_t yourRating = 0;  // 1..5, 0 none, -1 hidden
  std::int32_t downloads = 0;
  std::int64_t lastDownload = 0;
  std::string title;
  std::string description;
  bool own = false;         // the author's e-mail is the user's
  bool compatible = false;  // universal, or made with this program
  bool editable = false;    // own and compatible
};

// What is published: a new script (id -1) or the entry it replaces.
struct tScriptData {
  std::int32_t id = -1;
  std::string author;
  std::int32_t language = 0;
  bool universal = false;
  bool isPublic = true;
  std::string title;
  std::string description;
};

// One user's rating of a script.
struct tScriptRating {
  std::string name;
  int rate = 0;
  std::int64_t created = 0;
  std::string appName;
  std::string appVersion;
  std::string notes;
};

// Own, compatible and editable of an entry for this user (`userMail`) and this program (`appId`).
void markScriptInfo(tScriptInfo& info, std::string_view userMail, std::string_view appId);

// The list filter: its items in order, sent as fltid = item - 1.
inline constexpr int kLibraryFilterItems = 8;
inline constexpr int kLibraryDefaultFilterItem = 2;
inline int libraryFilterId(int item) { return item - 1; }
// The item's text; the default item for one outside 0..7.
std::string libraryFilterText(int item);
// An item in 0..7 (the default one for anything else, a stored value say).
int validLibraryFilterItem(int item);

// The rating values a user sends: 1..5 a rating, 0 withdraws it, -1 hides the script.
inline constexpr int kRateWithdraw = 0;
inline constexpr int kRateHide = -1;

// The list's columns: "Тип", "Название", "Автор", "Программа", "Версия", "Язык", "Создан",
// "Рейтинг", "Оценок", "Ваша оценка", "Загрузок", "Последняя", "Комментарии".
inline constexpr int kLibraryColumns = 13;
Str libraryColumnCaption(int column);
// The designed widths (0: the list's default).
int libraryColumnWidth(int column);
// The texts of a row: `language` is the three-letter abbreviation of the script's language, the
// rating is written with three decimals and `decimalPoint` (the number format's in the list, "."
// on the command line), times in local time.
std::array<std::string, kLibraryColumns> libraryRowTexts(const tScriptInfo& info, std::string_view language,
                                                         char decimalPoint);

}  // namespace tombaro
