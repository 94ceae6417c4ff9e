/*
 * Holds the catalogue list (rows_), the focused id and the folder of downloaded system files. Each
 * command wraps its server request in a BusyScope and catches every exception, showing it through
 * the host. The list is changed only after a request succeeds, and SystemsChanged is raised once
 * the busy scope has closed. refresh re-downloads outdated files through download, which checks
 * the text before it is stored. loadSystemForNumbers reads the stored file for K and maps its
 * positions onto the caller's numbers.
 */
#include "wheels/systems.h"

#include <algorithm>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "wheels/system_requests.h"

namespace tombaro {

namespace fs = std::filesystem;

namespace {

// The downloaded text checked: the line count the entry names, six distinct positions 1..K a line.
void checkDownloadedText(const tSystemInfo& s, std::string_view text) {
  // The number of non-blank lines must equal the entry's csize.
  const int lines = systemLineCount(text);
  if (lines != s.csize) throw Error(strf(Str::WheelsLineCount, lines, s.csize));
  // Used only to check the text: it throws on the first bad line, and the parsed lines are thrown
  // away.
  readSystemLines(text, s.nums);
}

tSystemInfo unavailableRow() {
  tSystemInfo row;
  // Id -1 marks the placeholder row that stands in for a list that could not be fetched.
  row.id = -1;
  row.title = str(Str::WheelsListUnavailable);
  return row;
}

}  // namespace

const tSystemInfo* SystemsCatalogue::find(int id) const {
  // Linear search that returns the first row with the id.
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const tSystemInfo& s) { return s.id == id; });
  return it == rows_.end() ? nullptr : &*it;
}

void SystemsCatalogue::clear() {
  rows_.clear();
  // Raised even when the list was already empty.
  changes.raise(SystemsChanged{});
}

void SystemsCatalogue::markUnavailable() {
  rows_ = {unavailableRow()};
  changes.raise(SystemsChanged{});
}

bool SystemsCatalogue::refresh(Host& host, const net::CatalogueAccess& access) {
  // Saved, then restored after the list is replaced, so the same id stays focused in the new rows.
  const int focused = focusedId_;
  rows_.clear();
  bool ok = true;
  {
    // The busy scope closes before SystemsChanged is raised, so listeners run after the busy
    // display has ended.
    BusyScope busy(host, str(Str::WheelsListLoading));
    try {
      rows_ = requestSystemList(access);
    } catch (const std::exception& e) {
      rows_ = {unavailableRow()};
      ok = false;
      host.error(strf(Str::WheelsListError, std::string(e.what())));
    }
  }
  focusedId_ = focused;
  changes.raise(SystemsChanged{});
  // Nothing is re-downloaded when the list could not be fetched.
  if (!ok) return false;
  // A newer copy on the server (another creation time) replaces the downloaded file.
  const std::vector<tSystemInfo> listed = rows_;
  for (const auto& s : listed)
    if (isDownloadable(s) && folder_.isOutdated(s)) download(host, access, s);
  return true;
}

std::optional<fs::path> SystemsCatalogue::download(Host& host, const net::CatalogueAccess& access,
                                                   const tSystemInfo& system) {
  std::optional<fs::path> file;
  {
    BusyScope busy(host, strf(Str::WheelsDownloading, system.title));
    try {
      if (!isDownloadable(system))
        throw Error(strf(Str::WheelsNotDownloadable, system.id, system.nums, system.olap, system.csize));
      const std::string text = requestSystemText(access, system.id);
      // Checked before store, so a text with the wrong line count or a bad line never reaches the
      // folder.
      checkDownloadedText(system, text);
      file = folder_.store(system, text);
    } catch (const std::exception& e) {
      host.error(strf(Str::WheelsDownloadError, system.id, std::string(e.what())));
    }
  }
  // Raised even after a failure, since folder_.store may not have run.
  changes.raise(SystemsChanged{});
  return file;
}

std::optional<std::string> SystemsCatalogue::fetchText(Host& host, const net::CatalogueAccess& access,
                                                       const tSystemInfo& system) {
  // Only fetches the text: it is not checked, not stored and raises no change.
  BusyScope busy(host, strf(Str::WheelsDownloading, system.title));
  try {
    return requestSystemText(access, system.id);
  } catch (const std::exception& e) {
    host.error(strf(Str::WheelsDownloadError, system.id, std::string(e.what())));
    return std::nullopt;
  }
}

std::optional<int> SystemsCatalogue::save(Host& host, const net::CatalogueAccess& access, tSystemData system) {
  // Any id of 0 or below is a new system and is sent as 0.
  const bool adding = system.info.id <= 0;
  if (adding) system.info.id = 0;
  // csize is always recomputed from the non-blank lines of clist, whatever the caller set.
  system.info.csize = systemLineCount(system.clist);
  long long id = -1;
  {
    BusyScope busy(host, strf(Str::WheelsSaving, system.info.title));
    try {
      try {
        id = requestSystemSave(access, system, false);
        if (id < 0) throw Error(str(Str::WheelsNoId));
      } catch (const std::exception& e) {
        // The inner catch wraps every failure, including a negative id, with the id that was sent
        // (0 when adding). The outer catch then picks the add or change message.
        throw Error(strf(Str::WheelsSaveError, system.info.id, std::string(e.what())));
      }
    } catch (const std::exception& e) {
      host.error(strf(adding ? Str::WheelsAddError : Str::WheelsPropError, std::string(e.what())));
      return std::nullopt;
    }
  }
  system.info.id = static_cast<int>(id);
  // The id the server returned picks the row: a matching row is replaced, otherwise the row is
  // appended.
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const tSystemInfo& s) { return s.id == id; });
  if (it == rows_.end()) rows_.push_back(system.info);
  else *it = system.info;
  focusedId_ = system.info.id;
  changes.raise(SystemsChanged{});
  return system.info.id;
}

bool SystemsCatalogue::remove(Host& host, const net::CatalogueAccess& access, int id, bool ask) {
  const tSystemInfo* row = find(id);
  if (!row) {
    host.error(strf(Str::WheelsDelError, strf(Str::WheelsNoSuchSystem, id)));
    return false;
  }
  // Checked in this order: the row exists, it is the user's own, then (when ask is set) the user
  // confirms.
  if (!isOwnSystem(*row, access.identity.userMail)) {
    host.error(str(Str::WheelsDelNotOwn));
    return false;
  }
  if (ask && !host.questionNoDefault(str(Str::TitleConfirmation), strf(Str::WheelsDelAsk, row->title))) return false;
  // Copied because the row pointer points into rows_, which erase_if changes below.
  const tSystemInfo system = *row;
  {
    BusyScope busy(host, strf(Str::WheelsDeleting, system.title));
    try {
      long long result = -1;
      try {
        result = requestSystemSave(access, {system, {}}, true);
        // The delete request succeeds only when the reply is exactly 0.
        if (result != 0) throw Error(str(Str::WheelsNoId));
      } catch (const std::exception& e) {
        throw Error(strf(Str::WheelsSaveError, system.id, std::string(e.what())));
      }
    } catch (const std::exception& e) {
      host.error(strf(Str::WheelsDelError, std::string(e.what())));
      return false;
    }
  }
  // The file and the row go only after the server has confirmed the delete.
  folder_.remove(system);
  std::erase_if(rows_, [&](const tSystemInfo& s) { return s.id == id; });
  changes.raise(SystemsChanged{});
  return true;
}

LoadedSystem loadSystemForNumbers(const SystemFolder& folder, std::span<const std::uint8_t> numbers) {
  LoadedSystem r;
  const int k = static_cast<int>(numbers.size());
  const auto file = folder.findFor(k);
  // With no file for this K, failure and a hint message are filled in and ok stays false; nothing
  // is thrown.
  if (!file) {
    r.failure = strf(Str::WheelsNotFound, k);
    r.message = strf(Str::WheelsNotFoundHint, k);
    return r;
  }
  r.file = *file;
  try {
    const auto bytes = readFileBytes(*file);
    if (!bytes) throw Error(strf(Str::WheelsFileReadError, file->string()));
    const auto lines = readSystemLines(*bytes, k);
    // A file with only blank lines is still a failure.
    if (lines.empty()) throw Error(strf(Str::WheelsNoCombinations, file->filename().string()));
    r.combs = mapSystemLines(lines, numbers);
    r.ok = true;
  } catch (const std::exception& e) {
    // failure keeps the raw exception text, and message wraps it for display.
    r.failure = e.what();
    r.message = strf(Str::WheelsReadError, r.failure);
  }
  return r;
}

LoadedSystem loadSystemForNumbers(Host& host, const SystemFolder& folder, std::span<const std::uint8_t> numbers) {
  LoadedSystem r = loadSystemForNumbers(folder, numbers);
  // Only the message is shown; failure stays with the caller.
  if (!r.ok) host.error(r.message);
  return r;
}

}  // namespace tombaro
