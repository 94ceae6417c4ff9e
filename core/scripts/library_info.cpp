/*
 * Turns catalogue entries into what the list shows: the own, compatible and editable flags against
 * this user and program, the filter item texts, and the column captions, widths and row texts. The
 * tables are indexed by filter item and column number.
 */
#include "scripts/library_info.h"

#include "base/format.h"
#include "base/text.h"
#include "net/catalogue_request.h"
#include "util/utc_time.h"

namespace tombaro {

namespace {

constexpr Str kFilterItems[kLibraryFilterItems] = {
    Str::LibraryFilterHidden, Str::LibraryFilterAll,   Str::LibraryFilterVisible, Str::LibraryFilterMine,
    Str::LibraryFilterPublic, Str::LibraryFilterRated, Str::LibraryFilterUnrated, Str::LibraryFilterNew};

constexpr Str kCaptions[kLibraryColumns] = {
    Str::LibraryColType,     Str::LibraryColTitle,   Str::LibraryColAuthor,      Str::LibraryColProgram,
    Str::LibraryColVersion,  Str::LibraryColLanguage, Str::LibraryColCreated,    Str::LibraryColRating,
    Str::LibraryColRatings,  Str::LibraryColYourRating, Str::LibraryColDownloads, Str::LibraryColLast,
    Str::LibraryColDescr};

// Width 0 leaves the column at the list's default width.
constexpr int kWidths[kLibraryColumns] = {60, 250, 150, 100, 75, 0, 100, 0, 0, 0, 0, 100, 0};
}  // namespace

void markScriptInfo(tScriptInfo& info, std::string_view userMail, std::string_view appId) {
  // Compatibility compares application ids ignoring ASCII case and surrounding whitespace; a
  // universal entry is compatible regardless.
  info.own = net::isUserMail(info.authorMail, userMail);
  info.compatible = info.universal || iequalsAscii(trim(info.appGuid), trim(appId));
  info.editable = info.own && info.compatible;
}

int validLibraryFilterItem(int item) {
  return item >= 0 && item < kLibraryFilterItems ? item : kLibraryDefaultFilterItem;
}

std::string libraryFilterText(int item) { return str(kFilterItems[validLibraryFilterItem(item)]); }

// column is not range-checked; callers keep it in 0..12.
Str libraryColumnCaption(int column) { return kCaptions[column]; }
int libraryColumnWidth(int column) { return kWidths[column]; }

std::array<std::string, kLibraryColumns> libraryRowTexts(const tScriptInfo& info, std::string_view language,
                                                         char decimalPoint) {
  const std::string rating = formatFixed(info.rating, 3, decimalPoint);
  std::string yours;
  // A hidden rating (-1) shows its text, a withdrawn one (0) stays empty, and any other value is
  // printed as a number.
  if (info.yourRating == kRateHide) yours = str(Str::LibraryHidden);
  else if (info.yourRating != kRateWithdraw) yours = std::to_string(info.yourRating);
  return {str(info.own ? Str::LibraryTypeOwn : Str::LibraryTypeOther),
          info.title,
          info.author,
          info.universal ? str(Str::LibraryUniversal) : info.appName,
          info.appVersion,
          std::string(language),
          localTimeText(info.created),
          rating,
          std::to_string(info.ratings),
          yours,
          std::to_string(info.downloads),
          localTimeText(info.lastDownload),
          info.description};
}

}  // namespace tombaro
