#include <gtest/gtest.h>

#include <map>

#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using Texts = std::map<std::string, int>;  // value text -> count, values that occurred only

// Five draws in drawn order, 13 missing from the numbering. The latest, draw 15, is
// 1 10 20 28 36 44; the one before it, draw 14, is drawn 19 2 1 27 35 43.
// Channels of width 7:          segments 1112223 (4..6 segment 2, 7 segment 3, the rest 1):
//   10: 3 1 1 1 1 1                 1 1 1 2 2 2
//   11: 1 2 3 4 5 6                 1 1 1 1 1 1
//   12: 1 2 3 4 5 6                 1 1 1 1 1 1
//   14: 3 1 1 4 5 7                 1 1 1 1 1 1
//   15: 1 2 3 4 6 7                 1 1 1 1 1 1
TDrawsArray archive() {
  return {
      draw(10, {19, 2, 3, 4, 5, 6}),
      draw(11, {1, 9, 17, 25, 33, 41}),
      draw(12, {2, 10, 18, 26, 34, 42}),
      draw(14, {19, 2, 1, 27, 35, 43}),
      draw(15, {1, 10, 20, 28, 36, 44}),
  };
}

TConfigData config(int channelWidth = 7, const char* segments = "1112223") {
  TConfigData c;
  c.channelSize = channelWidth;
  c.segments = segmentMapFromText(segments);
  return c;
}

Texts texts(StatsFixture& f, const std::string& code, bool sorted = false) {
  auto m = f.method(code);
  Texts r;
  for (const auto& item : f.stretch(code, 5, sorted))
    if (item.Count > 0) r[m->valueText(item)] = item.Count;
  return r;
}

int total(const Texts& t) {
  int n = 0;
  for (const auto& [text, count] : t) n += count;
  return n;
}

std::vector<std::string> allTexts(StatsFixture& f, const std::string& code) {
  auto m = f.method(code);
  std::vector<std::string> r;
  for (const auto& item : f.stretch(code, 5)) r.push_back(m->valueText(item));
  return r;
}
}  // namespace

// Numbers: 1 of draw 11 and of draw 14 and 10 of draw 12 are numbers of the latest draw; the oldest
// draw has no previous draw and adds nothing.
TEST(TransitionMethods, NumbersBetweenTwoDraws) {
  StatsFixture f(archive(), config());
  const Texts any = texts(f, "SDV2");
  EXPECT_EQ(total(any), 18);
  EXPECT_EQ(any.at("1 -> 10"), 2);  // after draw 11 and after draw 14
  EXPECT_EQ(any.at("1 -> 18"), 1);
  EXPECT_EQ(any.at("10 -> 19"), 1);
  EXPECT_EQ(any.at("1 -> 44"), 1);
  EXPECT_EQ(any.count("19 -> 1"), 0u);  // 19 is not a number of the latest draw

  // Same position: drawn order, and ascending order under the sorted-order option.
  EXPECT_EQ(texts(f, "SDP2"), (Texts{{"1 -> 2", 1}, {"10 -> 2", 1}}));
  EXPECT_EQ(texts(f, "SDP2", true), (Texts{{"1 -> 2", 1}, {"10 -> 2", 1}, {"1 -> 1", 1}}));
  EXPECT_EQ(texts(f, "SDN1"), (Texts{{"1 -> 2", 1}}));
  EXPECT_EQ(texts(f, "SDN2"), (Texts{{"10 -> 2", 1}}));
  EXPECT_EQ(texts(f, "SDN3"), Texts{});

  // Three draws: at position 1 draw 11 (1) matches the latest draw and draw 10 (19) the draw
  // before it, so draw 12 brought 2.
  EXPECT_EQ(texts(f, "SDP3"), (Texts{{"19-1 -> 2", 1}}));
  EXPECT_EQ(texts(f, "SDM1"), (Texts{{"19-1 -> 2", 1}}));
  EXPECT_EQ(texts(f, "SDM2"), Texts{});
  EXPECT_EQ(texts(f, "SDP3", true), Texts{});
}

TEST(TransitionMethods, ChannelsAndSegments) {
  StatsFixture f(archive(), config());
  const Texts any = texts(f, "SCV2");
  EXPECT_EQ(total(any), 126);       // 36 + 30 + 30 + 30: channel 5 is not in the latest draw
  EXPECT_EQ(any.at("01 -> 01"), 10);
  EXPECT_EQ(any.count("05 -> 01"), 0u);
  EXPECT_EQ(texts(f, "SCP2"), (Texts{{"01 -> 01", 1},
                                     {"02 -> 02", 1},
                                     {"03 -> 03", 1},
                                     {"04 -> 04", 3},
                                     {"01 -> 03", 1},
                                     {"02 -> 01", 1},
                                     {"03 -> 01", 1},
                                     {"07 -> 07", 1}}));
  EXPECT_EQ(texts(f, "SCN4"), (Texts{{"04 -> 04", 3}}));
  EXPECT_EQ(texts(f, "SCP3"), (Texts{{"03-01 -> 01", 1}, {"01-02 -> 02", 1}, {"01-03 -> 03", 1}, {"04-04 -> 04", 2}}));
  EXPECT_EQ(texts(f, "SCM4"), (Texts{{"04-04 -> 04", 2}}));

  // Segments: the latest draw is all segment 1; draw 10 has three numbers of segment 1.
  EXPECT_EQ(texts(f, "SSV2"), (Texts{{"1 -> 1", 18 + 36 + 36 + 36}}));
  EXPECT_EQ(texts(f, "SSP2"), (Texts{{"1 -> 1", 3 + 6 + 6 + 6}}));
  EXPECT_EQ(texts(f, "SSN4"), (Texts{{"1 -> 1", 3}}));  // draw 10 has segment 2 at position 4
  EXPECT_EQ(texts(f, "SSM6"), (Texts{{"1-1 -> 1", 2}}));
}

// The filters compare the candidate's values with the following value of the selected
// transitions (k2, or k3 over three draws), never with the earlier ones.
TEST(TransitionMethods, FiltersTestTheFollowingValue) {
  StatsFixture f(archive(), config());
  EXPECT_TRUE(f.filter("SDV2", comb({17, 30, 31, 32, 33, 34}), {TStatKey(1, 17)}));
  EXPECT_FALSE(f.filter("SDV2", comb({1, 30, 31, 32, 33, 34}), {TStatKey(1, 17)}));
  EXPECT_TRUE(f.filter("SDN1", comb({2, 30, 31, 32, 33, 34}), {TStatKey(1, 2)}));
  EXPECT_TRUE(f.filter("SDP3", comb({2, 30, 31, 32, 33, 34}), {TStatKey(19, 1, 2)}));
  EXPECT_FALSE(f.filter("SDP3", comb({1, 19, 31, 32, 33, 34}), {TStatKey(19, 1, 2)}));
  EXPECT_TRUE(f.filter("SCV2", comb({1, 2, 3, 8, 9, 35}), {TStatKey(1, 5)}));
  EXPECT_FALSE(f.filter("SCV2", comb({1, 2, 3, 8, 9, 10}), {TStatKey(1, 5)}));
  EXPECT_TRUE(f.filter("SCP3", comb({22, 30, 31, 32, 33, 34}), {TStatKey(4, 4, 4)}));
  EXPECT_FALSE(f.filter("SCM4", comb({4, 29, 30, 31, 32, 33}), {TStatKey(4, 4, 4)}));
  EXPECT_TRUE(f.filter("SSV2", comb({4, 29, 30, 31, 32, 33}), {TStatKey(1, 2)}));
  EXPECT_FALSE(f.filter("SSV2", comb({1, 29, 30, 31, 32, 33}), {TStatKey(1, 2)}));
  EXPECT_TRUE(f.filter("SSP3", comb({7, 29, 30, 31, 32, 33}), {TStatKey(1, 1, 3)}));
}

// Counts of numbers in one channel or segment, with the latest situation's outcomes as domain.
TEST(TransitionMethods, CountsInOneChannelOrSegment) {
  StatsFixture f(archive(), config());
  // Channel 1 (1..7) holds 5 1 1 2 1 numbers in the five draws; channel 3 (15..21) one in each.
  EXPECT_EQ(texts(f, "SC2C1"), (Texts{{"1 -> 1", 1}, {"1 -> 2", 1}}));
  EXPECT_EQ(texts(f, "SC2C3"), (Texts{{"1 -> 1", 4}}));
  EXPECT_EQ(texts(f, "SC3C1"), Texts{});
  EXPECT_EQ(texts(f, "SC3C3"), (Texts{{"1-1 -> 1", 3}}));
  EXPECT_EQ(allTexts(f, "SC2C1"),
            (std::vector<std::string>{"1 -> 0", "1 -> 1", "1 -> 2", "1 -> 3", "1 -> 4", "1 -> 5", "1 -> 6", "1 -> 7"}));
  EXPECT_EQ(allTexts(f, "SC3C1").front(), "2-1 -> 0");
  EXPECT_EQ(allTexts(f, "SC3C1").size(), 8u);
  // Segment 2 (4..6): 3 0 0 0 0; the domain is the single outcome 0.
  EXPECT_EQ(allTexts(f, "SS2C2"), (std::vector<std::string>{"0 -> 0"}));
  EXPECT_EQ(texts(f, "SS2C2"), (Texts{{"0 -> 0", 3}}));
  EXPECT_EQ(texts(f, "SS3C2"), (Texts{{"0-0 -> 0", 2}}));
  EXPECT_EQ(allTexts(f, "SS3C3"), (std::vector<std::string>{"0-0 -> 0"}));

  EXPECT_TRUE(f.filter("SC2C1", comb({1, 2, 30, 31, 32, 33}), {TStatKey(1, 2)}));
  EXPECT_FALSE(f.filter("SC2C1", comb({1, 29, 30, 31, 32, 33}), {TStatKey(1, 2)}));
  EXPECT_TRUE(f.filter("SC3C3", comb({15, 29, 30, 31, 32, 33}), {TStatKey(1, 1, 1)}));
  EXPECT_TRUE(f.filter("SS2C2", comb({1, 29, 30, 31, 32, 33}), {TStatKey(0, 0)}));
  EXPECT_FALSE(f.filter("SS2C2", comb({4, 29, 30, 31, 32, 33}), {TStatKey(0, 0)}));
}

// A channel width of 10 gives five channels and outcomes 0..10; the segment map gives the
// segment methods' range.
TEST(TransitionMethods, VariantsFollowTheSettings) {
  StatsFixture wide(archive(), config(10, "1112223"));
  EXPECT_GE(wide.registry.indexOfCode("SC2C5"), 0);
  EXPECT_LT(wide.registry.indexOfCode("SC2C6"), 0);
  EXPECT_GE(wide.registry.indexOfCode("SS3C3"), 0);
  EXPECT_LT(wide.registry.indexOfCode("SS3C4"), 0);
  EXPECT_EQ(allTexts(wide, "SC2C1").size(), 11u);
  // Channels of width 10: 1 10 20 28 36 44 is 1 1 2 3 4 5.
  EXPECT_EQ(texts(wide, "SCN1"), (Texts{{"01 -> 01", 1}, {"01 -> 02", 1}}));  // 1 then 2, 2 then 19
  // Within channels of width 10, 1 and 10 share channel 1.
  EXPECT_EQ(texts(wide, "SDA2"),
            (Texts{{"01 -> 02", 1}, {"01 -> 10", 2}, {"10 -> 02", 1}, {"10 -> 01", 1}, {"01 -> 01", 1}}));
  EXPECT_EQ(texts(wide, "SDZ2"), Texts{});
  EXPECT_TRUE(wide.filter("SDA2", comb({9, 30, 31, 32, 33, 34}), {TStatKey(10, 0)}));
  EXPECT_EQ(wide.method("SCN1")->title(), "Переходы каналов между 2 тиражами в 1 позиции");
  EXPECT_EQ(wide.method("SC3C2")->title(), "Переходы кол-ва чисел в 2 канале между 3 тиражами");

  StatsFixture plain(archive(), config(7, ""));
  EXPECT_GE(plain.registry.indexOfCode("SS2C1"), 0);
  EXPECT_LT(plain.registry.indexOfCode("SS2C2"), 0);
}

// Transitions of numbers within their channels (width 7): 1 of draw 11 was followed by 2 of its
// channel, 10 of draw 12 by nothing in 8..14, 1 of draw 14 by 1.
TEST(TransitionMethods, NumbersWithinChannels) {
  StatsFixture f(archive(), config());
  EXPECT_EQ(texts(f, "SDA2"), (Texts{{"01 -> 02", 1}, {"10 -> 00", 1}, {"01 -> 01", 1}}));
  EXPECT_EQ(texts(f, "SDG2"), (Texts{{"01 -> 02", 1}, {"01 -> 01", 1}}));
  EXPECT_EQ(texts(f, "SDZ2"), (Texts{{"10 -> 00", 1}}));
  EXPECT_EQ(texts(f, "SDC2"), (Texts{{"1 -> 1", 2}, {"10 -> 0", 1}}));

  // (x, 0) and every counting value stand for the whole channel of x; (x, y) for y itself; only
  // numbers of the latest draw count as x.
  struct Case {
    const char* code;
    std::vector<int> candidate;
    TStatKey selected;
    bool passes;
  } cases[] = {
      {"SDA2", {8, 30, 31, 32, 33, 34}, TStatKey(10, 0), true},
      {"SDA2", {1, 2, 3, 4, 5, 6}, TStatKey(10, 0), false},
      {"SDZ2", {14, 30, 31, 32, 33, 34}, TStatKey(10, 0), true},
      {"SDA2", {2, 30, 31, 32, 33, 34}, TStatKey(1, 2), true},
      {"SDG2", {3, 4, 5, 6, 7, 15}, TStatKey(1, 2), false},
      {"SDA2", {5, 30, 31, 32, 33, 34}, TStatKey(5, 0), false},  // 5 is not in the latest draw
      {"SDC2", {3, 15, 16, 17, 18, 19}, TStatKey(1, 1), true},
      {"SDC2", {3, 15, 16, 17, 18, 19}, TStatKey(1, 0), true},
      {"SDC2", {8, 9, 15, 16, 17, 18}, TStatKey(1, 1), false},
  };
  for (const auto& c : cases) {
    TCombData candidate{};
    for (std::size_t i = 0; i < c.candidate.size(); ++i)
      candidate.Values[i] = static_cast<std::uint8_t>(c.candidate[i]);
    EXPECT_EQ(f.filter(c.code, candidate, {c.selected}), c.passes) << c.code << " " << c.candidate.front();
  }
}

// A draw without a draw number does not exist: it starts no transition.
TEST(TransitionMethods, DrawsWithoutNumberStartNothing) {
  TDrawsArray draws = archive();
  draws[1].Number = 0;  // draw 11
  StatsFixture f(std::move(draws), config());
  EXPECT_EQ(texts(f, "SDP2"), (Texts{{"10 -> 2", 1}}));  // 1 -> 2 came after the draw without number
  EXPECT_EQ(texts(f, "SDP3"), Texts{});
  EXPECT_EQ(texts(f, "SDA2"), (Texts{{"10 -> 00", 1}, {"01 -> 01", 1}}));
}
