/*
 * Checks the channel statistics, which split 1..49 into runs of channelSize numbers. They cover
 * the channel of each drawn number, how many numbers fall in each channel, how many channels are
 * used, per-channel counts, and channel tuples over neighbouring or any positions. Each test
 * builds a StatsFixture over a few draws and a config that sets only the width. It then compares
 * drawn values, value texts, domains from stretch and filter decisions on candidate combinations.
 * The position-tuple tables and the group tally are tested on their own, and prefetch counts over
 * all combinations are checked against hand counts for width 7.
 */
#include <gtest/gtest.h>

#include <map>

#include "combs/prefetch.h"
#include "stats/families/group_tally.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using V = std::vector<int>;
using T = std::vector<std::string>;

TConfigData widthOf(int w) {
  TConfigData c;
  c.channelSize = w;
  return c;
}


int totalCount(StatsFixture& f, const std::string& code, int index) {
  int n = 0;
  for (const auto& [text, count] : f.textCounts(code, index)) n += count;
  return n;
}

std::size_t entry(StatsFixture& f, const std::string& code) { return static_cast<std::size_t>(f.registry.indexOfCode(code)); }

// 3, 5, 12, 20, 21, 40 in drawn order: channels 1, 1, 2, 3, 3, 6 with the width 7.
StatsFixture sample(int width = 7) {
  // The second draw repeats the first in another order, and the third reaches channel 7.
  return StatsFixture({draw(1, {3, 5, 12, 20, 21, 40}), draw(2, {40, 3, 12, 5, 21, 20}), draw(3, {7, 8, 49, 1, 2, 43})},
                      widthOf(width));
}
}  // namespace

TEST(ChannelMethods, ChannelsAndLabels) {
  StatsFixture f = sample();
  // With width 7 the channel is (n - 1) / 7 + 1, so 12 gives 2 and 40 gives 6; the third draw's
  // channels come back ascending.
  EXPECT_EQ(f.drawValues("CHAN", 0), (V{1, 1, 2, 3, 3, 6}));
  EXPECT_EQ(f.drawValues("CHAN", 2), (V{1, 1, 1, 2, 7, 7}));  // 7 | 8 .. 49 | 43
  const TStatDrawArray domain = f.stretch("CHAN", 0);
  auto m = f.method("CHAN");
  T labels;
  for (const auto& item : domain) labels.push_back(m->valueText(item));
  // Channel k is labelled with its bounds (k - 1) * w + 1 and k * w.
  EXPECT_EQ(labels, (T{"01 [1-7]", "02 [8-14]", "03 [15-21]", "04 [22-28]", "05 [29-35]", "06 [36-42]", "07 [43-49]"}));
  EXPECT_EQ(m->parseValue("03 [15-21]"), 3);
  EXPECT_EQ(m->parseValue("12"), 12);

  // Width 10 needs ceil(49 / 10) = 5 channels.
  StatsFixture wide = sample(10);
  const TStatDrawArray five = wide.stretch("CHAN", 0);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(wide.method("CHAN")->valueText(five[4]), "05 [41-50]");  // the bound is not clipped
}

TEST(ChannelMethods, NumbersPerChannel) {
  StatsFixture f = sample();
  EXPECT_EQ(f.textCounts("CHNV", 0), (std::map<std::string, int>{{"01 [1-7] x 2", 1},
                                                                  {"02 [8-14] x 1", 1},
                                                                  {"03 [15-21] x 2", 1},
                                                                  {"04 [22-28] x 0", 1},
                                                                  {"05 [29-35] x 0", 1},
                                                                  {"06 [36-42] x 1", 1},
                                                                  {"07 [43-49] x 0", 1}}));
  EXPECT_EQ(f.stretch("CHNV", 0).size(), 7u * 7u);  // every channel with 0..6 numbers
  EXPECT_EQ(f.method("CHNV")->parseValue("2"), 0);  // no value lists
  // Draw 1 uses channels 1, 2, 3 and 6, four in all, and the domain runs 1..6.
  EXPECT_EQ(f.drawValues("CHNC", 0), V{4});
  EXPECT_EQ(f.stretch("CHNC", 0).size(), 6u);

  // Selecting a zero count tests that a channel is empty.
  const TStatKey channel2Empty(2, 0);
  EXPECT_TRUE(f.filter("CHNV", comb({1, 2, 15, 22, 29, 36}), {channel2Empty}));
  EXPECT_FALSE(f.filter("CHNV", comb({1, 8, 15, 22, 29, 36}), {channel2Empty}));
  // Any one selected key is enough: channel 7 holds no number here, but channel 2 holds 8 and 9.
  EXPECT_TRUE(f.filter("CHNV", comb({1, 8, 9, 22, 29, 36}), {TStatKey(7, 3), TStatKey(2, 2)}));
}

TEST(ChannelMethods, OneChannelWhenTheWidthCoversAll) {
  StatsFixture f = sample(49);
  EXPECT_EQ(f.drawValues("CHAN", 0), (V{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(f.textCounts("CHNV", 0), (std::map<std::string, int>{{"01 [1-49] x 6", 1}}));
  EXPECT_EQ(f.drawValues("CHNC", 2), V{1});
  // Per-channel methods exist only up to the number of channels.
  EXPECT_EQ(f.registry.indexOfCode("CHN2"), -1);
  EXPECT_GE(f.registry.indexOfCode("CHN1"), 0);
}

TEST(ChannelMethods, PerChannelCountsFollowTheWidth) {
  StatsFixture wide = sample(10);
  EXPECT_GE(wide.registry.indexOfCode("CHN5"), 0);
  EXPECT_EQ(wide.registry.indexOfCode("CHN6"), -1);
  StatsFixture f = sample();
  EXPECT_GE(f.registry.indexOfCode("CHN7"), 0);
  EXPECT_EQ(f.registry.indexOfCode("CHN8"), -1);
  EXPECT_EQ(f.registry.title(entry(f, "CHN3")), "Количество чисел в 3 канале");
  EXPECT_EQ(f.drawValues("CHN3", 0), V{2});
  EXPECT_EQ(f.drawValues("CHN4", 0), V{0});
  const TStatDrawArray list = f.stretch("CHN4", 1);
  ASSERT_EQ(list.size(), 8u);  // 1..7 listed beforehand, 0 once it occurred
  // Zero is placed after the prelisted values, not sorted in front of them.
  EXPECT_EQ(list[7].Key.k[0], 0);
  EXPECT_EQ(list[7].Count, 1);

  // Channel 3 holds 15, 16 and 17, and channel 2 holds none.
  const TCombData c = comb({15, 16, 17, 22, 29, 36});
  EXPECT_TRUE(f.filter("CHN3", c, {TStatKey(3)}));
  EXPECT_FALSE(f.filter("CHN3", c, {TStatKey(2)}));
  EXPECT_TRUE(f.filter("CHN2", c, {TStatKey(0)}));
  auto m = f.method("CHN3");
  EXPECT_EQ(dynamic_cast<TCustomGraphStat&>(*m).drawMeasure(0, false), 2);
}

TEST(ChannelMethods, ChannelTuplesFollowPositions) {
  StatsFixture f = sample();
  // Channels 1, 1, 2, 3, 3, 6 give five neighbour pairs, four triples and three quadruples. The
  // mixed tuples count C(6, 2) = 15, C(6, 3) = 20 and C(6, 4) = 15.
  EXPECT_EQ(f.textCounts("KCS2", 0), (std::map<std::string, int>{{"1:1", 1}, {"1:2", 1}, {"2:3", 1}, {"3:3", 1}, {"3:6", 1}}));
  EXPECT_EQ(totalCount(f, "KCS3", 0), 4);
  EXPECT_EQ(totalCount(f, "KCS4", 0), 3);
  EXPECT_EQ(totalCount(f, "KCM2", 0), 15);
  EXPECT_EQ(totalCount(f, "KCM3", 0), 20);
  EXPECT_EQ(totalCount(f, "KCM4", 0), 15);
  EXPECT_EQ(f.textCounts("KCM2", 0)["1:3"], 4);  // two numbers in channel 1 times two in channel 3
  EXPECT_EQ(f.textCounts("KCM4", 0)["1:1:3:3"], 1);
  EXPECT_EQ(f.textCounts("KCS4", 0)["2:3:3:6"], 1);

  // Drawn as 40, 3, ...: the pair 6:1, which an ascending candidate never forms.
  EXPECT_EQ(f.textCounts("KCM2", 1)["6:1"], 2);  // 40 before 3 and before 5
  EXPECT_EQ(f.textCounts("KCM2", 1, true)["6:1"], 0);
  const TCombData c = comb({3, 5, 12, 20, 21, 40});
  EXPECT_FALSE(f.filter("KCM2", c, {TStatKey(6, 1)}));
  EXPECT_TRUE(f.filter("KCM2", c, {TStatKey(1, 6)}));
  EXPECT_FALSE(f.filter("KCS2", c, {TStatKey(1, 6)}));  // not neighbours
  // The first key fails, and the second matches the positions of 12, 20 and 21.
  EXPECT_TRUE(f.filter("KCS3", c, {TStatKey(9, 9, 9), TStatKey(2, 3, 3)}));
  EXPECT_FALSE(f.filter("KCS3", c, {TStatKey(2, 3)}));  // all components must match
  // Channels 1, 2, 3 and 6 come from positions 0, 2, 3 and 5, which are not consecutive.
  EXPECT_TRUE(f.filter("KCM4", c, {TStatKey(1, 2, 3, 6)}));
  EXPECT_FALSE(f.filter("KCS4", c, {TStatKey(1, 2, 3, 6)}));

  TStatDrawArray none;
  f.method("KCM2")->combinationValues(c, none);
  EXPECT_TRUE(none.empty());  // no combination values, no domain
  EXPECT_EQ(f.stretch("KCS2", 0).size(), 0u);
  EXPECT_EQ(f.method("KCM2")->parseValue("1"), 0);
}

TEST(ChannelMethods, FilterOnChannelsAndCount) {
  StatsFixture f = sample();
  const TCombData c = comb({3, 5, 12, 20, 21, 40});  // channels 1, 2, 3, 6
  struct Case {
    const char* code;
    std::vector<TStatKey> selected;
    bool expected;
  } cases[] = {
      {"CHAN", {TStatKey(6)}, true},           {"CHAN", {TStatKey(4), TStatKey(7)}, false},
      {"CHNV", {TStatKey(1, 2)}, true},        {"CHNV", {TStatKey(1, 1)}, false},
      {"CHNC", {TStatKey(4)}, true},           {"CHNC", {TStatKey(3), TStatKey(5)}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(f.filter(k.code, c, k.selected), k.expected) << k.code;
}

TEST(GroupTally, TuplesOfPositions) {
  const PositionTuples& mix3 = positionTuples(TupleKind::Mix, 3);
  // Three of six positions give C(6, 3) = 20 tuples, from 0,1,2 to 3,4,5, with the unused fourth
  // slot left 0. Runs of four consecutive positions number three, the last being 2..5.
  ASSERT_EQ(mix3.count, 20);
  EXPECT_EQ(mix3.at[0], (std::array<std::uint8_t, 4>{0, 1, 2, 0}));
  EXPECT_EQ(mix3.at[19], (std::array<std::uint8_t, 4>{3, 4, 5, 0}));
  EXPECT_EQ(positionTuples(TupleKind::Mix, 2).count, 15);
  EXPECT_EQ(positionTuples(TupleKind::Mix, 4).count, 15);
  const PositionTuples& seq4 = positionTuples(TupleKind::Seq, 4);
  ASSERT_EQ(seq4.count, 3);
  EXPECT_EQ(seq4.at[2], (std::array<std::uint8_t, 4>{2, 3, 4, 5}));

  // A number outside 1..49 belongs to no group.
  const GroupMap map = GroupMap::of([](int n) { return (n + 6) / 7; });
  const std::uint8_t six[6] = {0, 1, 7, 8, 200, 49};
  EXPECT_EQ(distinctGroups(map, six), 3);
  EXPECT_EQ(GroupTally(map, six)[1], 2);
  EXPECT_EQ(GroupTally(map, six)[0], 2);
}

// With the width 7 the channel counts of all combinations can be counted by hand.
TEST(ChannelMethods, PrefetchNorms) {
  StatsFixture f;
  // The CHNC prefetch holds one record per channel count 1..6, and together they cover every
  // combination.
  const PrefetchData count = computePrefetch(f.registry, entry(f, "CHNC"));
  ASSERT_EQ(count.records.size(), 6u);
  std::int64_t total = 0;
  for (const auto& r : count.records) total += r.count;
  EXPECT_EQ(total, kTotalCombinations);
  // One channel: pick which of the seven, then six of its seven numbers, 7 * 7.
  EXPECT_EQ(count.records[0].count, 7u * 7u);         // six of the seven numbers of one channel
  // Six channels: pick the one left out in 7 ways, then one of seven numbers in each of the six,
  // 7^6 = 117,649.
  EXPECT_EQ(count.records[5].count, 7u * 117'649u);   // six channels of seven, one number each

  const PrefetchData perChannel = computePrefetch(f.registry, entry(f, "CHNV"));
  ASSERT_EQ(perChannel.records.size(), 7u * 7u);
  for (const auto& r : perChannel.records) {
    // C(7, m) * C(42, 6 - m) combinations hold m numbers in a given channel.
    static const std::uint32_t expected[7] = {5'245'786, 5'954'676, 2'350'530, 401'800, 30'135, 882, 7};
    EXPECT_EQ(r.count, expected[r.key.k[1]]) << r.key.k[0] << " x " << r.key.k[1];
  }
}
