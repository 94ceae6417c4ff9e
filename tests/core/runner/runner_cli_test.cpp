// tombaro-cli script run | script test on the shipped archive.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "base/files.h"
#include "base/text.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

using namespace tombaro;

namespace {
// A temporary data folder with the sample archive imported on construction. The path is
// single-quoted for the shell.
struct Folder {
  test::TempDir dir;
  Folder() { test::runCli("--data '" + dir.path().string() + "' draws import --sample"); }
  std::string script(const std::string& name, const std::string& lines) const {
    // Written in binary so the "\r\n" endings and the Windows-1251 bytes reach the script file
    // unchanged.
    std::ofstream(dir / name, std::ios::binary) << lines;
    return (dir / name).string();
  }
  test::CliResult run(const std::string& args) const {
    return test::runCli("--data '" + dir.path().string() + "' script " + args);
  }
};
std::vector<std::string> linesStarting(const std::string& out, const std::string& prefix) {
  std::vector<std::string> r;
  for (const auto& line : split(out, "\n"))
    if (line.rfind(prefix, 0) == 0) r.push_back(line);
  return r;
}
}  // namespace

TEST(RunnerCli, TestPrintsStakesPassesAndTotalTheSameOnAnyThreads) {
  Folder f;
  const std::string file = f.script("t.lsc",
                                    "FULL:0#FIRST|TSDM1#NUMS:10#CMV:2#ST:2| | | | | | |\xCF\xF0\xEE\xE3\xED\xEE\xE7\r\n"  // "Прогноз" in Windows-1251
                                    "EXCL:5#RAND|TSDM1#SUMS:20#LNO:#ST:3| | | | | | |\r\n");
  const test::CliResult one = f.run("test '" + file + "' --draws 3 --seed 9 --threads 1");
  EXPECT_EQ(WEXITSTATUS(one.status), 0) << one.out;
  // With --draws 3 there are three passes, from offset 3 down to 1. Offset 3 reports draw 3620 and
  // offset 1 reports draw 3622.
  const auto passes = linesStarting(one.out, "pass\t");
  ASSERT_EQ(passes.size(), 3u) << one.out;
  EXPECT_EQ(passes[0].rfind("pass\t3\t3620\t2\t", 0), 0u) << passes[0];
  EXPECT_EQ(passes[2].rfind("pass\t1\t3622\t2\t", 0), 0u) << passes[2];
  const auto stakes = linesStarting(one.out, "stake\t");
  // Two lines staking one combination each, over three passes, gives 6.
  ASSERT_EQ(stakes.size(), 6u);
  const auto cells = split(stakes[0], "\t");
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[1], "3");
  EXPECT_EQ(cells[2], "3620");
  EXPECT_EQ(cells[3], "1");
  EXPECT_EQ(cells[4], "1");
  EXPECT_EQ(split(cells[5], ";").size(), 6u);
  // The comment shows the line number, the variant, the line's name decoded from Windows-1251,
  // then the result mode and the filter.
  EXPECT_EQ(cells[9], "01.001: Прогноз @ FULL#FIRST + TMD#NUMS:10#CMV:2#ST:2");
  EXPECT_EQ(linesStarting(one.out, "total\t").at(0).rfind("total\t3\t6\t", 0), 0u);

  // A second, separate folder, so the second run starts from an empty stakes file just as the
  // first did.
  Folder g;
  const test::CliResult two = g.run("test '" + g.script("t.lsc", readFileBytes(file).value()) +
                                    "' --draws 3 --seed 9 --threads 2");
  EXPECT_EQ(two.out, one.out);
  EXPECT_EQ(readFileBytes(g.dir / "Tombaro_6r49.lsk"), readFileBytes(f.dir / "Tombaro_6r49.lsk"));
}

TEST(RunnerCli, StopAndBadInput) {
  Folder f;
  // A forecast that stops: the message on standard error, the lines still printed, exit 1.
  const test::CliResult stop = f.run("run '" + f.script("s.lsc", "FULL:0#STOP| | | | | | | |\r\n") + "' --offset 2");
  EXPECT_EQ(WEXITSTATUS(stop.status), 1);
  EXPECT_NE(stop.out.find("более одной: 13983816!"), std::string::npos) << stop.out;
  // The pass line still prints, with zero stakes.
  EXPECT_NE(stop.out.find("pass\t2\t3621\t0\t0\t0.00\n"), std::string::npos) << stop.out;
  EXPECT_NE(stop.out.find("total\t1\t0\t0\t0.00\n"), std::string::npos) << stop.out;
  // A test count outside 1..draws - 1 and a missing file.
  EXPECT_EQ(WEXITSTATUS(f.run("test '" + f.script("a.lsc", "FULL:0#FIRST\r\n") + "' --draws 3622").status), 2);
  EXPECT_EQ(WEXITSTATUS(f.run("run '" + (f.dir / "missing.lsc").string() + "'").status), 1);
}
