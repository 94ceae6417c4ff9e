// tombaro-cli tables: rules added, listed, deleted, a stake from a rule and a test, over thirty
// draws; refusals in the dialog's order; a rules file not read whole stops every command.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "archive/archive_file.h"
#include "base/ini_file.h"
#include "support/cli_runner.h"
#include "tables_support.h"

using namespace tombaro;

namespace {
// Builds a data folder with 30 draws (draw d holds d+1..d+6), a cost of 1 and one prize of 100 for
// 5 matches, so a 5-hit stake nets 99.00. It also holds a three-row list file with CRLF line ends.
struct Folder {
  test::TempDir dir;
  Folder() {
    TDrawsArray draws;  // draw d holds d+1 .. d+6
    for (int d = 1; d <= 30; ++d) draws.push_back(test::makeDraw(d, {d + 6, d + 1, d + 5, d + 2, d + 4, d + 3}));
    writeArchiveFile(dir / "Tombaro_6r49.ldr", draws);
    IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& ini) {
      ini.write("STAKES", "Cost", "1");
      ini.write("STAKES", "Profits", "1");
      ini.write("STAKES", "Profit_0_Overlap", "5");
      ini.write("STAKES", "Profit_0_Profit", "100");
    });
    std::ofstream(dir / "list.lcv", std::ios::binary) << "1;2;3;4;5;6\r\n7;8;9;10;11;12\r\n30;31;32;33;34;35\r\n";
  }
  // The folder path is single-quoted so the command line passes it as one argument.
  test::CliResult run(const std::string& args) const {
    return test::runCli("--data '" + dir.path().string() + "' tables " + args);
  }
  std::string out(const std::string& args) const { return run(args).out; }
  int exitCode(const std::string& args) const { return WEXITSTATUS(run(args).status); }
  // "<missing>" marks an absent rules file, so comparisons still work when it does not exist.
  std::string rules() const { return readFileBytes(dir / "Tombaro_6r49.ltb").value_or("<missing>"); }
};
}  // namespace

TEST(TablesCli, AddListStakeTestDelete) {
  Folder f;
  // Each printed rule is a tab-separated row: number, name, start mode, start, step, current,
  // stakes.
  EXPECT_EQ(f.out("add --name 'Тест' --start '49,1;13;7;8;2' --step -3"),
            "1\tТест\t0\t1;2;7;8;13;49\t-3\t1;2;7;8;13;49\t0\n");
  // --rows 3,1 adds the rows in ascending order, named by row number.
  EXPECT_EQ(f.out("add --name 'Ряд' --in '" + (f.dir / "list.lcv").string() + "' --rows 3,1"),
            "2\tРяд (1)\t0\t1;2;3;4;5;6\t1\t1;2;3;4;5;6\t0\n"
            "3\tРяд (3)\t0\t30;31;32;33;34;35\t1\t30;31;32;33;34;35\t0\n");

  // The dialog's refusals, in its order.
  const std::string before = f.rules();
  // Each refusal below prints its message and leaves the rules file unchanged. A duplicate name
  // exits 1; a step of 50 exits 2.
  EXPECT_EQ(f.run("add --name '' --start '1;2;3'").out, "Ошибка: Введена некорректная комбинация!\n");
  EXPECT_EQ(f.run("add --name ' ' --last-draw").out, "Ошибка: Необходимо ввести комментарий!\n");
  const auto duplicate = f.run("add --name 'ТЕСТ' --last-draw --step 5");
  EXPECT_EQ(WEXITSTATUS(duplicate.status), 1);
  EXPECT_EQ(duplicate.out, "Ошибка: Запись с таким комментарией уже присутствует в списке!\nВыберите другой комментарий.\n");
  EXPECT_EQ(f.exitCode("add --name X --start 1,2,3,4,5,6 --step 50"), 2);
  EXPECT_EQ(f.rules(), before);

  // From the draw at offset 1 (draw 29) on two draws: 30 is known, 31 is not.
  EXPECT_EQ(f.out("stake 1 --offset 1 --draws 2"),
            "stake\t1\t30\tТест\t4;5;10;46;47;48\t13983816\t0\t-1.00\n"
            "stake\t1\t31\tТест\t4;5;10;46;47;48\t13983816\t-1\t-1.00\n");
  // Rules 3 and 2 (taken in list order) over the last two draws.
  EXPECT_EQ(f.out("test 3,2 --draws 2"),
            "stake\t2\t29\tРяд (1)\t2;3;4;5;6;7\t13983816\t0\t-1.00\n"
            "stake\t2\t29\tРяд (3)\t31;32;33;34;35;36\t13983816\t5\t99.00\n"
            "stake\t1\t30\tРяд (1)\t3;4;5;6;7;8\t13983816\t0\t-1.00\n"
            "stake\t1\t30\tРяд (3)\t32;33;34;35;36;37\t13983816\t5\t99.00\n"
            "total\t4\t10\t196.00\n");
  EXPECT_EQ(f.out("list"),
            "1\tТест\t0\t1;2;7;8;13;49\t-3\t4;5;10;46;47;48\t1\n"
            "2\tРяд (1)\t0\t1;2;3;4;5;6\t1\t3;4;5;6;7;8\t2\n"
            "3\tРяд (3)\t0\t30;31;32;33;34;35\t1\t32;33;34;35;36;37\t2\n");
  // With 30 draws, offset 30 has no draw, so 29 draws is the limit and 30 exits 2.
  EXPECT_EQ(f.exitCode("test 1 --draws 30"), 2);  // 29 at most
  // Rule 4 does not exist; the error gives the zero-based index 3.
  EXPECT_EQ(f.run("stake 4").out, "Ошибка: Запись со индексом 3 в файле данных не найдена!\n");

  // Prints how many rules were deleted.
  EXPECT_EQ(f.out("del 3,1"), "2\n");
  EXPECT_EQ(f.out("list"), "1\tРяд (1)\t0\t1;2;3;4;5;6\t1\t3;4;5;6;7;8\t2\n");
}

TEST(TablesCli, AFileNotReadWholeStopsEveryCommand) {
  Folder f;
  // 300 bytes is not a multiple of the 280-byte record. Every command, even add and del, exits 1,
  // reports the read error and leaves these bytes on disk.
  const std::string damaged(300, '\x01');
  std::ofstream(f.dir / "Tombaro_6r49.ltb", std::ios::binary) << damaged;
  for (const char* args : {"list", "add --name A --last-draw", "del 1", "stake 1", "test 1 --draws 2"}) {
    const auto r = f.run(args);
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << args;
    EXPECT_NE(r.out.find("Ошибка чтения файла регулярных ставок!"), std::string::npos) << args << ": " << r.out;
    EXPECT_EQ(f.rules(), damaged) << args;
  }
}
