/*
 * Tests the per-value statistics table. The stretch is counted back from the newest draw by an
 * offset, and its length is capped at the archive. Each value of a registered method gets its
 * count, gaps, period and forecasts of its next draw by three rules; it also gets the actual next
 * draw when the offset leaves later draws, and norms when PrefetchData is given. Also checked are
 * row sorting, the text forms of a row, the memory that skips repeated computes, the command-line
 * stats table and every registered method on the sample archive.
 */
#include <gtest/gtest.h>

#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "base/error.h"
#include "base/text.h"
#include "model/text_forms.h"
#include "support/cli_runner.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"
#include "views/draw_stats.h"

using namespace tombaro;
using test::draw;
using test::StatsFixture;

namespace {
// Draws numbered from `firstNumber`, one per index; `values(i)` gives the six numbers.
template <class F>
TDrawsArray makeDraws(int count, int firstNumber, F values) {
  TDrawsArray d;
  for (int i = 0; i < count; ++i) {
    TDrawData x = draw(firstNumber + i, {1, 2, 3, 4, 5, 6});
    const auto v = values(i);
    // The placeholder values from draw() are overwritten by the six from values(i).
    for (int k = 0; k < 6; ++k) x.Values[k] = static_cast<std::uint8_t>(v[k]);
    d.push_back(x);
  }
  return d;
}

const DrawStatsRow& rowOf(const DrawStatsTable& t, const std::string& value) {
  for (const auto& r : t.rows)
    if (r.cells[kColValue] == value) return r;
  // A missing row throws, so a test fails at once instead of reading the wrong row.
  throw std::logic_error("no row " + value);
}

DrawStatsTable compute(StatsFixture& f, const std::string& code, int length, int offset = 0,
                       const PrefetchData* prefetch = nullptr) {
  // Without prefetch data the norms are off.
  return computeDrawStats({f.registry, f.draws, offset, length, f.registry.indexOfCode(code), false, true, prefetch});
}
}  // namespace

TEST(DrawStats, ForecastsOfAValueSeenOnceAndFourTimes) {
  // 100 draws numbered 1851..1950; 49 comes in four of them, the last being 1950; 48 only in 1950.
  StatsFixture f(makeDraws(100, 1851, [](int i) {
    std::array<int, 6> v{1, 2, 3, 4, 5, 6};
    if (i == 10 || i == 40 || i == 70 || i == 99) v[5] = 49;
    if (i == 99) v[4] = 48;
    return v;
  }));
  const DrawStatsTable t = compute(f, "NUMS", 1000);  // longer than the archive: n = 100
  EXPECT_EQ(t.drawsInStretch, 100);
  const auto& four = rowOf(t, "49").cells;
  EXPECT_EQ(four[kColCount], "4");
  EXPECT_EQ(four[kColPeriod], "25.0000");
  // The period is 100 draws / 4 hits = 25; the forecast adds it to the last hit: 1950 + 25 = 1975.
  EXPECT_EQ(four[kColForecastPrd], "1975");
  EXPECT_EQ(four[kColGapMin], "29");  // draws 1861, 1891, 1921, 1950
  EXPECT_EQ(four[kColGapMax], "30");
  EXPECT_EQ(four[kColActual], "-");  // offset 0: nothing after the newest draw
  const auto& once = rowOf(t, "48").cells;
  for (int col : {kColGapMin, kColPeriod, kColGapMax, kColForecastPrd}) EXPECT_EQ(once[col], "-") << col;
  // Stf forecasts last × (count + 1) / count, here 1950 × 2 / 1 = 3900; Krn is (last + 1) × (count
  // + 2) / (count + 1).
  EXPECT_EQ(once[kColForecastStf], "3900");
  EXPECT_EQ(once[kColForecastKrn], "2926");  // 3 * 1951 / 2 = 2926.5, ties to even
  const auto& never = rowOf(t, "47").cells;
  // A value that was never drawn has no depth or forecasts, so every column from depth on shows
  // '-'.
  for (int col = kColDepth; col < kStatColumns; ++col) EXPECT_EQ(never[col], "-") << col;
  EXPECT_EQ(never[kColCount], "0");
  EXPECT_EQ(never[kColNorm], "-");  // norms off
}

TEST(DrawStats, OnceAtDrawTwelveHundred) {
  StatsFixture f(makeDraws(3, 1198, [](int i) {
    return i == 2 ? std::array<int, 6>{7, 8, 9, 10, 11, 12} : std::array<int, 6>{1, 2, 3, 4, 5, 6};
  }));
  const DrawStatsTable t = compute(f, "NUMS", 10);
  const auto& c = rowOf(t, "7").cells;
  EXPECT_EQ(c[kColLastDraw], "1200");
  EXPECT_EQ(c[kColForecastStf], "2400");
  EXPECT_EQ(c[kColForecastKrn], "1802");  // 1801.5 rounded to even
}

TEST(DrawStats, ActualNextDrawAndDifferences) {
  // Draws 1..12: 49 comes in draws 2, 4 and 10. Shifted back by 4 draws (newest in use: 8), the
  // stretch sees 49 in 2 and 4; it really came next in draw 10.
  StatsFixture f(makeDraws(12, 1, [](int i) {
    std::array<int, 6> v{1, 2, 3, 4, 5, 6};
    if (i == 1 || i == 3 || i == 9) v[5] = 49;
    return v;
  }));
  const DrawStatsTable t = compute(f, "NUMS", 100, 4);
  const auto& c = rowOf(t, "49").cells;
  EXPECT_EQ(c[kColLastDraw], "4");
  EXPECT_EQ(c[kColForecastPrd], "8");   // 8 / 2 + 4
  // Offset 4 ends the stretch at draw 8; the actual column is the first later draw holding 49, and
  // each difference is the forecast minus the actual, e.g. 8 − 10 = −2.
  EXPECT_EQ(c[kColActual], "10");
  EXPECT_EQ(c[kColDiffPrd], "-2");
  EXPECT_EQ(c[kColForecastStf], "6");   // 3 * 4 / 2
  EXPECT_EQ(c[kColDiffStf], "-4");
  EXPECT_EQ(c[kColForecastKrn], "7");   // 4 * 5 / 3 = 6.67
  EXPECT_EQ(c[kColDiffKrn], "-3");
  // A positive difference gets an explicit plus sign.
  EXPECT_EQ(differenceText("15", 10), "+5");
}

TEST(DrawStats, NormsAtTheMidpointAndPercentages) {
  StatsFixture f(makeDraws(10, 1, [](int i) {
    return std::array<int, 6>{1 + i, 11 + i, 21 + i, 31, 32, 33};
  }));
  PrefetchData p;
  for (int n = 1; n <= 49; ++n) p.records.push_back({TStatKey(static_cast<std::uint16_t>(n)), 1712304});
  // All 49 prefetched counts are equal, so the minimum and maximum counts coincide.
  p.minCount = p.maxCount = 1712304;
  const DrawStatsTable t = compute(f, "NUMS", 10, 0, &p);
  EXPECT_TRUE(t.normsOn);
  // Observed counts run from 0 to 10: every norm is (0 + 10) / 2 = 5.
  for (const auto& r : t.rows) EXPECT_EQ(r.cells[kColNorm], "5");
  const auto& c = rowOf(t, "31").cells;
  EXPECT_EQ(c[kColDeviation], "5");
  EXPECT_EQ(c[kColDeviationPct], "100.00000");
  // Value 31 comes in all 10 draws: 10 of 60 drawn numbers is 16.66667 %, the deviation 10 − 5 = 5
  // is 100 % of the norm, and depth 1 of 10 draws is 10 %.
  EXPECT_EQ(c[kColCountPct], "16.66667");
  EXPECT_EQ(c[kColDepthPct], "10.00");
  EXPECT_EQ(c[kColWeight], "-4.00");  // depth 1 minus deviation 5
  ASSERT_EQ(t.chart.size(), 2u);
  // The second chart series holds the norms, with one point per value, labelled by that value.
  EXPECT_EQ(t.chart[1].points.size(), 49u);
  EXPECT_EQ(t.chart[1].points[0].label, "1");
  EXPECT_DOUBLE_EQ(t.chart[1].points[0].y, 5.0);
  EXPECT_EQ(t.chart[0].points.size(), 49u);
}

TEST(DrawStats, ValueWithDepthButNoCountHasNoForecastByCount) {
  // HCO3 lists the values the latest draw points at, with depth 1 but no count.
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  const DrawStatsTable t = compute(f, "NUMS", 10);
  EXPECT_EQ(rowOf(t, "1").cells[kColForecastStf], "2");
  const DrawStatsTable h = compute(f, "HCO3", 10);
  int listedWithoutCount = 0;
  for (const auto& r : h.rows)
    if (r.item.Count == 0 && r.item.Depth > 0) {
      EXPECT_EQ(r.cells[kColForecastStf], "-");
      ++listedWithoutCount;
    }
  EXPECT_GT(listedWithoutCount, 0);
}

TEST(DrawStats, SortingNumbersAndTexts) {
  std::vector<DrawStatsRow> rows(4);
  const char* values[] = {"b", "A", "c", "a"};
  const char* counts[] = {"100", "9", "10", "9"};
  for (int i = 0; i < 4; ++i) {
    rows[i].cells[kColValue] = values[i];
    rows[i].cells[kColCount] = counts[i];
    rows[i].cells[kColPeriod] = i == 0 ? "2,5" : "10,25";
  }
  sortDrawStats(rows, kColCount, 0);
  // Numeric cells sort by value, so 9 comes before 10 and 100, which text order would not give.
  EXPECT_EQ(rows[0].cells[kColCount], "9");
  EXPECT_EQ(rows[2].cells[kColCount], "10");
  EXPECT_EQ(rows[3].cells[kColCount], "100");
  sortDrawStats(rows, kColValue, 1);
  // Direction 1 sorts descending.
  EXPECT_EQ(rows[0].cells[kColValue], "c");
  sortDrawStats(rows, kColPeriod, 0);
  // Comma decimals are read as numbers, so 2,5 sorts before 10,25.
  EXPECT_EQ(rows[0].cells[kColPeriod], "2,5");
  EXPECT_GT(compareStatCells("ЧнЧнЧн (021)", "нЧнЧнЧ (042)"), 0);  // letters, case ignored: Н before Ч
  EXPECT_EQ(compareStatCells("нЧ", "НЧ"), 0);
  // A column past the table throws, while -1 is accepted.
  EXPECT_THROW(sortDrawStats(rows, 20, 0), Error);
  EXPECT_NO_THROW(sortDrawStats(rows, -1, 0));
}

TEST(DrawStats, RowAsTextAndLogLine) {
  StatsFixture f({draw(1, {7, 3, 49, 1, 22, 15})});
  const DrawStatsTable t = compute(f, "EVEN", 10);
  // Draw 7 3 49 1 22 15 holds one even number, 22, and five odd ones, hence the row "1:5" with key
  // 1; with no norms its deviation is '-'.
  const TStatValues v = statValues(&rowOf(t, "1:5"));
  EXPECT_EQ(v.Key, 1);
  EXPECT_EQ(v.Count, "1");
  EXPECT_EQ(v.Deviation, "-");
  EXPECT_EQ(statValuesLogText(v), "< [1:5] кол-во: 1 (100.00000 %), отклонение: - (- %), глубина: 1 (100.00 %), вес: 1.00 >");
  // A null row gives empty values.
  EXPECT_EQ(statValues(nullptr).Value, "");
}

TEST(DrawStats, RealArchiveTotals) {
  DrawArchive archive;
  ASSERT_EQ(importDrawsFile(archive, TOMBARO_SAMPLE_DRAWS).added, 3622);
  StatsFixture f(archive.draws());
  const DrawStatsTable t = compute(f, "NUMS", 1000, 22);
  EXPECT_EQ(t.drawsInStretch, 1000);
  long long total = 0;
  for (const auto& r : t.rows) total += std::stoll(r.cells[kColCount]);
  // 1000 draws of six numbers each give a total count of 6000.
  EXPECT_EQ(total, 6000);
  const DrawStatsTable all = compute(f, "EVEN", 100000);
  // A length past the archive is capped at its 3622 draws.
  EXPECT_EQ(all.drawsInStretch, 3622);
}

TEST(DrawStats, MemorySkipsUnforcedRepeats) {
  DrawStatsMemory m;
  EXPECT_TRUE(m.needsCompute(false, 10, 0, 100, 3));
  // A repeated call with the same arguments needs no compute; forcing does, and so does changing
  // the second or third argument.
  EXPECT_FALSE(m.needsCompute(false, 10, 0, 100, 3));
  EXPECT_TRUE(m.needsCompute(true, 10, 0, 100, 3));
  EXPECT_TRUE(m.needsCompute(false, 11, 0, 100, 3));
  EXPECT_TRUE(m.needsCompute(false, 11, 1, 100, 3));
}

TEST(DrawStats, CommandLineTableOnTheRealArchive) {
  test::TempDir dir;
  const std::string data = "--data '" + dir.path().string() + "' ";
  ASSERT_EQ(test::runCli(data + "draws import '" + TOMBARO_SAMPLE_DRAWS + "'").out, "3622\n");
  const std::string out = test::runCli(data + "stats EVEN --len 100").out;
  const auto lines = split(out, "\n");
  ASSERT_EQ(lines.size(), 9u);  // captions, seven rows, the empty rest after the last line end
  EXPECT_TRUE(lines[0].starts_with("Значение\tКоличество\tКол-во в %\tНорма"));
  // Row "6:0", six evens, comes once in the 100 draws and sorts first.
  EXPECT_TRUE(lines[1].starts_with("6:0\t1\t1.00000\t-\t")) << lines[1];  // ascending by count
  // An unknown method code makes the command exit with a non-zero status.
  EXPECT_NE(test::runCli(data + "stats NOPE").status, 0);
}

// Every registered method computes its table on the real archive, shifted back, without failing;
// graph methods measure every draw of the stretch.
TEST(DrawStats, EveryMethodOnTheRealArchive) {
  DrawArchive archive;
  ASSERT_EQ(importDrawsFile(archive, TOMBARO_SAMPLE_DRAWS).added, 3622);
  StatsFixture f(archive.draws());
  ASSERT_GT(f.registry.count(), 200u);
  for (std::size_t i = 0; i < f.registry.count(); ++i) {
    const std::string code = f.registry.code(i);
    const DrawStatsTable t =
        computeDrawStats({f.registry, f.draws, 5, 300, static_cast<int>(i), i % 2 == 0, true, nullptr});
    EXPECT_EQ(t.drawsInStretch, 300) << code;
    for (const auto& row : t.rows) EXPECT_FALSE(row.cells[kColValue].empty()) << code;
    auto m = f.registry.createObject(i);
    // Graph methods must also measure draws 3000 to 3009 without failing.
    if (auto* g = dynamic_cast<TCustomGraphStat*>(m.get()))
      for (int d = 3000; d < 3010; ++d) g->drawMeasure(d, false);
  }
}
