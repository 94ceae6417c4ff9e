/*
 * Imports the sample CSV archive into a temporary data folder through the command-line tool, then
 * checks the SUMS graph's draw lines and average against sums computed directly from the CSV, and
 * checks that names other than graph methods are refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "archive/draws_csv.h"
#include "base/format.h"
#include "base/text.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

using namespace tombaro;

TEST(GraphCli, SumsOfTheNewestDrawsOfTheRealArchive) {
  test::TempDir dir;
  const std::string data = "--data '" + dir.path().string() + "' ";
  ASSERT_EQ(test::runCli(data + "draws import '" + TOMBARO_SAMPLE_DRAWS + "'").out, "3622\n");

  // The expected sums straight from the CSV lines: the stretch of 5 draws ending one draw back.
  std::ifstream csv(TOMBARO_SAMPLE_DRAWS);
  std::vector<TDrawData> draws;
  for (std::string line; std::getline(csv, line);)
    if (const CsvLine d = csvLineDraw(trim(line), 0); d.kind == CsvLine::Kind::Draw) draws.push_back(d.draw);
  ASSERT_EQ(draws.size(), 3622u);
  std::string expected;
  std::vector<int> sums;
  // With 3622 draws the indices run from 3616 to 3620: five draws that stop just before the newest
  // at index 3621, which is what --offset 1 asks for.
  for (std::size_t i = draws.size() - 6; i < draws.size() - 1; ++i) {
    const auto& v = draws[i].Values;
    sums.push_back(std::accumulate(v, v + 6, 0));
    expected += std::to_string(draws[i].Number) + "\t" + std::to_string(sums.back()) + "\n";
  }
  // Summed as a double so the fraction survives the division by the stretch length 5.
  const double average = std::accumulate(sums.begin(), sums.end(), 0.0) / 5;

  const auto r = test::runCli(data + "graph SUMS --len 5 --offset 1");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto lines = split(r.out, "\n");
  ASSERT_EQ(lines.size(), 8u) << r.out;  // five draws, average, mode, the empty rest
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  EXPECT_EQ(lines[5], "average\t" + formatShortest(average));
  EXPECT_TRUE(lines[6].starts_with("mode\t")) << lines[6];

  EXPECT_NE(test::runCli(data + "graph NUMS").status, 0);  // not a graph method
  EXPECT_NE(test::runCli(data + "graph NOPE").status, 0);
}
