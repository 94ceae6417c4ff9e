// The command-line front's script commands on the data folder's current script.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "base/files.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

using namespace tombaro;

namespace {
struct Folder {
  test::TempDir dir;
  // The current script file that every script command reads and rewrites.
  std::filesystem::path lss() const { return dir / "Tombaro_6r49.lss"; }
  // "<missing>" tells an absent file apart from an empty one, which clear at 295 must leave
  // behind.
  std::string current() const { return readFileBytes(lss()).value_or("<missing>"); }
  test::CliResult run(const std::string& args) const {
    return test::runCli("--data '" + dir.path().string() + "' script " + args);
  }
  std::string out(const std::string& args) const { return run(args).out; }
  // Only the exit code: these tests expect 2 for refused arguments and 1 for failures such as a
  // missing line or an unreadable file.
  int exitCode(const std::string& args) const { return WEXITSTATUS(run(args).status); }
};
}  // namespace

TEST(ScriptCli, AddShowCloneMoveDelete) {
  Folder f;
  EXPECT_EQ(f.out("show"), "");
  EXPECT_EQ(f.exitCode("add --separator"), 2);  // needs lines
  // The head is upper-cased, filters keep their case but lose surrounding blanks, an empty filter
  // argument is written as a single space, an unknown filter is kept, and unused slots up to the
  // comment are filled with spaces.
  EXPECT_EQ(f.out("add 'excl:5#first#nex' ' tsd1#nums:10#cmv:5#sf:1 ' '' 'TSD#XYZ:10#CMV:5#SF:1' --comment 'Прогноз'"),
            "1\tEXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |Прогноз\n");
  EXPECT_EQ(f.out("add --separator"), "2\t\n");
  EXPECT_EQ(f.out("add CURR:7#ALL"), "3\tCURR:7#ALL| | | | | | | |\n");
  // Every line, the blank separator too, ends with CR LF in the file, and the comment is stored as
  // the byte sequence shown rather than as the command line's text.
  EXPECT_EQ(f.current(),
            "EXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |\xCF\xF0\xEE\xE3\xED\xEE\xE7\r\n"
            "\r\n"
            "CURR:7#ALL| | | | | | | |\r\n");

  // show prints the number, the head as stored, its normalized form and a description, then each
  // filter normalized (tsd1 and TSD both become TSD1) and the comment; a separator is a row of
  // empty fields.
  EXPECT_EQ(f.out("show"),
            "1\tEXCL:5#FIRST#NEX\tEXCL:5#FIRST#NEX\tИсключить 5 тиражей; Первая; Только новые ставки\t"
            "TSD1#NUMS:10#CMV:5#SF:1\t\tTSD1#XYZ:10#CMV:5#SF:1\t\t\t\t\tПрогноз\n"
            "2\t\t\t\t\t\t\t\t\t\t\t\n"
            "3\tCURR:7#ALL\tCURR#ALL\tТекущий список; Все; Все создаваемые ставки\t\t\t\t\t\t\t\t\n");
  EXPECT_EQ(f.out("show --raw"),
            "EXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |Прогноз\n\nCURR:7#ALL| | | | | | | |\n");

  // Clone: the line as the dialog's OK writes it back, appended.
  EXPECT_EQ(f.out("clone 1"), "4\tEXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |Прогноз\n");
  // A separator cannot be cloned, a usage error 2, while a row that does not exist is a failure,
  // 1, with the record-not-found text.
  EXPECT_EQ(f.exitCode("clone 2"), 2);  // a separator
  const auto missing = f.run("clone 9");
  EXPECT_EQ(WEXITSTATUS(missing.status), 1);
  EXPECT_NE(missing.out.find("Запись со индексом 9 в файле данных не найдена!"), std::string::npos);

  EXPECT_EQ(f.out("move 4 up"), "3\n");
  EXPECT_EQ(f.exitCode("move 1 up"), 2);
  EXPECT_EQ(f.exitCode("move 4 down"), 2);
  EXPECT_EQ(f.exitCode("move 2 sideways"), 2);
  EXPECT_EQ(f.out("move 1 down"), "2\n");
  EXPECT_EQ(f.out("show --raw"),
            "\nEXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |Прогноз\n"
            "EXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |Прогноз\n"
            "CURR:7#ALL| | | | | | | |\n");

  EXPECT_EQ(f.exitCode("delete"), 2);
  EXPECT_EQ(f.exitCode("delete 1 x"), 2);
  EXPECT_EQ(f.exitCode("delete 1 5"), 1);  // no line 5: nothing deleted
  // Rows 3 and 1, given in any order, are both removed and the remaining count, 2, is printed.
  EXPECT_EQ(f.out("delete 3 1"), "2\n");
  EXPECT_EQ(f.out("show --raw"),
            "EXCL:5#FIRST#NEX|tsd1#nums:10#cmv:5#sf:1| |TSD#XYZ:10#CMV:5#SF:1| | | | |Прогноз\nCURR:7#ALL| | | | | | | |\n");
  // clear prints the new count and leaves an empty file rather than removing it; a second clear on
  // nothing is a usage error.
  EXPECT_EQ(f.out("clear"), "0\n");
  EXPECT_EQ(f.current(), "");
  EXPECT_EQ(f.exitCode("clear"), 2);
  EXPECT_EQ(f.exitCode("frob"), 2);
}

TEST(ScriptCli, RefusedTextsChangeNothing) {
  Folder f;
  ASSERT_EQ(f.out("add FULL:0#RAND --comment first"), "1\tFULL:0#RAND| | | | | | | |first\n");
  const std::string before = f.current();
  // A '|' would split the comment into another field, so it is refused.
  EXPECT_EQ(f.exitCode("add FULL:0#RAND --comment 'a|b'"), 2);
  // The shell's printf puts a real newline inside a filter, which is refused.
  EXPECT_EQ(f.exitCode("add FULL:0#RAND \"$(printf 'TSD1#NUMS:10\\n#CMV:5')\""), 2);
  const auto cjk = f.run("add FULL:0#RAND --comment '中文'");
  EXPECT_EQ(WEXITSTATUS(cjk.status), 2);
  EXPECT_NE(cjk.out.find("Windows-1251"), std::string::npos);
  // A line has seven filter slots between head and comment, so eight filters are refused.
  EXPECT_EQ(f.exitCode("add FULL:0#RAND 1 2 3 4 5 6 7 8"), 2);  // eight filters
  EXPECT_EQ(f.current(), before);
}

TEST(ScriptCli, FilesLoadedSavedAndRefused) {
  Folder f;
  const auto lsc = f.dir / "mine.lsc";
  writeFileAtomic(lsc, "FULL:0#ALL| | | | | | | |\xD2\xE5\xF1\xF2\nCURR:1#NONE| | | | | | | |");
  // An empty current script has nothing to save.
  EXPECT_EQ(f.exitCode("save '" + (f.dir / "out.lsc").string() + "'"), 2);  // nothing to save
  // The LF-only file without a final break loads as two lines and is rewritten with CR LF.
  EXPECT_EQ(f.out("load '" + lsc.string() + "'"), "2\n");
  EXPECT_EQ(f.current(), "FULL:0#ALL| | | | | | | |\xD2\xE5\xF1\xF2\r\nCURR:1#NONE| | | | | | | |\r\n");
  // 2 lines + 1 separator + 2 lines = 5.
  EXPECT_EQ(f.out("load '" + lsc.string() + "' --append"), "5\n");  // a separator between
  // With a path, show reads that file instead of the current script.
  EXPECT_EQ(f.out("show --raw '" + lsc.string() + "'"), "FULL:0#ALL| | | | | | | |Тест\nCURR:1#NONE| | | | | | | |\n");
  const auto out = f.dir / "out.lsc";
  EXPECT_EQ(f.out("save '" + out.string() + "'"), "5\n");
  // save writes the current script's bytes unchanged.
  EXPECT_EQ(readFileBytes(out), f.current());

  // A file that is not text, or is missing, is refused with the read message; nothing changes.
  const std::string before = f.current();
  const auto binary = f.dir / "binary.lsc";
  writeFileAtomic(binary, std::string("FULL\0", 5));
  const auto refused = f.run("load '" + binary.string() + "' --append");
  EXPECT_EQ(WEXITSTATUS(refused.status), 1);
  EXPECT_NE(refused.out.find("Ошибка чтения файла \"" + binary.string() + "\"!"), std::string::npos);
  EXPECT_EQ(f.exitCode("load '" + (f.dir / "none.lsc").string() + "'"), 1);
  EXPECT_EQ(f.exitCode("show '" + binary.string() + "'"), 1);
  EXPECT_EQ(f.current(), before);

  // An unreadable current script: every command fails and leaves it where it is.
  writeFileAtomic(f.lss(), std::string("X\0", 2));
  EXPECT_EQ(f.exitCode("show"), 1);
  EXPECT_EQ(f.exitCode("add FULL:0#RAND"), 1);
  EXPECT_EQ(f.current(), std::string("X\0", 2));
}
