#include <gtest/gtest.h>

#include <map>

#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using Texts = std::map<std::string, int>;  // value text -> count

// Five draws with a gap in the numbering (103 is missing).
TDrawsArray archive() {
  return {
      draw(100, {7, 1, 2, 3, 4, 5}),
      draw(101, {7, 8, 9, 10, 11, 12}),
      draw(102, {13, 14, 15, 16, 17, 18}),
      draw(104, {7, 20, 21, 22, 23, 24}),
      draw(105, {7, 1, 25, 26, 27, 28}),
  };
}

TConfigData segments(const char* map) {
  TConfigData c;
  c.segments = segmentMapFromText(map);
  return c;
}

Texts texts(StatsFixture& f, const std::string& code, int length) {
  auto m = f.method(code);
  Texts r;
  for (const auto& item : f.stretch(code, length)) r[m->valueText(item)] = item.Count;
  return r;
}
}  // namespace

// Periods are differences of draw numbers; a first appearance gives nothing, and a second number
// of a draw in the same channel or segment gives no period of 0.
TEST(PeriodMethods, DrawNumberDifferences) {
  StatsFixture f(archive(), segments("1112223"));
  // 7: 100 -> 101 -> 104 -> 105; 1: 100 -> 105
  EXPECT_EQ(texts(f, "PRDV", 5), (Texts{{"7 x 1", 2}, {"7 x 3", 1}, {"1 x 5", 1}}));
  // channels of width 7: 1 in every draw but 102, 2 in 101 and 102, 3 in 102 and 104, 4 in 104 and 105
  EXPECT_EQ(texts(f, "PRDC", 5), (Texts{{"01 x 1", 2}, {"01 x 3", 1}, {"02 x 1", 1}, {"03 x 2", 1}, {"04 x 1", 1}}));
  // segment 3 is the number 7; segment 1 is in every draw; segment 2 only in draw 100
  EXPECT_EQ(texts(f, "PRDG", 5), (Texts{{"3 x 1", 2}, {"3 x 3", 1}, {"1 x 1", 3}, {"1 x 2", 1}}));
  // The stretch starts the history afresh: over the last two draws only 7 comes back.
  EXPECT_EQ(texts(f, "PRDV", 2), (Texts{{"7 x 1", 1}}));

  const TStatDrawArray list = f.stretch("PRDV", 5);
  const TStatDrawItem& seven = list[static_cast<std::size_t>(list.find(TStatKey(7, 1)))];
  EXPECT_EQ(seven.LastDraw, 105);
  EXPECT_EQ(seven.Depth, 1);
  EXPECT_EQ(seven.GapMin, 4);
}

// Draw numbers of any size, out of order or negative: the difference never overflows, and a period
// beyond what a value key holds is kept as 65535.
TEST(PeriodMethods, DrawNumbersAtTheEndsOfTheirRange) {
  StatsFixture f({draw(-2147483647 - 1, {7, 1, 2, 3, 4, 5}), draw(2147483647, {7, 8, 9, 10, 11, 12}),
                  draw(-5, {7, 13, 14, 15, 16, 17}), draw(70000, {7, 1, 18, 19, 20, 21})});
  EXPECT_EQ(texts(f, "PRDV", 4), (Texts{{"7 x 65535", 2}, {"1 x 65535", 1}}));
}

// A selected (v, P) holds when v was in the draw P places before the candidate (the draw at
// index K - P + 1 when the newest draw in use has index K).
TEST(PeriodMethods, FilterLooksBackThePeriodFromTheCandidate) {
  StatsFixture f(archive());
  const TCombData with7 = comb({7, 30, 31, 32, 33, 34});
  const TCombData with1 = comb({1, 30, 31, 32, 33, 34});
  const TCombData without = comb({30, 31, 32, 33, 34, 35});
  struct Case {
    TCombData candidate;
    std::vector<TStatKey> selected;
    bool passes;
  } cases[] = {
      {with7, {TStatKey(7, 1)}, true},    // 7 is in the newest draw
      {with7, {TStatKey(7, 2)}, true},    // and in the one before it
      {with7, {TStatKey(7, 3)}, false},   // not in draw 102
      {with7, {TStatKey(7, 5)}, true},    // the oldest draw
      {with7, {TStatKey(7, 6)}, false},   // before the archive: no draw
      {with7, {TStatKey(7, 3), TStatKey(1, 5)}, false},
      {with1, {TStatKey(7, 3), TStatKey(1, 5)}, true},
      {with1, {TStatKey(7, 2)}, false},   // 1 has no selected period
      {without, {TStatKey(7, 1)}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.filter("PRDV", c.candidate, c.selected), c.passes) << c.selected.front().k[1];
    // Deleting removes exactly what keeping keeps.
    EXPECT_EQ(f.filter("PRDV", c.candidate, c.selected, false, 1), c.passes);
  }
  // Channel periods map the candidate and the earlier draw alike: channel 4 (22..28) was in the
  // newest draw, channel 2 was not.
  EXPECT_TRUE(f.filter("PRDC", comb({22, 30, 31, 32, 33, 34}), {TStatKey(4, 1)}));
  EXPECT_FALSE(f.filter("PRDC", comb({8, 30, 31, 32, 33, 34}), {TStatKey(2, 1)}));
  EXPECT_TRUE(f.filter("PRDC", comb({8, 30, 31, 32, 33, 34}), {TStatKey(2, 4)}));
}

// One object given other selected values or another newest draw answers for them, not for the
// first ones it saw.
TEST(PeriodMethods, FilterFollowsTheSelectionAndTheNewestDraw) {
  StatsFixture f(archive());
  auto m = f.method("PRDV");
  const TCombData with7 = comb({7, 30, 31, 32, 33, 34});
  m->loadDraws(-1, 4, false);
  const SelectedValues holds({TStatKey(7, 2)});
  const SelectedValues fails({TStatKey(7, 3)});
  EXPECT_TRUE(m->filterTest(with7, holds, 0, false, 4));
  EXPECT_FALSE(m->filterTest(with7, fails, 0, false, 4));
  EXPECT_TRUE(m->filterTest(with7, holds, 0, false, 4));
  {
    const SelectedValues other({TStatKey(7, 3)});
    EXPECT_FALSE(m->filterTest(with7, other, 0, false, 4));
  }
  {
    const SelectedValues other({TStatKey(7, 2)});
    EXPECT_TRUE(m->filterTest(with7, other, 0, false, 4));
  }
  // With draw 104 as the newest draw, two places back is draw 102.
  m->loadDraws(-1, 3, false);
  EXPECT_FALSE(m->filterTest(with7, holds, 0, false, 3));
  EXPECT_TRUE(m->filterTest(with7, fails, 0, false, 3));  // draw 101
}
