// Script files and the operations on the current script: line breaks, Windows-1251, loading with
// and without append, saving safely, the start-up load that moves an unreadable file aside, and
// the commands of the script tab with their questions and texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "scripts/script_commands.h"
#include "scripts/script_file.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::ScriptedHost;
using test::TempDir;

namespace {
void writeBytes(const std::filesystem::path& file, const std::string& bytes) { writeFileAtomic(file, bytes); }
std::string bytesOf(const std::filesystem::path& file) { return readFileBytes(file).value_or("<missing>"); }

bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::filesystem::path> backups(const TempDir& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".bak") found.push_back(e.path());
  return found;
}

struct CurrentScript {
  TempDir dir;
  ScriptedHost host;
  Script script{dir / "Tombaro_6r49.lss"};
  Notifier changes;
  int refreshed = 0;
  CurrentScript() {
    changes.subscribe<ScriptChanged>([this](const ScriptChanged&) { ++refreshed; });
    script.changes.connect(&changes);
  }
  std::string saved() const { return bytesOf(script.file()); }
  std::filesystem::path file(const std::string& name, const std::string& bytes) const {
    writeBytes(dir / name, bytes);
    return dir / name;
  }
};
}  // namespace

TEST(ScriptFile, LineBreaksAndWindows1251) {
  EXPECT_EQ(splitScriptText("a\r\nb\nc\rd"), (ScriptText{"a", "b", "c", "d"}));
  EXPECT_EQ(splitScriptText("a\r\n"), (ScriptText{"a"}));
  EXPECT_EQ(splitScriptText("a\r\nlast"), (ScriptText{"a", "last"}));  // no final line break
  EXPECT_EQ(splitScriptText("a\r\n\r\n\nb"), (ScriptText{"a", "", "", "b"}));
  EXPECT_EQ(splitScriptText("\r\n"), (ScriptText{""}));
  EXPECT_EQ(splitScriptText(""), ScriptText{});

  // CR LF after every line, the last one too; Cyrillic in Windows-1251, back unchanged.
  const ScriptText lines{"FULL:0#RAND| | | | | | | |Тест", "", "  "};
  const std::string bytes = encodeScriptFile(lines);
  EXPECT_EQ(bytes, "FULL:0#RAND| | | | | | | |\xD2\xE5\xF1\xF2\r\n\r\n  \r\n");
  EXPECT_EQ(decodeScriptFile(bytes), lines);

  // A file with a NUL is not a script.
  try {
    decodeScriptFile(std::string("FULL:0#RAND|\0|", 14));
    FAIL() << "a NUL byte was accepted";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), str(Str::ScriptNotText));
  }
}

TEST(ScriptFile, CyrillicCommentRoundTripAndAFailedSaveKeepsTheOldFile) {
  CurrentScript c;
  ASSERT_TRUE(appendScriptLine(c.host, c.script, "EXCL:3#LAST| | | | | | | |Прогноз на среду").saved);
  EXPECT_EQ(c.saved(), "EXCL:3#LAST| | | | | | | |\xCF\xF0\xEE\xE3\xED\xEE\xE7 \xED\xE0 \xF1\xF0\xE5\xE4\xF3\r\n");
  Script again(c.script.file());
  loadCurrentScript(c.host, again);
  EXPECT_EQ(again.lines(), c.script.lines());

  // The temporary file cannot be made: the save fails with its text and the old file stays.
  std::filesystem::create_directory(c.script.file().string() + ".~tmp");
  const std::string before = c.saved();
  EXPECT_FALSE(appendScriptLine(c.host, c.script, "FULL:0#ALL| | | | | | | |").saved);
  EXPECT_EQ(c.saved(), before);
  const auto errors = c.host.texts(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Ошибка записи в файл \"" + c.script.file().string() + "\"!\r\r", 0), 0u);
}

TEST(ScriptFile, LoadingWithAndWithoutAppend) {
  CurrentScript c;
  const auto two = c.file("two.lsc", "A| | | | | | | |\r\nB| | | | | | | |\r\n");
  const auto empty = c.file("empty.lsc", "");
  const auto lfOnly = c.file("lf.lsc", "C\nD");

  // Onto an empty script, append simply replaces it.
  ASSERT_TRUE(openScriptFile(c.host, c.script, two, true));
  EXPECT_EQ(c.script.lines(), (ScriptText{"A| | | | | | | |", "B| | | | | | | |"}));
  EXPECT_TRUE(contains(c.host.messages, "Загрузка файла \"" + two.string() + "\"..."));
  EXPECT_TRUE(contains(c.host.messages, "Сохранение файла \"" + c.script.file().string() + "\"..."));
  EXPECT_EQ(c.saved(), "A| | | | | | | |\r\nB| | | | | | | |\r\n");

  // A separator goes first when the last line is not one.
  ASSERT_TRUE(loadScriptFile(c.host, c.script, lfOnly, true));
  EXPECT_EQ(c.script.lines(), (ScriptText{"A| | | | | | | |", "B| | | | | | | |", "", "C", "D"}));
  // An empty file adds nothing, not even a separator.
  ASSERT_TRUE(loadScriptFile(c.host, c.script, empty, true));
  EXPECT_EQ(c.script.size(), 5);
  // A last line that is a separator (blank counts) gets no second one.
  c.script.assign({"A", "   "});
  ASSERT_TRUE(loadScriptFile(c.host, c.script, lfOnly, true));
  EXPECT_EQ(c.script.lines(), (ScriptText{"A", "   ", "C", "D"}));
  // Without append the file replaces the script, also with nothing.
  ASSERT_TRUE(loadScriptFile(c.host, c.script, lfOnly, false));
  EXPECT_EQ(c.script.lines(), (ScriptText{"C", "D"}));
  ASSERT_TRUE(loadScriptFile(c.host, c.script, empty, false));
  EXPECT_TRUE(c.script.empty());
  EXPECT_TRUE(c.host.boxes.empty());
  EXPECT_GE(c.refreshed, 6);
  EXPECT_EQ(scriptCountText(c.script), "Строк: 0");

  // Through the file dialogs: Cancel does nothing.
  c.host.files = {std::nullopt, two.string(), lfOnly.string(), std::nullopt, (c.dir / "saved.lsc").string()};
  EXPECT_FALSE(chooseAndOpenScriptFile(c.host, c.script, false));
  EXPECT_TRUE(chooseAndOpenScriptFile(c.host, c.script, false));
  EXPECT_TRUE(chooseAndOpenScriptFile(c.host, c.script, true));
  EXPECT_EQ(c.script.size(), 5);
  EXPECT_FALSE(chooseAndSaveScriptFile(c.host, c.script));
  EXPECT_TRUE(chooseAndSaveScriptFile(c.host, c.script));
  EXPECT_EQ(bytesOf(c.dir / "saved.lsc"), c.saved());
  const FileChoice choice = scriptFileChoice("Открыть");
  EXPECT_EQ(choice.filters[0].caption + "|" + choice.filters[0].patterns, "Файлы сценариев (*.lsc)|*.lsc");
  EXPECT_EQ(choice.defaultExtension, "lsc");
}

TEST(ScriptFile, AFileThatCannotBeReadLeavesTheScriptAsItWas) {
  CurrentScript c;
  c.script.assign({"A", "B"});
  const auto binary = c.file("binary.lsc", std::string("A\0B", 3));
  const auto missing = c.dir / "missing.lsc";
  for (const auto& file : {binary, missing}) {
    for (bool append : {false, true}) {
      EXPECT_FALSE(openScriptFile(c.host, c.script, file, append));
      EXPECT_EQ(c.script.lines(), (ScriptText{"A", "B"}));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(c.script.file()));  // nothing was saved
  const auto errors = c.host.texts(BoxKind::Error);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "Ошибка чтения файла \"" + binary.string() + "\"!\r\r" + str(Str::ScriptNotText));
  EXPECT_EQ(errors[2].rfind("Ошибка чтения файла \"" + missing.string() + "\"!\r\r", 0), 0u);
}

TEST(ScriptFile, AnUnreadableCurrentScriptIsMovedAsideAtStartUp) {
  CurrentScript c;
  const std::string damaged("FULL:0#RAND|\0\0\0", 15);
  writeBytes(c.script.file(), damaged);
  loadCurrentScript(c.host, c.script);
  EXPECT_TRUE(c.script.empty());
  const auto moved = backups(c.dir);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(std::regex_match(moved[0].filename().string(),
                               std::regex(R"(Tombaro_6r49\.lss\.\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.bak)")));
  EXPECT_EQ(bytesOf(moved[0]), damaged);
  const auto errors = c.host.texts(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Ошибка чтения файла \"" + c.script.file().string() + "\"!\r\r" + str(Str::ScriptNotText) +
                           "\r\r" + strf(Str::ScriptMovedAside, moved[0].string()));

  // The next change writes a new current script; the moved file stays as it was.
  ASSERT_TRUE(appendScriptLine(c.host, c.script, "FULL:0#ALL| | | | | | | |").saved);
  EXPECT_EQ(c.saved(), "FULL:0#ALL| | | | | | | |\r\n");
  EXPECT_EQ(bytesOf(moved[0]), damaged);

  // A file still marked unread is moved aside before the first save, and the user is told where
  // it went.
  c.script.storage().loadFailed();
  ASSERT_TRUE(appendScriptLine(c.host, c.script, "").saved);
  EXPECT_EQ(backups(c.dir).size(), 2u);
  EXPECT_FALSE(c.script.storage().failedToLoad());
  EXPECT_EQ(c.host.texts(BoxKind::Warning).size(), 1u);
  EXPECT_EQ(c.saved(), "FULL:0#ALL| | | | | | | |\r\n\r\n");

  // No file: nothing happens at start-up.
  Script none(c.dir / "none.lss");
  loadCurrentScript(c.host, none);
  EXPECT_EQ(c.host.boxes.size(), 2u);
}

TEST(ScriptFile, BackupNamesNeverOverwriteEachOther) {
  TempDir dir;
  const auto file = dir / "Tombaro_6r49.lss";
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_hour = 5;
  t.tm_min = 6;
  t.tm_sec = 7;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  writeBytes(file, "first");
  EXPECT_EQ(moveAsideAsBackup(file, when), dir / "Tombaro_6r49.lss.2025-03-04-05-06-07.bak");
  writeBytes(file, "second");
  EXPECT_EQ(moveAsideAsBackup(file, when), dir / "Tombaro_6r49.lss.2025-03-04-05-06-07-2.bak");
  EXPECT_EQ(bytesOf(dir / "Tombaro_6r49.lss.2025-03-04-05-06-07.bak"), "first");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_THROW(moveAsideAsBackup(file, when), Error);  // nothing to move
}

TEST(ScriptCommands, LinesReplacedMovedDeletedAndCleared) {
  CurrentScript c;
  ASSERT_TRUE(replaceScript(c.host, c.script, "L0\r\nL1\nL2\rL3"));
  EXPECT_EQ(c.saved(), "L0\r\nL1\r\nL2\r\nL3\r\n");
  EXPECT_EQ(c.script.line(2), "L2");

  // Put line: a row outside fails with the record text and saves nothing.
  EXPECT_FALSE(putScriptLine(c.host, c.script, 4, "X").saved);
  EXPECT_EQ(c.host.texts(BoxKind::Error), (std::vector<std::string>{"Запись со индексом 4 в файле данных не найдена!"}));
  EXPECT_THROW(c.script.line(-1), Error);
  EXPECT_EQ(putScriptLine(c.host, c.script, 1, "X").row, 1);
  EXPECT_EQ(c.saved(), "L0\r\nX\r\nL2\r\nL3\r\n");

  // Up and down keep the moved line focused at its new place.
  EXPECT_FALSE(canMoveLine(c.script, 0, -1));
  EXPECT_FALSE(canMoveLine(c.script, 3, 1));
  EXPECT_EQ(moveScriptLine(c.host, c.script, 0, -1).row, -1);
  const ScriptChange down = moveScriptLine(c.host, c.script, 0, 1);
  EXPECT_EQ(down.row, 1);
  EXPECT_TRUE(down.saved);
  EXPECT_EQ(c.script.lines(), (ScriptText{"X", "L0", "L2", "L3"}));
  EXPECT_EQ(moveScriptLine(c.host, c.script, 3, -1).row, 2);
  EXPECT_EQ(c.saved(), "X\r\nL0\r\nL3\r\nL2\r\n");

  // Delete: the shared question, No the default; No changes nothing.
  c.host.answers = {false, true, true};
  EXPECT_FALSE(deleteScriptLines(c.host, c.script, {2}));
  EXPECT_EQ(c.script.size(), 4);
  EXPECT_EQ(c.host.questions.back().kind, QuestionKind::QuestionNoDefault);
  EXPECT_EQ(c.host.questions.back().text, "Удалить выделенную запись?");
  // Rows in any order, deleted from the last to the first.
  EXPECT_TRUE(deleteScriptLines(c.host, c.script, {0, 3, 0}));
  EXPECT_EQ(c.host.questions.back().text, "Удалить все выделенные записи (всего будет удалено 2 записи(ей))?");
  EXPECT_EQ(c.script.lines(), (ScriptText{"L0", "L3"}));
  EXPECT_TRUE(contains(c.host.messages, "Удаление строк..."));
  EXPECT_EQ(c.saved(), "L0\r\nL3\r\n");
  EXPECT_FALSE(deleteScriptLines(c.host, c.script, {}));  // nothing selected: no question
  // Clear asks for every row.
  EXPECT_TRUE(clearScript(c.host, c.script));
  EXPECT_EQ(c.host.questions.back().text, "Удалить все выделенные записи (всего будет удалено 2 записи(ей))?");
  EXPECT_TRUE(c.script.empty());
  EXPECT_EQ(c.saved(), "");

  // Without the question, a row outside deletes nothing.
  c.script.assign({"A", "B"});
  EXPECT_FALSE(removeScriptLines(c.host, c.script, {1, 2}));
  EXPECT_EQ(c.script.size(), 2);
}

TEST(ScriptCommands, Availability) {
  Script script;
  EXPECT_FALSE(canSaveScript(script));
  EXPECT_FALSE(canAddSeparator(script));
  EXPECT_FALSE(canEditLine(script, -1));
  script.assign({"FULL:0#RAND| | | | | | | |", " ", "CURR:0#ALL| | | | | | | |"});
  EXPECT_TRUE(canSaveScript(script));
  EXPECT_TRUE(canAddSeparator(script));
  EXPECT_TRUE(canEditLine(script, 0));
  EXPECT_FALSE(canEditLine(script, 1));  // a separator
  EXPECT_FALSE(canEditLine(script, 3));
  EXPECT_TRUE(canMoveLine(script, 1, -1));
  EXPECT_TRUE(canMoveLine(script, 1, 1));
  EXPECT_FALSE(canMoveLine(script, 1, 2));
  EXPECT_FALSE(canMoveLine(script, -1, 1));
}
