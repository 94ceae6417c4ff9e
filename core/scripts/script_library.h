#pragma once
// The online script catalogue as the user meets it: the list of the catalogue's scripts with the
// focused one, and the commands on it: refresh, download into the current script, publish,
// replace, delete, rate, hide and the users' ratings. Each command shows its own failure through
// the host and raises LibraryChanged when the list changed.

#include <optional>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/notifier.h"
#include "model/settings.h"
#include "net/catalogue_request.h"
#include "scripts/library_info.h"
#include "scripts/script.h"

namespace tombaro {

class ScriptLibrary {
 public:
  ChangeSource changes;

  const std::vector<tScriptInfo>& rows() const { return rows_; }
  // The row of an id; nullptr when the list has none.
  const tScriptInfo* find(int id) const;
  int focusedId() const { return focusedId_; }
  void setFocusedId(int id) { focusedId_ = id; }
  const tScriptInfo* focused() const { return find(focusedId_); }

  // Empties the list (the panel was hidden).
  void clear();
  // Fetches the list for the filter `fltid` with "Загрузка online-каталога сценариев..." and
  // keeps the focused id. A failure leaves the list empty and is shown; false then.
  bool refresh(Host& host, const net::CatalogueAccess& access, int fltid);
  // Downloads a compatible script; its lines replace the current script, which is saved. With
  // `ask`, a current script that has lines is replaced only after a Yes (No is the default).
  bool download(Host& host, const net::CatalogueAccess& access, int id, Script& script, bool ask);
  // Publishes the current script (data.id -1) or replaces the script data.id with it: the id, or
  // nullopt when it failed (shown). The row is added or updated and focused.
  std::optional<int> publish(Host& host, const net::CatalogueAccess& access, const tScriptData& data,
                             const Script& script);
  // Deletes one of the user's own scripts after asking (with `ask`); the row goes.
  bool remove(Host& host, const net::CatalogueAccess& access, int id, bool ask);
  // Rates (1..5), withdraws the rating (0) or hides (-1) a script, then fetches the list for
  // `fltid` again. A rating without `notes` asks for the comment ("Комментарий"; cancel stops).
  bool rate(Host& host, const net::CatalogueAccess& access, int id, int value, std::optional<std::string> notes,
            int fltid);
  // The users' ratings of a script with "Загрузка списка оценок..."; nullopt when it failed (shown).
  std::optional<std::vector<tScriptRating>> ratings(Host& host, const net::CatalogueAccess& access, int id);

 private:
  tScriptInfo* findRow(int id);
  // The row of the id, or the failure `message` (with "Сценария #%d нет...") shown and nullptr.
  const tScriptInfo* rowOrFailure(Host& host, int id, Str message) const;

  std::vector<tScriptInfo> rows_;
  int focusedId_ = 0;
};

// What the publish dialog opens with: a new script by the user, in the interface language, for
// this program only, public, no title or description.
tScriptData newScriptData(const std::string& userName, int language);
// What it opens with to replace an entry, or to show its properties.
tScriptData scriptDataOf(const tScriptInfo& info);

// The field a check of the publish dialog failed on, and the message to show.
enum class ScriptDataField { Title, Author };
struct ScriptDataProblem {
  ScriptDataField field;
  std::string message;
};
// The dialog's checks on OK, in order: the title is not blank, the title is free on the server
// (the check-title request: taken, or the check failed), the author is not blank.
std::optional<ScriptDataProblem> checkScriptData(const net::CatalogueAccess& access, const tScriptData& data);

// The user's name and e-mail, asked once (the input box) when the settings have none yet, and
// written at once. False when the user gave none (or nobody can be asked).
bool ensureCatalogueUser(Host& host, const AnalysisSettings& settings);

// When the commands on the focused script (nullptr: none) are available, besides the program
// being idle and the panel shown.
bool canDownloadScript(const tScriptInfo* focused);
bool canPublishScript(const Script& script);
bool canReplaceScript(const tScriptInfo* focused, const Script& script);
bool canDeleteScript(const tScriptInfo* focused);
bool canWithdrawRating(const tScriptInfo* focused);
// The value ScriptLibraryHide sends: -1 hides the script, 0 shows a hidden one again.
int hideCommandValue(const tScriptInfo& focused);

}  // namespace tombaro
