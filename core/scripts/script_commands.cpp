/*
 * Turns script loads, saves and edits into user operations. Each read or write runs under a
 * BusyScope message, catches Error, shows it through host.error and raises ScriptChanged whether
 * or not it worked. An edit that succeeds on the Script is followed by saveCurrentScript, so the
 * own file follows the lines. Deletions become descending unique rows that are checked as a whole
 * before any line goes. A decode failure of the current script's file is recorded on its UserFile.
 */
#include "scripts/script_commands.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "archive/archive_commands.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "scripts/script_line.h"

namespace tombaro {

namespace {
std::string fileName(const std::filesystem::path& file) { return file.string(); }

// Puts the lines that `read` returns into the script, with the file's message in the panel; the
// failure's text, the script unchanged, when it fails.
template <typename Read>
std::optional<std::string> readInto(Host& host, Script& script, const std::filesystem::path& file, bool append,
                                    Read read) {
  // The busy message lasts only while the lines are read and placed. A failed read leaves the
  // script as it was, because the lines are placed only after read() returned.
  BusyScope busy(host, strf(Str::MsgLoadingScript, fileName(file)));
  try {
    ScriptText lines = read();
    if (append) script.appendScript(std::move(lines));
    else script.assign(std::move(lines));
    return std::nullopt;
  } catch (const Error& e) {
    return std::string(e.what());
  }
}

// Moves the unread current file aside; the text that says where it went, or why it stays.
std::string moveUnreadFileAside(Script& script) {
  try {
    return strf(Str::ScriptMovedAside, fileName(script.storage().moveAside()));
  } catch (const Error& e) {
    return strf(Str::ScriptNotMovedAside, e.what());
  }
}

// Saves with the message in the panel; the failure's text when it fails.
template <typename Write>
bool saveWith(Host& host, const Script& script, const std::filesystem::path& file, Write write) {
  // The failure text is kept outside the inner block so the busy message is gone before the error
  // box opens.
  std::optional<std::string> failure;
  {
    BusyScope busy(host, strf(Str::MsgSavingScript, fileName(file)));
    try {
      write();
    } catch (const Error& e) {
      failure = e.what();
    }
  }
  if (failure) host.error(strf(Str::ScriptWriteError, fileName(file), *failure));
  script.changes.raise(ScriptChanged{});
  return !failure;
}

bool validRows(const Script& script, const std::vector<int>& rows, Host& host) {
  for (int row : rows) {
    if (row < 0 || row >= script.size()) {
      host.error(strf(Str::ScriptRecordNotFound, row));
      return false;
    }
  }
  return true;
}

// Descending order lets removal by index run from the end without shifting the rows still to
// remove. Duplicates are dropped: {2, 5, 2} becomes {5, 2}. If the second 2 were kept, it would
// remove the line that slid into place 2.
std::vector<int> lastToFirst(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

bool askAndRemove(Host& host, Script& script, std::vector<int> rows) {
  if (rows.empty()) return false;
  // An empty selection returns false without asking. A No answer also returns false and changes
  // nothing.
  if (!host.questionNoDefault(str(Str::TitleWarning), deleteQuestion(static_cast<int>(rows.size())))) return false;
  return removeScriptLines(host, script, std::move(rows));
}
}  // namespace

std::string scriptCountText(const Script& script) { return strf(Str::ScriptLineCount, script.size()); }

FileChoice scriptFileChoice(std::string title) {
  FileChoice choice;
  choice.title = std::move(title);
  choice.filters.push_back({str(Str::ScriptFileFilter), "*.lsc"});
  choice.defaultExtension = "lsc";
  return choice;
}

bool loadScriptFile(Host& host, Script& script, const std::filesystem::path& file, bool append) {
  const auto failure = readInto(host, script, file, append, [&] { return readScriptFile(file); });
  if (failure) host.error(strf(Str::ScriptReadError, fileName(file), *failure));
  script.changes.raise(ScriptChanged{});
  return !failure;
}

bool saveScriptFile(Host& host, const Script& script, const std::filesystem::path& file) {
  return saveWith(host, script, file, [&] { writeScriptFile(file, script.lines()); });
}

bool saveCurrentScript(Host& host, Script& script) {
  return saveWith(host, script, script.file(),
                  [&] { script.storage().save(host, encodeScriptFile(script.lines())); });
}

void loadCurrentScript(Host& host, Script& script) {
  UserFile& file = script.storage();
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, is no error: the script stays as it
  // was and no change is raised.
  if (!std::filesystem::exists(file.path(), ec)) return;
  const auto failure = readInto(host, script, file.path(), false, [&] {
    const auto bytes = file.read();
    // When read() yields nothing, the lambda hands back a copy of the current lines, so the assign
    // in readInto leaves the script unchanged.
    if (!bytes) return script.lines();
    try {
      return decodeScriptFile(*bytes);
    } catch (const Error&) {
      // The failed decode is recorded on the UserFile before the Error goes on to readInto, which
      // turns it into the message.
      file.loadFailed();
      throw;
    }
  });
  if (failure)
    host.error(strf(Str::ScriptReadError, fileName(file.path()), *failure) + "\r\r" + moveUnreadFileAside(script));
  script.changes.raise(ScriptChanged{});
}

bool openScriptFile(Host& host, Script& script, const std::filesystem::path& file, bool append) {
  // The save runs only after a successful load, so a failed load leaves the own file untouched.
  return loadScriptFile(host, script, file, append) && saveCurrentScript(host, script);
}

bool chooseAndOpenScriptFile(Host& host, Script& script, bool append) {
  const auto file = host.chooseOpenFile(scriptFileChoice(str(append ? Str::ActScriptLoad : Str::ActScriptOpen)));
  return file && openScriptFile(host, script, *file, append);
}

bool chooseAndSaveScriptFile(Host& host, const Script& script) {
  const auto file = host.chooseSaveFile(scriptFileChoice(str(Str::ActScriptSave)));
  return file && saveScriptFile(host, script, *file);
}

bool replaceScript(Host& host, Script& script, std::string_view text) {
  script.assign(splitScriptText(text));
  return saveCurrentScript(host, script);
}

ScriptChange putScriptLine(Host& host, Script& script, int row, std::string line) {
  try {
    script.put(row, std::move(line));
  } catch (const Error& e) {
    host.error(e.what());
    // An index outside the script shows the error and returns row -1 with saved false, without
    // saving.
    return {};
  }
  return {row, saveCurrentScript(host, script)};
}

ScriptChange appendScriptLine(Host& host, Script& script, std::string line) {
  const int row = script.append(std::move(line));
  return {row, saveCurrentScript(host, script)};
}

ScriptChange moveScriptLine(Host& host, Script& script, int row, int delta) {
  // canMoveLine has already checked both row and row + delta, so the swap cannot throw here; row 0
  // with delta -1 returns {} at once.
  if (!canMoveLine(script, row, delta)) return {};
  script.swap(row, row + delta);
  return {row + delta, saveCurrentScript(host, script)};
}

bool removeScriptLines(Host& host, Script& script, std::vector<int> rows) {
  rows = lastToFirst(std::move(rows));
  // Every row is checked before the first removal, so one bad index leaves the script whole.
  if (!validRows(script, rows, host)) return false;
  {
    BusyScope busy(host, str(Str::MsgDeletingScriptLines));
    for (int row : rows) script.remove(row);
  }
  script.changes.raise(ScriptChanged{});
  return saveCurrentScript(host, script);
}

bool deleteScriptLines(Host& host, Script& script, std::vector<int> rows) {
  return askAndRemove(host, script, lastToFirst(std::move(rows)));
}

bool clearScript(Host& host, Script& script) {
  std::vector<int> rows(static_cast<std::size_t>(script.size()));
  for (int i = 0; i < script.size(); ++i) rows[static_cast<std::size_t>(i)] = i;
  return askAndRemove(host, script, std::move(rows));
}

bool canSaveScript(const Script& script) { return !script.empty(); }
bool canAddSeparator(const Script& script) { return !script.empty(); }

bool canEditLine(const Script& script, int focused) {
  // Separator lines are refused, as are -1 and any row past the end.
  return focused >= 0 && focused < script.size() && !isSeparatorLine(script.lines()[static_cast<std::size_t>(focused)]);
}

bool canMoveLine(const Script& script, int focused, int delta) {
  const int target = focused + delta;
  // Only single steps count, and both the row and its target must lie inside the script. With 3
  // lines, row 2 with delta +1 targets 3 and is refused.
  return (delta == -1 || delta == 1) && focused >= 0 && focused < script.size() && target >= 0 &&
         target < script.size();
}

}  // namespace tombaro
