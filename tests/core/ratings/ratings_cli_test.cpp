// tombaro-cli ratings: the rating the stakes commands fill, listed, sorted, exported, charted,
// computed again and turned into script lines.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "archive/archive_file.h"
#include "base/codec.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "core/stakes/stakes_support.h"
#include "support/cli_runner.h"

using namespace tombaro;

namespace {
// A data folder with a two-draw archive and stake settings in which each stake costs 0.5 and three
// hits pay 10.25.
struct Folder {
  test::TempDir dir;
  Folder() {
    TDrawsArray draws = {test::makeDraw(100, {7, 3, 49, 1, 22, 15}), test::makeDraw(101, {2, 4, 6, 8, 10, 12})};
    writeArchiveFile(dir / "Tombaro_6r49.ldr", draws);
    IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& ini) {
      ini.write("STAKES", "Cost", "0.5");
      ini.write("STAKES", "Profits", "1");
      ini.write("STAKES", "Profit_0_Overlap", "3");
      ini.write("STAKES", "Profit_0_Profit", "10.25");
    });
  }
  test::CliResult run(const std::string& args) const {
    // Every command runs against this folder through --data.
    return test::runCli("--data '" + dir.path().string() + "' " + args);
  }
  std::string out(const std::string& args) const { return run(args).out; }
  int exitCode(const std::string& args) const { return WEXITSTATUS(run(args).status); }
};

const std::string kScriptComment = "01.001: Прогноз @ FULL:0#RAND + TSD1#NUMS:10#CMV:5#SF:1";
}  // namespace

TEST(RatingsCli, TheStakesCommandsFillTheRatingWhichListsSortsAndExports) {
  Folder f;
  // Each add prints the number of stakes in the file so far; the second command adds two stakes.
  ASSERT_EQ(f.out("stakes add --numbers 7,3,49,30,31,32 --comment Test --draw 100"), "1\n");
  ASSERT_EQ(f.out("stakes add --numbers 2,4,5,7,9,11 --numbers 1,3,5,7,9,11 --comment TEST --draw 101"), "3\n");
  ASSERT_EQ(f.out("stakes add --numbers 1,3,5,7,9,11 --comment '" + kScriptComment + "' --draw 101 --kind 3"), "4\n");
  ASSERT_EQ(f.out("stakes add --numbers 1,3,5,7,9,11 --comment Позже --draw 300"), "5\n");  // not checked
  // Sorted by hits per stake, descending, after every check.
  EXPECT_EQ(f.out("ratings list"),
            "Test\t3\t5\t1.667\t8.75\t2.92\t1\t0\t1\t1\t0\t0\t0\t-10.263%\t-41.302%\t20.096%\t31.568%\t-0.097%\t-0.002%\t0.000%\n" +
                kScriptComment + "\t1\t0\t0.000\t-0.50\t-0.50\t1\t0\t0\t0\t0\t0\t0\t56.404%\t-41.302%\t-13.238%\t-1.765%\t-0.097%\t-0.002%\t0.000%\n");
  // Mode 0 shows counts in the E columns. Test's row has 3 stakes and 3 + 2 + 0 = 5 hits. Its
  // profit is 10.25 - 0.5 = 9.75 minus two 0.5 losses, which gives 8.75.
  EXPECT_EQ(f.out("ratings list --mode 0"),
            "Test\t3\t5\t1.667\t8.75\t2.92\t1\t0\t1\t1\t0\t0\t0\t1\t1\t0\t0\t0\t0\t0\n" + kScriptComment +
                "\t1\t0\t0.000\t-0.50\t-0.50\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  // Mode 3 is out of range, so the command exits with 2.
  EXPECT_EQ(f.exitCode("ratings list --mode 3"), 2);

  // Sort prints the row count. Column 0 ascending puts the comment starting with a digit first;
  // column 1 descending puts the three-stake row first.
  EXPECT_EQ(f.out("ratings sort 0 --asc"), "2\n");
  EXPECT_EQ(f.out("ratings list --mode 2").substr(0, 7), "01.001:");
  EXPECT_EQ(f.out("ratings sort 1"), "2\n");
  EXPECT_EQ(f.out("ratings list").substr(0, 5), "Test\t");

  const auto csv = f.dir / "r.csv";
  EXPECT_EQ(f.out("ratings export '" + csv.string() + "'"), "2\n");
  const std::string text = cp1251ToUtf8(readFileBytes(csv).value());
  // The file is Windows-1251; after conversion, Test's row shows its 13 semicolon-separated
  // fields.
  EXPECT_NE(text.find("\r\n\"Test\";3;5;1.667;8.75;2.92;1;0;1;1;0;0;0\r\n"), std::string::npos) << text;

  // The graphs' points, money in currency units.
  EXPECT_EQ(f.out("ratings graph draws"),
            "График суммарного профита ставок по тиражам\n"
            "Суммарный профит ставок по тиражу\t100\t9.7500\n"
            "Среднее значение\t100\t2.5833\n"
            "Накопленное значение\t100\t9.7500\n"
            "Суммарный профит ставок по тиражу\t101\t-1.5000\n"
            "Среднее значение\t101\t2.5833\n"
            "Накопленное значение\t101\t8.2500\n"
            "Суммарный профит ставок по тиражу\t300\t-0.5000\n"
            "Среднее значение\t300\t2.5833\n"
            "Накопленное значение\t300\t7.7500\n");
  // In the draws graph, draw 101 sums three 0.5 losses to -1.5, and the unchecked draw 300 stake
  // still costs 0.5. The average is (9.75 - 1.5 - 0.5) / 3 = 2.5833. Here row 1 is Test after the
  // last sort, with one point per stake.
  EXPECT_EQ(f.out("ratings graph overlap 1"),
            "График количества совпадений для всех ставок по тиражам\n"
            "Test\t100\t3.0000\nTest\t101\t2.0000\nTest\t101\t0.0000\n");
  const std::string profits = f.out("ratings graph profits 1 2");
  EXPECT_EQ(profits.substr(0, profits.find('\n')), "График профита для всех ставок по тиражам");
  EXPECT_NE(profits.find("\nTest\t100\t9.7500\n"), std::string::npos) << profits;
  const std::string hits = f.out("ratings graph hits 2 1");
  EXPECT_EQ(hits.substr(0, hits.find('\n')), "График количества совпадений для выделенных строк рейтинга");
  EXPECT_NE(hits.find("Нормальные значения\t0\t1.3079\n"), std::string::npos) << hits;
  EXPECT_NE(hits.find("Test\t6\t0.0000\n"), std::string::npos) << hits;
  // The rating has two rows, so row 3 is rejected with exit code 2.
  EXPECT_EQ(f.exitCode("ratings graph hits 3"), 2);
}

TEST(RatingsCli, RowsToScriptLinesAndTheRecompute) {
  Folder f;
  // The manual comment has no script parts, while the other comment has two.
  f.out("stakes add --numbers 7,3,49,30,31,32 --comment 'Ставка вручную' --draw 100");
  f.out("stakes add --numbers 1,3,5,7,9,11 --comment '" + kScriptComment + "' --draw 101 --kind 3");
  EXPECT_EQ(f.out("ratings sort 0 --asc"), "2\n");
  // After the sort by comment, row 1 is the script comment and row 2 the manual one.
  const auto both = f.run("ratings to-script 2 1");
  EXPECT_EQ(WEXITSTATUS(both.status), 0);
  // The refusal's message goes to standard error.
  EXPECT_NE(both.out.find("1\tFULL:0#RAND|TSD1#NUMS:10#CMV:5#SF:1| | | | | | |01.001: Прогноз\n-\tСтавка вручную\n"),
            std::string::npos)
      << both.out;
  // The box's \r breaks show up as line breaks in the captured output.
  EXPECT_NE(both.out.find("Строку\n\nСтавка вручную\n\nневозможно добавить в сценарий!"), std::string::npos) << both.out;
  // Row 2 alone adds no line, and that exits with 1.
  EXPECT_EQ(f.exitCode("ratings to-script 2"), 1);
  EXPECT_EQ(f.out("script show").substr(0, 2), "1\t");

  // The recompute answers its question Yes: a stakes file without stakes empties the rating.
  // The question goes to standard error with its answer.
  const auto lastLine = [](const std::string& out) { return out.substr(out.rfind('\n', out.size() - 2) + 1); };
  // lastLine searches back from just before the trailing newline, so it keeps only the final line,
  // the row count.
  EXPECT_EQ(lastLine(f.out("ratings refresh")), "2\n");
  // Deleting both stakes leaves the stakes file without stakes, so the next refresh gives 0 rows
  // and an empty list.
  EXPECT_EQ(f.out("stakes delete --rows 1-2"), "2\n");
  EXPECT_EQ(lastLine(f.out("ratings refresh")), "0\n");
  EXPECT_EQ(f.out("ratings list"), "");
}
