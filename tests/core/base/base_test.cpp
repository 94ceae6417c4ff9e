/*
 * Tests the base layer: command-line switch parsing, the host's busy counter and message boxes,
 * the guarded command runner, the string table with loadable language modules, data path names and
 * the atomic file write. ScriptedHost stands in for the user: it records every message, box and
 * question and answers confirmations from its prepared answers list. The language table keeps a
 * loaded module between calls, so each test that loads one calls resetLanguage before it ends. The
 * other tests build their files inside a TempDir and share no state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "base/command_line.h"
#include "base/error.h"
#include "base/files.h"
#include "base/host.h"
#include "base/paths.h"
#include "base/strings.h"
#include "shell/languages.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::ScriptedHost;
using test::TempDir;

TEST(CommandLine, SwitchesWithAnyPrefixAndCase) {
  // The slash, double dash, backslash and single dash prefixes all match, and case is ignored; the
  // checks below show a bare word also matches, while three dashes or extra trailing characters do
  // not.
  const CommandLine a = parseCommandLine({"/LOADONLY", "--fullrefresh", "\\Restart", "-no-language"});
  EXPECT_TRUE(a.loadOnly);
  EXPECT_TRUE(a.fullRefresh);
  EXPECT_TRUE(a.restart);
  EXPECT_TRUE(a.noLanguage);
  EXPECT_FALSE(a.fullRecreate);
  EXPECT_TRUE(a.batch());
  EXPECT_TRUE(parseCommandLine({"FULLRECREATE"}).fullRecreate);
  EXPECT_FALSE(parseCommandLine({"---loadonly"}).loadOnly);
  EXPECT_FALSE(parseCommandLine({"loadonly2"}).loadOnly);
  // The data folder is taken either from the next argument or from the text after "=".
  EXPECT_EQ(parseCommandLine({"--data", "/tmp/x"}).dataFolder, "/tmp/x");
  EXPECT_EQ(parseCommandLine({"--data=/tmp/y"}).dataFolder, "/tmp/y");
}

TEST(Host, BusyCounterNeverGoesBelowZero) {
  ScriptedHost host;
  // Ending busy when nothing was begun leaves the count at zero, so a later begin and end still
  // balance.
  host.endBusy();
  EXPECT_TRUE(host.notBusy());
  {
    // BusyScope counts as one busy level and shows its text; the beginBusy below brings the count
    // to 2, and leaving the scope shows an empty message, which is the second recorded message.
    BusyScope outer(host, "Загрузка...");
    host.beginBusy();
    EXPECT_EQ(host.busyCount(), 2);
    host.endBusy();
    // One endBusy leaves the scope's own level, so the host is still busy until the block closes.
    EXPECT_FALSE(host.notBusy());
  }
  EXPECT_TRUE(host.notBusy());
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0], "Загрузка...");
  EXPECT_EQ(host.messages[1], "");
}

TEST(Host, BoxesAndQuestions) {
  ScriptedHost host;
  host.error("x");
  EXPECT_EQ(boxTitle(BoxKind::Attention), "Внимание!");
  EXPECT_EQ(boxTitle(BoxKind::Warning), "Предупреждение");
  host.answers = {false};
  // The single prepared answer false is used here; the recorded question carries the confirmation
  // title and kind.
  EXPECT_FALSE(host.confirm("Удалить?"));
  EXPECT_EQ(host.questions[0].title, "Подтверждение");
  EXPECT_EQ(host.questions[0].kind, QuestionKind::Confirmation);
  EXPECT_EQ(host.texts(BoxKind::Error), std::vector<std::string>{"x"});
}

// A command never lets a failure escape: whatever it throws is shown, a lack of memory in words.
TEST(Host, GuardedCommandsShowEveryFailure) {
  // A row with shown set to nullptr expects runGuarded to return true and show no box; every
  // throwing row expects false and exactly one error box: an Error's own text, a fixed memory
  // message for bad_alloc, a generic message for anything else.
  const struct {
    const char* what;
    std::function<void()> command;
    const char* shown;  // nullptr: it succeeds
  } cases[] = {
      {"success", [] {}, nullptr},
      {"a failure of the program", [] { throw Error("Файл не найден"); }, "Файл не найден"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Недостаточно памяти для выполнения операции!"},
      {"anything else", [] { throw 42; }, "Непредвиденная ошибка!"},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    EXPECT_EQ(runGuarded(host, c.command), c.shown == nullptr) << c.what;
    const auto errors = host.texts(BoxKind::Error);
    EXPECT_EQ(errors, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{}) << c.what;
  }
}

TEST(StringTable, BuiltInTextsAndModules) {
  EXPECT_EQ(str(Str::TitleError), "Ошибка");
  EXPECT_EQ(strf(Str::DeleteManyRecords, 5),
            "Удалить все выделенные записи (всего будет удалено 5 записи(ей))?");
  TempDir dir;
  // The module starts with a UTF-8 byte order mark and a comment line; escaped \r in a value
  // becomes a real carriage return, and an unknown key such as NoSuchKey is accepted without
  // error.
  writeFileAtomic(dir / "m.lng", "\xEF\xBB\xBF# test\nTitleError=Error\nStartupError=Start failed!\\r\\r%s\nNoSuchKey=x\n");
  loadLanguageModule(dir / "m.lng");
  EXPECT_EQ(str(Str::TitleError), "Error");
  EXPECT_EQ(strf(Str::StartupError, "boom"), "Start failed!\r\rboom");
  EXPECT_EQ(str(Str::TitleWarning), "Предупреждение");  // untranslated keys keep the built-in text
  resetLanguage();
  EXPECT_EQ(str(Str::TitleError), "Ошибка");

  writeFileAtomic(dir / "bad.lng", "TitleError=Error\nno equals sign here\n");
  // A line with no equals sign makes the whole load throw, and the earlier texts stay in place; a
  // missing module file throws as well.
  EXPECT_THROW(loadLanguageModule(dir / "bad.lng"), Error);
  EXPECT_EQ(str(Str::TitleError), "Ошибка");  // a failed load changes nothing
  EXPECT_THROW(loadLanguageModule(dir / "none.lng"), Error);

  // The dump of the built-in table loads back unchanged.
  writeFileAtomic(dir / "all.lng", builtinLanguageModule());
  // builtinLanguageModule writes every built-in entry in module form, so loading it back must
  // leave each text equal to its built-in value.
  loadLanguageModule(dir / "all.lng");
  EXPECT_EQ(str(Str::ExclusiveAccessError), builtinText(Str::ExclusiveAccessError));
  resetLanguage();
}

TEST(Paths, FileNamesAndLanguages) {
  TempDir dir;
  DataPaths paths(dir.path(), dir / "data");
  // The archive lives in the data folder, while language modules are looked up in the program
  // folder; stakeLog puts its number into the file name.
  EXPECT_EQ(paths.archive(), dir / "data" / "Tombaro_6r49.ldr");
  EXPECT_EQ(paths.layout().filename(), "Tombaro_6r49.frm");
  EXPECT_EQ(paths.stakeLog(1234).filename(), "Tombaro_6r49-1234.log");
  EXPECT_EQ(paths.languageModule("ENU"), dir / "Tombaro_6r49_ENU.lng");
  // With no module files, one language is listed; writing even an empty ENU module adds a second.
  EXPECT_EQ(availableLanguages(paths).size(), 1u);
  writeFileAtomic(paths.languageModule("ENU"), "");
  EXPECT_EQ(availableLanguages(paths).size(), 2u);
  EXPECT_EQ(chosenLanguage(1033, true), 1049);
  EXPECT_EQ(chosenLanguage(1033, false), 1033);
  EXPECT_EQ(languageAbbreviation(1049), "RUS");

  // findManual gives an empty path when no folder has index.html, and once both exist, the folder
  // directly under the program folder wins over help/manual.
  EXPECT_TRUE(paths.findManual("RUS").empty());
  std::filesystem::create_directories(dir / "help" / "manual");
  writeFileAtomic(dir / "help" / "manual" / "index.html", "x");
  EXPECT_EQ(paths.findManual("RUS"), dir / "help" / "manual");
  std::filesystem::create_directories(dir / "manual");
  writeFileAtomic(dir / "manual" / "index.html", "x");
  EXPECT_EQ(paths.findManual("RUS"), dir / "manual");
}

TEST(Files, AtomicWriteLeavesTheOldFileOnFailure) {
  TempDir dir;
  const auto file = dir / "data.bin";
  writeFileAtomic(file, "old");
  // A folder in the way of the temporary file makes the write fail before the rename.
  std::filesystem::create_directories(dir / "data.bin.~tmp");
  EXPECT_THROW(writeFileAtomic(file, "new"), Error);
  EXPECT_EQ(*readFileBytes(file), "old");
}
