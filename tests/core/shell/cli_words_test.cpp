#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/ini_file.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "base/files.h"

using namespace tombaro;

// What the command line refuses, it refuses in words that name the problem and with a failure
// status: wrong arguments (2), files it cannot use (1).
TEST(CommandLineFront, RefusalsNameTheProblem) {
  test::TempDir dir;
  const std::string data = "--data '" + dir.path().string() + "' ";
  ASSERT_EQ(test::runCli(data + "draws import '" + TOMBARO_SAMPLE_DRAWS + "'").out, "3622\n");
  const struct {
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"draws list --last -5", 2, "--last must not be negative"},
      {"stats NUMS --offset 3622", 2, "--offset must be below the number of draws (3622)"},
      {"graph SUMS --offset 5000", 2, "--offset"},
      {"combs filter NUMS --value 7 --keep --offset 4000", 2, "--offset"},
      {"combs gen --mode 4", 2, "--params FILE"},
      {"combs gen --mode 4 --params '" + (dir / "none.lcv").string() + "'", 1, "none.lcv: No such file"},
      {"settings extra", 2, "unexpected argument \"extra\""},
      {"methods extra", 2, "unexpected argument"},
      {"strings extra", 2, "unexpected argument"},
  };
  for (const auto& c : cases) {
    const test::CliResult r = test::runCli(data + c.args);
    EXPECT_EQ(r.status, c.status << 8) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
  }
  EXPECT_EQ(test::runCli(data + "draws list --last 0").out, "");
  EXPECT_EQ(test::runCli(data + "stats NUMS --offset 3621 --len 1").status, 0);

  // A generation mode out of range in the settings reads as its default, not as a bad --mode.
  IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& ini) { ini.write("GLOBAL", "CombsGenerateMode", "-1"); });
  EXPECT_EQ(test::runCli(data + "combs gen").out, "13983816\n");

  // A write error reads "Ошибка записи…", not "Ошибка: Ошибка записи…".
  ::chmod((dir / "Tombaro_6r49.ldr").c_str(), 0444);
  const test::CliResult locked = test::runCli(data + "draws import '" + TOMBARO_SAMPLE_DRAWS + "'");
  EXPECT_NE(locked.status, 0);
  EXPECT_NE(locked.out.find("Ошибка записи в файл тиражей!\n\n"), std::string::npos) << locked.out;
  EXPECT_EQ(locked.out.find("Ошибка: Ошибка"), std::string::npos) << locked.out;
}
