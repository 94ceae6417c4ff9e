// The command-line front's combination commands: generation, filtering by statistics values and
// prefetch files.

#include <gtest/gtest.h>

#include "combs/comb_list.h"
#include "combs/generation.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

using namespace tombaro;

namespace {
std::string dataArg(const test::TempDir& dir) { return "--data '" + dir.path().string() + "' "; }
}  // namespace

TEST(CombsCli, GenerateInEveryWayAndWriteTheList) {
  test::TempDir dir;
  const std::string data = dataArg(dir);
  EXPECT_EQ(test::runCli(data + "combs gen").out, "13983816\n");  // the stored pair: mode 0
  EXPECT_EQ(test::runCli(data + "combs gen --mode 1 --params '7;12'").out, "3246243\n");
  EXPECT_EQ(test::runCli(data + "combs gen --mode 3 --params '7;12'").out, "10737573\n");
  const std::string file = (dir / "seven.lcv").string();
  EXPECT_EQ(test::runCli(data + "combs gen --mode 2 --params '1;2;3;4;5;6;7' --out '" + file + "'").out, "7\n");
  CombList list;
  list.reserve(10);
  readCombinationFile(file, list);
  EXPECT_EQ(list.count(), 7u);
  EXPECT_EQ(test::runCli(data + "combs gen --mode 4 --params '" + file + "'").out, "7\n");
  EXPECT_NE(test::runCli(data + "combs gen --mode 5").status, 0);
  EXPECT_NE(test::runCli(data + "combs frob").status, 0);
}

TEST(CombsCli, FilterByValuesOfTheStatisticsTable) {
  test::TempDir dir;
  const std::string data = dataArg(dir);
  ASSERT_EQ(test::runCli(data + "draws import '" + TOMBARO_SAMPLE_DRAWS + "'").out, "3622\n");
  // The number method's values are the numbers: keeping 7 and 12 leaves every combination with
  // either, deleting them every combination with neither.
  EXPECT_EQ(test::runCli(data + "combs filter NUMS --len 100 --value 7 --value 12 --keep").out, "3246243\n");
  EXPECT_EQ(test::runCli(data + "combs filter NUMS --len 100 --value 7 --value 12 --delete").out, "10737573\n");
  // Six even numbers out of 24: C(24, 6); from a list file when one is given.
  const std::string file = (dir / "even.lcv").string();
  EXPECT_EQ(test::runCli(data + "combs filter EVEN --len 500 --value 6:0 --keep --out '" + file + "'").out,
            "134596\n");
  EXPECT_EQ(test::runCli(data + "combs filter NUMS --value 2 --delete --in '" + file + "'").out, "100947\n");
  // Refusals: an unknown value, neither or both modes, no value.
  EXPECT_NE(test::runCli(data + "combs filter NUMS --value 50 --keep").status, 0);
  EXPECT_NE(test::runCli(data + "combs filter NUMS --value 7").status, 0);
  EXPECT_NE(test::runCli(data + "combs filter NUMS --value 7 --keep --delete").status, 0);
  EXPECT_NE(test::runCli(data + "combs filter NUMS --keep").status, 0);
}

TEST(CombsCli, PrefetchFilesAreCreatedOnceAndRecreatedWhenForced) {
  test::TempDir dir;
  const std::string data = dataArg(dir);
  const std::string even = "EVEN\t7\t134596\t4655200\n";
  EXPECT_EQ(test::runCli(data + "prefetch EVEN NUMS").out, even + "NUMS\t49\t1712304\t1712304\n");
  const auto file = dir / "Prefetchs" / "Tombaro_6r49_EVEN.dfc";
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = std::filesystem::last_write_time(file);
  EXPECT_EQ(test::runCli(data + "prefetch EVEN").out, even);
  EXPECT_EQ(std::filesystem::last_write_time(file), written);  // read, not recomputed
  std::filesystem::resize_file(file, 5);                        // a damaged file is made again
  EXPECT_EQ(test::runCli(data + "prefetch EVEN").out, even);
  EXPECT_EQ(std::filesystem::file_size(file), 8u * 12u);
  EXPECT_EQ(test::runCli(data + "prefetch --force EVEN").out, even);
  EXPECT_NE(test::runCli(data + "prefetch RPV2").status, 0);  // no norm
  EXPECT_NE(test::runCli(data + "prefetch NOPE").status, 0);
}
