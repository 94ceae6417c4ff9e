/*
 * Checks the repeat and shift statistic methods against counts worked out by hand over a small
 * archive of five draws. Each test builds a StatsFixture and asks it for a stretch of per-value
 * records, a filter verdict for a candidate, texts, or the method itself. The helpers occurred and
 * keys flatten a TStatDrawArray so that a whole expectation fits on one line. Value methods take
 * their domain from the latest draw loaded, while count methods keep their domain with no draws at
 * all.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using Counts = std::map<int, int>;  // k1 -> Count, values that occurred only

// Five draws; the latest (index 4, draw 105) anchors the value methods.
StatsFixture archive() {
  // 3 is in all five draws, so it repeats between each neighbouring pair (101 to 102, 102 to 103,
  // 103 to 104, 104 to 105), which is the count of 4 expected for RPV2.
  return StatsFixture({
      draw(101, {1, 2, 3, 4, 5, 6}),
      draw(102, {2, 3, 10, 11, 12, 49}),
      draw(103, {3, 1, 11, 20, 21, 22}),
      draw(104, {3, 11, 21, 30, 31, 32}),
      draw(105, {3, 12, 22, 31, 40, 41}),
  });
}

// Drops zero-count records and keys the rest by their first key part, so an empty map means
// nothing occurred; a key seen twice keeps the later count.
Counts occurred(const TStatDrawArray& list) {
  Counts r;
  for (const auto& item : list)
    if (item.Count > 0) r[item.Key.k[0]] = item.Count;
  return r;
}

// Keeps every record, zero counts included, in list order, so it shows a method's whole domain and
// its order.
std::vector<int> keys(const TStatDrawArray& list) {
  std::vector<int> r;
  for (const auto& item : list) r.push_back(item.Key.k[0]);
  return r;
}

// Wraps one count in a one-value selection; the cast picks the TStatKey built from a
// std::uint16_t, so counts must lie in 0..65535.
bool filterCount(StatsFixture& f, const char* code, const TCombData& c, int count) {
  return f.filter(code, c, {TStatKey(static_cast<std::uint16_t>(count))});
}
}  // namespace

// Hand-counted over the five draws (E = the draw g back, shifted by d; L = the latest shifted).
TEST(RepeatMethods, StretchCounts) {
  StatsFixture f = archive();
  struct Case {
    const char* code;
    Counts expected;
  } cases[] = {
      // numbers of the latest draw that came back from the draw g places before
      {"RPV2", {{3, 4}, {31, 1}}},
      {"PRV2O1", {{3, 3}, {22, 1}}},
      {"PRV2O2", {{3, 2}, {12, 1}}},
      {"PRV2O3", {{3, 1}}},
      {"PRV+1", {}},
      {"PRV-1", {{2, 1}, {11, 1}, {21, 1}}},
      {"PRV+2", {}},
      {"PRV-2", {{1, 1}}},  // 1 of draw 103 came from 3 of draw 102
      {"RPV3", {{3, 3}}},
      {"PRL2", {{3, 1}, {31, 1}}},
      // counts; the oldest draws have no earlier draw and count 0
      {"RPC2", {{0, 1}, {2, 3}, {3, 1}}},
      {"RPO1", {{0, 2}, {2, 3}}},
      {"PRC2O2", {{0, 3}, {1, 1}, {2, 1}}},
      {"PRC2O3", {{0, 4}, {1, 1}}},
      {"PRC+1", {{0, 1}, {1, 1}, {2, 1}, {3, 2}}},  // 49 of draw 102 shifted to 1 in draw 103
      {"PRC-1", {{0, 1}, {1, 2}, {2, 1}, {3, 1}}},
      {"PRC+2", {{0, 3}, {1, 2}}},
      {"PRC-2", {{0, 3}, {1, 1}, {3, 1}}},
      {"RPC3", {{0, 2}, {1, 2}, {2, 1}}},
      {"PRB2", {{0, 1}, {1, 3}, {2, 1}}},
  };
  for (const auto& k : cases) EXPECT_EQ(occurred(f.stretch(k.code, 5)), k.expected) << k.code;
}

TEST(RepeatMethods, DomainsFollowTheLatestDraw) {
  StatsFixture f = archive();
  // The domain is the latest draw's numbers in drawn order, shifted as the code says: for PRV-1,
  // 3-1 = 2, 12-1 = 11 and so on up to 41-1 = 40.
  EXPECT_EQ(keys(f.stretch("RPV2", 5)), (std::vector<int>{3, 12, 22, 31, 40, 41}));
  EXPECT_EQ(keys(f.stretch("RPV3", 5)), (std::vector<int>{3, 12, 22, 31, 40, 41}));
  EXPECT_EQ(keys(f.stretch("PRV-1", 5)), (std::vector<int>{2, 11, 21, 30, 39, 40}));
  const TStatDrawArray rpc2 = f.stretch("RPC2", 1);
  ASSERT_EQ(rpc2.size(), 6u);  // 1..6; the latest draw repeats 2 numbers
  EXPECT_EQ(rpc2[1].Count, 1);

  const TStatDrawArray rpv2 = f.stretch("RPV2", 5);
  // Record 0 is value 3, last met in draw 105 one place back, with a gap of 1 between occurrences;
  // record 1, value 12, never repeated, so its depth is 0.
  EXPECT_EQ(rpv2[0].LastDraw, 105);
  EXPECT_EQ(rpv2[0].Depth, 1);
  EXPECT_EQ(rpv2[0].GapMin, 1);
  EXPECT_EQ(rpv2[0].GapMax, 1);
  EXPECT_EQ(rpv2[1].Count, 0);
  EXPECT_EQ(rpv2[1].Depth, 0);

  // The example of the shifted values: latest draw 3, 14, 22, 30, 41, 45.
  StatsFixture p({
      draw(201, {14, 1, 2, 5, 7, 9}),
      draw(202, {15, 14, 20, 33, 34, 35}),
      draw(203, {15, 40, 41, 42, 43, 44}),
      draw(204, {16, 23, 24, 25, 26, 27}),
      draw(205, {3, 14, 22, 30, 41, 45}),
  });
  // Shifting the latest draw by one gives 4, 15, 23, 31, 42, 46; 15 follows 14 from 201 to 202 and
  // from 202 to 203, and 203 is three places back counting 205 as one.
  const TStatDrawArray plus1 = p.stretch("PRV+1", 5);
  EXPECT_EQ(keys(plus1), (std::vector<int>{4, 15, 23, 31, 42, 46}));
  EXPECT_EQ(occurred(plus1), (Counts{{15, 2}}));  // 202 and 203 held 15 after 14
  EXPECT_EQ(plus1[1].LastDraw, 203);
  EXPECT_EQ(plus1[1].Depth, 3);

  StatsFixture empty;
  // With no draws the value method has nothing to take a domain from, while the count method still
  // lists six records.
  EXPECT_TRUE(empty.stretch("RPV2", 5).empty());
  EXPECT_EQ(empty.stretch("RPC2", 5).size(), 6u);
}

// The candidate stands for the draw after the latest one (index 5).
TEST(RepeatMethods, FilterTestsAgainstTheLatestDraws) {
  StatsFixture f = archive();
  const TCombData a = comb({3, 12, 13, 14, 15, 16});
  struct Case {
    const char* code;
    TCombData candidate;
    int count;
    bool expected;
  } cases[] = {
      {"RPC2", a, 2, true},                                  // 3, 12 of draw 105
      {"RPC2", a, 1, false},
      {"RPO1", comb({3, 11, 13, 14, 15, 16}), 2, true},      // draw 104
      {"RPO1", a, 2, false},
      {"PRC2O2", comb({1, 3, 11, 20, 21, 22}), 6, true},     // draw 103
      {"PRC2O3", comb({2, 3, 10, 11, 12, 49}), 6, true},     // draw 102
      {"PRC2O3", a, 2, true},                                // 3, 12
      {"PRC+1", a, 1, true},                                 // 13 from 12
      {"PRC+1", a, 2, false},
      {"PRC-1", comb({2, 11, 13, 14, 15, 16}), 2, true},
      {"RPC3", comb({3, 31, 40, 41, 42, 43}), 2, true},      // in 105 and 104: 3, 31
      {"RPC3", a, 1, true},
      {"PRB2", comb({3, 31, 40, 41, 42, 43}), 2, true},      // in 105 not 104: 12, 22, 40, 41
      {"PRB2", a, 2, false},
  };
  // Each case selects one count, so a pass means the candidate's count equals it.
  for (const auto& k : cases)
    EXPECT_EQ(filterCount(f, k.code, k.candidate, k.count), k.expected) << k.code << " " << k.count;

  // For these value codes selecting 3 accepts a, which holds 3, and selecting 31 rejects it,
  // whatever shift or depth the code names.
  for (const char* code : {"RPV2", "RPV3", "PRL2", "PRV2O3", "PRV+2"}) {
    EXPECT_TRUE(f.filter(code, a, {TStatKey(3)})) << code;
    EXPECT_FALSE(f.filter(code, a, {TStatKey(31)})) << code;
  }
}

// Shifts wrap round 1..49: 49 + 1 = 1, 48 + 2 = 1, 1 - 1 = 49, 2 - 2 = 49.
TEST(RepeatMethods, ShiftsWrapRound) {
  // From the single draw 1, 2, 48, 49, 25, 26, PRV+1 maps 49 to 1 and PRV-2 maps 1 to 48 and 2 to
  // 49, as the key lists below show.
  StatsFixture f({draw(1, {1, 2, 48, 49, 25, 26})});
  EXPECT_TRUE(filterCount(f, "PRC+1", comb({1, 5, 6, 7, 8, 9}), 1));
  EXPECT_TRUE(filterCount(f, "PRC+2", comb({1, 5, 6, 7, 8, 9}), 1));
  EXPECT_TRUE(filterCount(f, "PRC-1", comb({5, 6, 7, 8, 9, 49}), 1));
  EXPECT_TRUE(filterCount(f, "PRC-2", comb({5, 6, 7, 8, 9, 49}), 1));
  EXPECT_EQ(keys(f.stretch("PRV+1", 1)), (std::vector<int>{2, 3, 49, 1, 26, 27}));
  EXPECT_EQ(keys(f.stretch("PRV-2", 1)), (std::vector<int>{48, 49, 46, 47, 23, 24}));
  // A draw before the archive holds no numbers, shifted or not.
  EXPECT_TRUE(filterCount(f, "PRC2O2", comb({1, 2, 3, 4, 5, 6}), 0));
  EXPECT_TRUE(filterCount(f, "RPC3", comb({1, 2, 48, 49, 25, 26}), 0));
  EXPECT_TRUE(filterCount(f, "PRB2", comb({1, 2, 48, 49, 25, 26}), 6));
}

TEST(RepeatMethods, FilterReferenceFollowsTheNewestDrawInUse) {
  StatsFixture f = archive();
  auto m = f.method("RPC2");
  const TCombData c = comb({3, 11, 21, 30, 31, 32});  // draw 104
  const SelectedValues six({TStatKey(6)});
  // Loading up to index 4 makes draw 105 the reference: c shares only 3 and 31 with it, so a count
  // of 6 fails; up to index 3 the reference is 104 itself and all six match. The last filterTest
  // argument follows the loaded index.
  m->loadDraws(-1, 4, false);
  EXPECT_FALSE(m->filterTest(c, six, 0, false, 4));
  m->loadDraws(-1, 3, false);
  EXPECT_TRUE(m->filterTest(c, six, 0, false, 3));
}

TEST(RepeatMethods, TextsAndTypedValues) {
  StatsFixture f = archive();
  // Draw 105 repeats 3 and 31 from draw 104, giving the count text 2 and the two value texts.
  EXPECT_EQ(f.drawTexts("RPC2", 4), std::vector<std::string>{"2"});
  EXPECT_EQ(f.drawTexts("RPV2", 4), (std::vector<std::string>{"3", "31"}));
  EXPECT_EQ(f.method("PRC+1")->parseValue("4"), 4);
  EXPECT_EQ(f.method("RPV3")->parseValue("41"), 41);
  EXPECT_EQ(f.method("RPV3")->typedValue("x"), 0);
}
