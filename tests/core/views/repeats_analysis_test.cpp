/*
 * Checks analyzeRepeats, which compares each analysed draw with up to a given depth of earlier
 * draws. For each draw it gathers one row per nonzero match count, in the order that count first
 * occurs, with how many earlier draws gave it and their numbers newest first. It also checks
 * repeatsChart's series and, on the sample archive, that the rows equal a plain pairwise count.
 */
#include <gtest/gtest.h>

#include "archive/draws_csv.h"
#include "base/text.h"
#include "model/numbers.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "views/repeats.h"

#include <fstream>

using namespace tombaro;
using test::draw;

namespace {
// 101 (oldest) .. 105 (newest).
TDrawsArray fiveDraws() {
  return {draw(101, {1, 2, 3, 4, 5, 6}), draw(102, {1, 2, 10, 11, 12, 13}), draw(103, {1, 20, 21, 22, 23, 24}),
          draw(104, {40, 41, 42, 43, 44, 45}), draw(105, {1, 2, 3, 20, 30, 31})};
}

// A flattened view of one analysis row with its draw list rendered, so whole row vectors can be
// compared with the defaulted ==.
struct Row {
  int draw, matches, repeats;
  std::string list;
  friend bool operator==(const Row&, const Row&) = default;
};
std::vector<Row> rowsOf(const RepeatsAnalysis& a) {
  std::vector<Row> r;
  for (const auto& row : a.rows) r.push_back({row.draw, row.matches, row.repeats, a.drawList(row)});
  return r;
}
}  // namespace

TEST(RepeatsAnalysis, RowsInTheOrderTheirMatchCountFirstOccurs) {
  test::ScriptedHost host;
  const RepeatsAnalysis a = analyzeRepeats(fiveDraws(), 100, 100, &host);
  // 105 meets 104 (0), 103 (2: 1, 20), 102 (2), 101 (3); 104 shares nothing and has no row.
  const std::vector<Row> expected = {{105, 2, 2, "103 102"}, {105, 3, 1, "101"}, {103, 1, 2, "102 101"},
                                     {102, 2, 1, "101"}};
  EXPECT_EQ(rowsOf(a), expected);
  EXPECT_EQ(a.largestMatch, 3);

  // Depth 1: only the draw just before; at most one row per draw.
  const RepeatsAnalysis near = analyzeRepeats(fiveDraws(), 100, 1);
  // Depth 1 compares each draw only with the one before it: 105 and 104 share nothing, and neither
  // do 104 and 103, leaving 103 with 102 (1) and 102 with 101 (2).
  EXPECT_EQ(rowsOf(near), (std::vector<Row>{{103, 1, 1, "102"}, {102, 2, 1, "101"}}));
  EXPECT_EQ(near.largestMatch, 2);
  // Only the newest draw analysed, one back: it shares nothing with 104.
  const RepeatsAnalysis none = analyzeRepeats(fiveDraws(), 1, 1);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.largestMatch, 0);
  std::mt19937 random(1);
  EXPECT_TRUE(repeatsChart(none, random).empty());
  EXPECT_TRUE(analyzeRepeats({}, 100, 100).rows.empty());
}

TEST(RepeatsAnalysis, ChartSeriesPerMatchCountFromTheLastRow) {
  const RepeatsAnalysis a = analyzeRepeats(fiveDraws(), 100, 100);
  std::mt19937 random(7);
  // The fixed seed 7 gives the same generator sequence on every run.
  const auto series = repeatsChart(a, random);
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[0].name, "Совпадений: 1");
  EXPECT_EQ(series[2].name, "Совпадений: 3");
  // There is one series per match count from 1 to largestMatch. Points come in reverse row order,
  // so the last row with m = 2 (draw 102) comes first.
  ASSERT_EQ(series[1].points.size(), 2u);  // m = 2: draw 102 (last row) first, then 105
  EXPECT_EQ(series[1].points[0].x, 102);
  EXPECT_EQ(series[1].points[1].x, 105);
  EXPECT_EQ(series[1].points[1].y, 2);
  EXPECT_TRUE(series[0].markers);
}

TEST(RepeatsAnalysis, MasksAgreeWithThePlainMatchCountOnTheRealArchive) {
  TDrawsArray draws;
  std::ifstream csv(TOMBARO_SAMPLE_DRAWS);
  for (std::string line; std::getline(csv, line);)
    if (const CsvLine d = csvLineDraw(trim(line), 0); d.kind == CsvLine::Kind::Draw) draws.push_back(d.draw);
  ASSERT_EQ(draws.size(), 3622u);
  const int length = 300, deep = 250;
  const RepeatsAnalysis a = analyzeRepeats(draws, length, deep);
  // The same rows from the plain 36-comparison count.
  std::vector<Row> expected;
  int largest = 0;
  const int size = static_cast<int>(draws.size());
  // In the reference loop, p runs from the newest draw back over length draws and q over up to
  // deep earlier draws. The maximum is taken before zero counts are skipped.
  for (int p = size - 1; p >= size - length; --p) {
    std::vector<Row> rows;
    for (int q = p - 1; q >= std::max(0, p - deep); --q) {
      const int m = matchCount(draws[static_cast<std::size_t>(p)], draws[static_cast<std::size_t>(q)]);
      largest = std::max(largest, m);
      if (m == 0) continue;
      auto it = std::find_if(rows.begin(), rows.end(), [m](const Row& r) { return r.matches == m; });
      const std::string q_number = std::to_string(draws[static_cast<std::size_t>(q)].Number);
      if (it == rows.end()) rows.push_back({draws[static_cast<std::size_t>(p)].Number, m, 1, q_number});
      else {
        ++it->repeats;
        it->list += " " + q_number;
      }
    }
    expected.insert(expected.end(), rows.begin(), rows.end());
  }
  EXPECT_EQ(rowsOf(a), expected);
  EXPECT_EQ(a.largestMatch, largest);
}
