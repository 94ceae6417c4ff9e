/*
 * Tests the draw graph, which measures each draw of a stretch with one registered method and plots
 * three series over draw numbers: the measures, their average and their most frequent value.
 * summarizeMeasures supplies the two summary values, and StatsFixture supplies the registry and
 * the draws. GraphWindowData groups added points into series by title.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "support/stats_fixture.h"
#include "views/draw_graph.h"
#include "views/graph_window_data.h"

using namespace tombaro;
using test::draw;
using test::StatsFixture;

namespace {
// Draws numbered 101, 102, ... whose count of even numbers (the EVEN measure) is given.
TDrawsArray drawsWithEvens(std::initializer_list<int> evens) {
  TDrawsArray d;
  int number = 101;
  for (int e : evens) {
    // e even numbers from 2, 4, ... and 6 - e odd numbers from 1, 3, ...
    std::vector<int> v;
    for (int k = 0; k < e; ++k) v.push_back(2 + 2 * k);
    for (int k = 0; k < 6 - e; ++k) v.push_back(1 + 2 * k);
    // The placeholder values are overwritten below, so a draw with e = 2 holds 2 4 1 3 5 7.
    TDrawData x = draw(number++, {1, 2, 3, 4, 5, 6});
    for (int k = 0; k < 6; ++k) x.Values[k] = static_cast<std::uint8_t>(v[static_cast<std::size_t>(k)]);
    d.push_back(x);
  }
  return d;
}

DrawGraph graphOf(StatsFixture& f, int length, int offset = 0, const std::string& code = "EVEN") {
  // The arguments are the registry, the draws, the offset back from the newest draw, the stretch
  // length, the method's index and the sorted-order flag.
  return computeDrawGraph({f.registry, f.draws, offset, length, f.registry.indexOfCode(code), false, "EVEN"});
}

std::vector<double> ys(const ChartSeries& s) {
  std::vector<double> r;
  for (const auto& p : s.points) r.push_back(p.y);
  return r;
}
std::vector<double> xs(const ChartSeries& s) {
  std::vector<double> r;
  for (const auto& p : s.points) r.push_back(p.x);
  return r;
}
}  // namespace

TEST(DrawGraph, AverageAndMostFrequentValue) {
  struct Case {
    std::vector<int> measures;
    double average;
    int mostFrequent;
  } cases[] = {
      {{}, 0, 0},
      {{7}, 7, 7},
      {{3, 5, 5, 3}, 4, 3},           // 3 reached the top tally first
      {{5, 3, 3, 5}, 4, 5},
      {{1, 2, 2, 3, 3, 3}, 14.0 / 6, 3},
      {{-2, 4}, 1, -2},
  };
  // In these cases a tie for the top count goes to the value that comes first in the list: {3, 5,
  // 5, 3} gives 3 and {5, 3, 3, 5} gives 5. An empty list gives 0 for both.
  for (const auto& c : cases) {
    const MeasureSummary s = summarizeMeasures(c.measures);
    EXPECT_DOUBLE_EQ(s.average, c.average) << c.measures.size();
    EXPECT_EQ(s.mostFrequent, c.mostFrequent) << c.measures.size();
  }
}

TEST(DrawGraph, ThreeSeriesOverTheStretchOldestFirst) {
  StatsFixture f(drawsWithEvens({1, 3, 5, 5, 3}));
  // Evens 1, 3, 5, 5, 3 fall on draws 101 to 105; length 4 takes the newest four, 102 to 105,
  // plotted oldest first with measures 3, 5, 5, 3, average 4 and most frequent 3.
  const DrawGraph g = graphOf(f, 4);
  ASSERT_EQ(g.series.size(), 3u);
  const ChartSeries& main = g.series[kGraphMainSeries];
  EXPECT_EQ(main.name, "EVEN");
  EXPECT_EQ(main.colour, 0x008000u);
  EXPECT_EQ(main.lineWidth, 2);
  EXPECT_TRUE(main.markers);
  EXPECT_EQ(main.markerColour, 0xFF00FFu);
  EXPECT_EQ(xs(main), (std::vector<double>{102, 103, 104, 105}));
  EXPECT_EQ(ys(main), (std::vector<double>{3, 5, 5, 3}));
  EXPECT_EQ(main.points.front().label, "102");

  const ChartSeries& average = g.series[kGraphAverageSeries];
  EXPECT_EQ(average.name, "Среднее значение");
  EXPECT_EQ(average.colour, 0xFF0000u);  // blue
  EXPECT_FALSE(average.markers);
  EXPECT_EQ(xs(average), xs(main));
  EXPECT_EQ(ys(average), (std::vector<double>(4, 4.0)));

  const ChartSeries& mode = g.series[kGraphMostFrequentSeries];
  EXPECT_EQ(mode.name, "Наиболее часто встречающееся значение");
  EXPECT_EQ(mode.colour, 0x0000FFu);  // red
  EXPECT_EQ(xs(mode), xs(main));
  EXPECT_EQ(ys(mode), (std::vector<double>(4, 3.0)));
}

TEST(DrawGraph, ShortStretches) {
  StatsFixture f(drawsWithEvens({1, 3, 5, 2}));
  // One draw: three single points, all at the measure.
  const DrawGraph one = graphOf(f, 1);
  // Length 1 takes only the newest draw, 104, whose measure is 2.
  ASSERT_EQ(one.series.size(), 3u);
  for (const auto& s : one.series) {
    ASSERT_EQ(s.points.size(), 1u) << s.name;
    EXPECT_EQ(s.points[0].x, 104);
    EXPECT_EQ(s.points[0].y, 2);
  }
  // An offset that leaves fewer draws than the length: only the draws that exist.
  const DrawGraph shifted = graphOf(f, 10, 1);
  // Offset 1 skips draw 104, which leaves 101 to 103 for a length of 10.
  EXPECT_EQ(shifted.drawNumbers, (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(shifted.measures, (std::vector<int>{1, 3, 5}));
  for (const auto& s : shifted.series) EXPECT_EQ(s.points.size(), 3u);
  // An offset past the archive, no method or a method without a draw measure: nothing is drawn.
  EXPECT_TRUE(graphOf(f, 10, 4).series.empty());
  EXPECT_TRUE(computeDrawGraph({f.registry, f.draws, 0, 10, -1, false, ""}).series.empty());
  EXPECT_TRUE(graphOf(f, 10, 0, "NUMS").series.empty());
}

TEST(DrawGraph, SortedOrderReachesTheMeasure) {
  // Longest run of consecutive numbers in drawn order: 7 6 5 is a run of 3, sorted 5 6 7 too,
  // but 1 30 2 is only broken in drawn order.
  StatsFixture f({draw(1, {1, 30, 2, 40, 45, 49})});
  const int entry = f.registry.indexOfCode("LENS");
  ASSERT_GE(entry, 0);
  const auto drawn = computeDrawGraph({f.registry, f.draws, 0, 1, entry, false, ""});
  const auto sorted = computeDrawGraph({f.registry, f.draws, 0, 1, entry, true, ""});
  ASSERT_EQ(drawn.measures.size(), 1u);
  ASSERT_EQ(sorted.measures.size(), 1u);
  // In sorted order the numbers give the run 1 2, so the sorted measure is larger than the drawn
  // one.
  EXPECT_LT(drawn.measures[0], sorted.measures[0]);
}

TEST(GraphWindowData, SeriesByTitleIgnoringCase) {
  GraphWindowData d;
  const auto a = d.addPoint(1, "Профит", 10, true, true, 0x0000FF);
  const auto b = d.addPoint(2, "ПРОФИТ", 20, false, false, 0);
  const auto c = d.addPoint(3, "Ставки", 5, false, false, 0);
  EXPECT_TRUE(a.created);
  EXPECT_FALSE(b.created);
  // addPoint returns whether it created a series and which one; "ПРОФИТ" differs from "Профит"
  // only in case, so it joins series 0.
  EXPECT_EQ(a.series, b.series);
  EXPECT_TRUE(c.created);
  ASSERT_EQ(d.series().size(), 2u);
  const GraphWindowSeries& s = d.series()[0];
  EXPECT_EQ(s.title, "Профит");  // the first title stays, with the first call's choices
  EXPECT_TRUE(s.pointer);
  EXPECT_TRUE(s.createdWithLabels);
  EXPECT_EQ(s.colour, 0x0000FFu);
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_EQ(s.points[1].y, 20);
  EXPECT_EQ(d.find("профит"), 0);
  // find compares whole titles, so a prefix is not found.
  EXPECT_EQ(d.find("Ставк"), -1);
}

TEST(GraphWindowData, PointLabelIsTheTextOfX) {
  const NumberFormat saved = numberFormat();
  EXPECT_EQ(pointLabel(1234), "1234");
  EXPECT_EQ(pointLabel(2.5), "2.5");
  setNumberFormat({',', " "});
  EXPECT_EQ(pointLabel(-0.25), "-0,25");
  // The global number format is restored so that later tests see the format they started with.
  setNumberFormat(saved);
}
