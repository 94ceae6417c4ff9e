#include <gtest/gtest.h>

#include <map>

#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using Texts = std::map<std::string, int>;  // value text -> count, values that occurred only

// Five draws with a gap in the numbering (103 is missing); the latest, draw 105, anchors the
// series: 7 is in every draw but 102, 1 in the first and the last, 25..28 only in the last.
TDrawsArray archive() {
  return {
      draw(100, {7, 1, 2, 3, 4, 5}),
      draw(101, {7, 8, 9, 10, 11, 12}),
      draw(102, {13, 14, 15, 16, 17, 18}),
      draw(104, {7, 20, 21, 22, 23, 24}),
      draw(105, {7, 1, 25, 26, 27, 28}),
  };
}

TConfigData config(int channelWidth, const char* segments = "") {
  TConfigData c;
  c.channelSize = channelWidth;
  c.segments = segmentMapFromText(segments);
  return c;
}

Texts texts(StatsFixture& f, const std::string& code, int length) {
  auto m = f.method(code);
  Texts r;
  for (const auto& item : f.stretch(code, length))
    if (item.Count > 0) r[m->valueText(item)] = item.Count;
  return r;
}

const TStatDrawItem& record(const TStatDrawArray& list, TStatKey key) {
  const int i = list.find(key);
  if (i < 0) throw std::logic_error("value not listed");
  return list[static_cast<std::size_t>(i)];
}
}  // namespace

// Hand-counted runs over the five draws; channels of width 7 (1..7 is channel 1, 22..28 channel 4),
// segments 1112223 (7 is segment 3, 4..6 segment 2, the rest segment 1).
TEST(SeriesMethods, RunsOfTheLatestDrawsValues) {
  StatsFixture f(archive(), config(7, "1112223"));
  struct Case {
    const char* code;
    Texts expected;
  } cases[] = {
      // 7 ran two draws, broke at 102 and ran two again up to the latest draw; 1 ran one draw twice
      {"GRPV", {{"7 x 2", 2}, {"1 x 1", 2}, {"25 x 1", 1}, {"26 x 1", 1}, {"27 x 1", 1}, {"28 x 1", 1}}},
      // 7 stayed away one draw; 1 three draws; 25..28 the four draws the stretch shows before them
      {"GRPP", {{"7 x 1", 1}, {"1 x 3", 1}, {"25 x 4", 1}, {"26 x 4", 1}, {"27 x 4", 1}, {"28 x 4", 1}}},
      {"GRCV", {{"01 x 2", 2}, {"04 x 2", 1}}},
      {"GRCP", {{"01 x 1", 1}, {"04 x 3", 1}}},
      {"GRSV", {{"1 x 5", 1}, {"3 x 2", 2}}},
      {"GRSP", {{"3 x 1", 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts(f, c.code, 5), c.expected) << c.code;

  // A shorter stretch starts the runs at its first draw.
  EXPECT_EQ(texts(f, "GRPV", 2), (Texts{{"7 x 2", 1}, {"1 x 1", 1}, {"25 x 1", 1}, {"26 x 1", 1}, {"27 x 1", 1},
                                        {"28 x 1", 1}}));
  EXPECT_EQ(texts(f, "GRPP", 3), (Texts{{"7 x 1", 1}, {"1 x 2", 1}, {"25 x 2", 1}, {"26 x 2", 1}, {"27 x 2", 1},
                                        {"28 x 2", 1}}));
}

// A run is dated by its own last draw: its number, its depth and the gap between two runs are
// those of the draws, so the missing draw 103 lengthens nothing but the draw-number gaps.
TEST(SeriesMethods, RunsAreDatedByTheirLastDraw) {
  StatsFixture f(archive());
  const TStatDrawArray groups = f.stretch("GRPV", 5);
  const TStatDrawItem& seven = record(groups, TStatKey(7, 2));
  EXPECT_EQ(seven.Count, 2);
  EXPECT_EQ(seven.LastDraw, 105);
  EXPECT_EQ(seven.Depth, 1);
  EXPECT_EQ(seven.GapMin, 4);  // the first run ended with draw 101
  EXPECT_EQ(seven.GapMax, 4);
  const TStatDrawItem& one = record(groups, TStatKey(1, 1));
  EXPECT_EQ(one.GapMin, 5);  // runs ending with draws 100 and 105

  const TStatDrawArray pauses = f.stretch("GRPP", 5);
  const TStatDrawItem& back = record(pauses, TStatKey(7, 1));
  EXPECT_EQ(back.LastDraw, 102);  // the pause was draw 102, three places back
  EXPECT_EQ(back.Depth, 3);
  EXPECT_EQ(record(pauses, TStatKey(1, 3)).LastDraw, 104);

  // No value domain: a stretch that ends before any draw lists nothing.
  auto m = f.method("GRPV");
  TStatDrawArray list;
  stretchStatistics(*m, -1, 5, false, list);
  EXPECT_TRUE(list.empty());
}

// With a channel width of 10 the latest draw's channels are 1 and 3 (21..30).
TEST(SeriesMethods, ChannelsFollowTheWidth) {
  StatsFixture f(archive(), config(10));
  EXPECT_EQ(texts(f, "GRCV", 5), (Texts{{"01 x 2", 2}, {"03 x 2", 1}}));
  EXPECT_EQ(texts(f, "GRCP", 5), (Texts{{"01 x 1", 1}, {"03 x 3", 1}}));
  EXPECT_TRUE(f.filter("GRCV", comb({29, 30, 31, 32, 33, 34}), {TStatKey(3, 2)}));
  EXPECT_FALSE(f.filter("GRCV", comb({31, 32, 33, 34, 35, 36}), {TStatKey(3, 2)}));
}

// The filter tests the candidate's values against the selected values only, not the run length;
// the value texts are not read back as values.
TEST(SeriesMethods, FilterAndTexts) {
  StatsFixture f(archive(), config(7, "1112223"));
  EXPECT_TRUE(f.filter("GRPV", comb({7, 30, 31, 32, 33, 34}), {TStatKey(7, 9)}));
  EXPECT_FALSE(f.filter("GRPV", comb({8, 30, 31, 32, 33, 34}), {TStatKey(7, 2)}));
  EXPECT_TRUE(f.filter("GRPP", comb({1, 2, 3, 4, 5, 6}), {TStatKey(7, 1), TStatKey(1, 3)}));
  EXPECT_TRUE(f.filter("GRCV", comb({22, 30, 31, 32, 33, 34}), {TStatKey(4, 2)}));
  EXPECT_FALSE(f.filter("GRCV", comb({8, 9, 10, 11, 12, 13}), {TStatKey(4, 2)}));
  EXPECT_TRUE(f.filter("GRSV", comb({7, 30, 31, 32, 33, 34}), {TStatKey(3, 2)}));
  EXPECT_FALSE(f.filter("GRSV", comb({4, 30, 31, 32, 33, 34}), {TStatKey(3, 2)}));
  EXPECT_TRUE(f.filter("GRSP", comb({4, 30, 31, 32, 33, 34}), {TStatKey(2, 1)}));

  auto m = f.method("GRPV");
  EXPECT_EQ(m->typedValue("17"), 17);
  EXPECT_EQ(m->parseValue("17"), 0);  // no value lists
  EXPECT_EQ(m->parseValue("17 x 3"), 0);
}
