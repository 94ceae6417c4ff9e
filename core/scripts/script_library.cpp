/*
 * Keeps the catalogue list fetched for one filter and runs the catalogue actions on it. Each
 * request runs under a BusyScope and turns any std::exception into an error box with false or
 * nullopt. LibraryChanged is raised when the list changes. Downloading replaces and saves the
 * current script. Publishing updates the matching row or adds one at the front and focuses it.
 * Deleting drops the row only after the server returns 0, and rating refetches the list. The free
 * functions build and check script data, ask for the catalogue user and decide which commands are
 * available.
 */
#include "scripts/script_library.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "scripts/library_requests.h"
#include "scripts/script_commands.h"
#include "util/catalogue_protocol.h"

namespace tombaro {

namespace {
// The row of an id in a list, const or not; nullptr when there is none.
template <class Rows>
auto* rowOf(Rows& rows, int id) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const tScriptInfo& s) { return s.id == id; });
  return it == rows.end() ? nullptr : &*it;
}
}  // namespace

const tScriptInfo* ScriptLibrary::find(int id) const { return rowOf(rows_, id); }
tScriptInfo* ScriptLibrary::findRow(int id) { return rowOf(rows_, id); }

// The message nests the "no such script" text inside the action's own error text.
const tScriptInfo* ScriptLibrary::rowOrFailure(Host& host, int id, Str message) const {
  const tScriptInfo* row = find(id);
  if (!row) host.error(strf(message, strf(Str::LibraryNoSuchScript, id)));
  return row;
}

void ScriptLibrary::clear() {
  rows_.clear();
  changes.raise(LibraryChanged{});
}

bool ScriptLibrary::refresh(Host& host, const net::CatalogueAccess& access, int fltid) {
  // The list is emptied before the request, so a failed refresh leaves no rows rather than the old
  // ones; LibraryChanged is raised either way.
  rows_.clear();
  bool ok = true;
  {
    BusyScope busy(host, str(Str::LibraryListLoading));
    try {
      rows_ = requestScriptList(access, fltid);
    } catch (const std::exception& e) {
      rows_.clear();
      ok = false;
      host.error(strf(Str::LibraryListError, std::string(e.what())));
    }
  }
  changes.raise(LibraryChanged{});
  return ok;
}

bool ScriptLibrary::download(Host& host, const net::CatalogueAccess& access, int id, Script& script, bool ask) {
  const tScriptInfo* row = rowOrFailure(host, id, Str::LibraryDownloadError);
  if (!row) return false;
  // An incompatible script is refused before any question or request.
  if (!row->compatible) {
    host.error(strf(Str::LibraryDownloadError, strf(Str::LibraryNotCompatible, row->title, row->appName)));
    return false;
  }
  // The question comes only when `ask` is set and the current script has lines to lose. No returns
  // false with nothing changed.
  if (ask && !script.empty() &&
      !host.questionNoDefault(str(Str::TitleConfirmation), strf(Str::LibraryReplaceCurrentAsk, row->title, script.size())))
    return false;
  ScriptText lines;
  {
    BusyScope busy(host, str(Str::LibraryDownloading));
    try {
      // The text is fetched into a local list, so a failed download leaves the current script
      // untouched.
      lines = requestScriptText(access, id);
    } catch (const std::exception& e) {
      host.error(strf(Str::LibraryDownloadError, std::string(e.what())));
      return false;
    }
  }
  script.assign(std::move(lines));
  return saveCurrentScript(host, script);
}

std::optional<int> ScriptLibrary::publish(Host& host, const net::CatalogueAccess& access, const tScriptData& data,
                                          const Script& script) {
  long long id = -1;
  {
    BusyScope busy(host, str(Str::LibrarySaving));
    try {
      id = requestScriptPut(access, data, script.lines(), false);
    } catch (const std::exception& e) {
      host.error(strf(Str::LibrarySaveError, std::string(e.what())));
      return std::nullopt;
    }
  }
  // The server's id must be a positive int32. 0, a negative value or 3000000000 is reported as a
  // bad id, and the list is left as it was.
  if (id <= 0 || id > INT32_MAX) {
    host.error(strf(Str::LibraryPublishError, strf(Str::LibraryBadId, id)));
    return std::nullopt;
  }
  // A replace (data.id above 0) updates its row in place. A new script, or a replaced one no
  // longer in the list, gets a fresh row at the front, marked own, compatible and editable, with
  // this access's mail and program.
  tScriptInfo* row = data.id > 0 ? findRow(data.id) : nullptr;
  if (!row) {
    tScriptInfo added;
    added.authorMail = access.identity.userMail;
    added.appName = std::string(catalogue::kProgramAppName);
    added.appGuid = access.identity.appId;
    added.own = added.compatible = added.editable = true;
    row = &*rows_.insert(rows_.begin(), std::move(added));
  }
  row->id = static_cast<std::int32_t>(id);
  row->appVersion = access.identity.appVersion;
  // The creation time comes from the local clock at publishing, not from the reply.
  row->created = static_cast<std::int64_t>(std::time(nullptr));
  row->author = data.author;
  row->language = data.language;
  row->universal = data.universal;
  row->isPublic = data.isPublic;
  row->title = data.title;
  row->description = data.description;
  focusedId_ = row->id;
  changes.raise(LibraryChanged{});
  return focusedId_;
}

bool ScriptLibrary::remove(Host& host, const net::CatalogueAccess& access, int id, bool ask) {
  const tScriptInfo* row = rowOrFailure(host, id, Str::LibraryPublishError);
  if (!row) return false;
  if (!row->editable) {
    host.error(strf(Str::LibraryPublishError, str(Str::LibraryNotEditable)));
    return false;
  }
  if (ask && !host.questionNoDefault(str(Str::TitleConfirmation), strf(Str::LibraryDeleteAsk, row->title))) return false;
  // The request is built from the row as listed and sent with no lines and remove set.
  const tScriptData data = scriptDataOf(*row);
  {
    BusyScope busy(host, str(Str::LibraryDeleting));
    try {
      const long long result = requestScriptPut(access, data, {}, true);
      // Any reply other than 0 counts as not deleted, and the row stays.
      if (result != 0) throw Error(strf(Str::LibraryNotDeleted, result));
    } catch (const std::exception& e) {
      host.error(strf(Str::LibraryPublishError, std::string(e.what())));
      return false;
    }
  }
  std::erase_if(rows_, [&](const tScriptInfo& s) { return s.id == id; });
  changes.raise(LibraryChanged{});
  return true;
}

bool ScriptLibrary::rate(Host& host, const net::CatalogueAccess& access, int id, int value,
                         std::optional<std::string> notes, int fltid) {
  // Only values from kRateHide to 5 pass; anything else is refused before the row is looked up.
  if (value < kRateHide || value > 5) {
    host.error(strf(Str::LibraryRateError, str(Str::LibraryRateBad)));
    return false;
  }
  if (!rowOrFailure(host, id, Str::LibraryRateError)) return false;
  // Values up to kRateWithdraw (withdrawing and hiding) send an empty note without asking,
  // whatever notes were given.
  if (value <= kRateWithdraw) notes = std::string();
  // Without given notes the user is asked; cancelling the prompt returns false with nothing sent.
  if (!notes) notes = host.inputText(str(Str::LibraryCommentCaption), str(Str::LibraryCommentPrompt), "");
  if (!notes) return false;
  {
    BusyScope busy(host, str(Str::LibraryRating));
    try {
      requestScriptRate(access, id, value, *notes);
    } catch (const std::exception& e) {
      host.error(strf(Str::LibraryRateError, std::string(e.what())));
      return false;
    }
  }
  // The whole list is fetched again with the same filter so the new rating shows, and its result
  // becomes the method's result.
  return refresh(host, access, fltid);
}

std::optional<std::vector<tScriptRating>> ScriptLibrary::ratings(Host& host, const net::CatalogueAccess& access,
                                                                 int id) {
  BusyScope busy(host, str(Str::LibraryRatesLoading));
  try {
    return requestScriptRatings(access, id);
  } catch (const std::exception& e) {
    host.error(strf(Str::LibraryRatesError, std::string(e.what())));
    return std::nullopt;
  }
}

tScriptData newScriptData(const std::string& userName, int language) {
  tScriptData d;
  d.author = userName;
  d.language = language;
  return d;
}

tScriptData scriptDataOf(const tScriptInfo& info) {
  tScriptData d;
  d.id = info.id;
  d.author = info.author;
  d.language = info.language;
  d.universal = info.universal;
  d.isPublic = info.isPublic;
  d.title = info.title;
  d.description = info.description;
  return d;
}

std::optional<ScriptDataProblem> checkScriptData(const net::CatalogueAccess& access, const tScriptData& data) {
  // The title is checked trimmed and against the server for other scripts holding it. A failed
  // check is reported on the title field too.
  const std::string title = trim(data.title);
  if (title.empty()) return ScriptDataProblem{ScriptDataField::Title, str(Str::LibraryTitleMissing)};
  try {
    if (requestTitleTaken(access, data.id, title))
      return ScriptDataProblem{ScriptDataField::Title, str(Str::LibraryTitleTaken)};
  } catch (const std::exception& e) {
    return ScriptDataProblem{ScriptDataField::Title, strf(Str::LibraryTitleCheckError, std::string(e.what()))};
  }
  // Only the first problem is returned, so the author is checked only once the title has passed.
  if (trim(data.author).empty()) return ScriptDataProblem{ScriptDataField::Author, str(Str::LibraryAuthorMissing)};
  return std::nullopt;
}

bool ensureCatalogueUser(Host& host, const AnalysisSettings& settings) {
  CatalogueUser user = settings.loadCatalogueUser();
  // A field already holding non-blank text is not asked for. An answer is stored trimmed and the
  // user saved at once, so an entered name stays saved even if the mail prompt is then cancelled.
  // Because of the &&, the mail is asked only after the name is present.
  const auto ask = [&](std::string& value, Str prompt) {
    if (!trim(value).empty()) return true;
    const auto answer = host.inputText(str(Str::LibraryUserCaption), str(prompt), "");
    if (!answer || trim(*answer).empty()) return false;
    value = trim(*answer);
    settings.saveCatalogueUser(user);
    return true;
  };
  return ask(user.name, Str::LibraryUserNamePrompt) && ask(user.mail, Str::LibraryUserMailPrompt);
}

bool canDownloadScript(const tScriptInfo* focused) { return focused && focused->compatible; }
bool canPublishScript(const Script& script) { return !script.empty(); }
bool canReplaceScript(const tScriptInfo* focused, const Script& script) {
  return focused && focused->editable && !script.empty();
}
bool canDeleteScript(const tScriptInfo* focused) { return focused && focused->editable; }
bool canWithdrawRating(const tScriptInfo* focused) {
  return focused && focused->yourRating >= 1 && focused->yourRating <= 5;
}
// A hidden script gets kRateWithdraw; any other gets kRateHide.
int hideCommandValue(const tScriptInfo& focused) { return focused.yourRating == kRateHide ? kRateWithdraw : kRateHide; }

}  // namespace tombaro
