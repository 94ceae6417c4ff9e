/*
 * Tests the number-based statistic methods through StatsFixture over a tiny archive. They cover
 * the values each method yields for a draw, in drawn order or sorted, and which keys make up the
 * domain of a stretch. They also check that a sorted candidate combination yields the same keys,
 * that a selected key passes or fails it in the filter, how typed text is read back as a key, and
 * the graph measure of a draw.
 */
#include <gtest/gtest.h>

#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
// One draw numbered 1 with 49 out of place in the third position and 33 as the extra number; most
// cases below trace through this draw.
StatsFixture sample() { return StatsFixture({draw(1, {7, 3, 49, 1, 22, 15}, 33)}); }
using V = std::vector<int>;
using T = std::vector<std::string>;
}  // namespace

TEST(NumberMethods, DrawValuesOfOneDraw) {
  StatsFixture f = sample();
  // Lists group equal values, so compare the multiset of yielded values.
  EXPECT_EQ(f.drawValues("NUMS", 0), (V{7, 3, 49, 1, 22, 15}));
  // DIGS splits each number into its decimal digits in drawn order, so 49 gives 4, 9 and 22 gives
  // 2, 2.
  EXPECT_EQ(f.drawValues("DIGS", 0), (V{7, 3, 4, 9, 1, 1, 2, 2, 5}));
  EXPECT_EQ(f.drawTexts("EVEN", 0), T{"1:5"});
  EXPECT_EQ(f.drawTexts("SMAL", 0), T{"5:1"});
  EXPECT_EQ(f.drawTexts("PRIM", 0), T{"3:3"});
  // Each odd number is a set bit, read first to last: odd ×4, even (22), odd is 111101 = 61,
  // matching the EVNV filter key below.
  EXPECT_EQ(f.drawTexts("EVNV", 0), T{"ннннЧн (061)"});
  // Only 49 is large, in the third place, giving 001000 = 8; sorted, it moves to the end and gives
  // 000001 = 1.
  EXPECT_EQ(f.drawTexts("SMLV", 0), T{"112111 (008)"});
  // 7, 3 and 1 are counted prime and 49, 22 and 15 are not, giving 110100 = 52; sorted order 1, 3,
  // 7, 15, 22, 49 gives 111000 = 56.
  EXPECT_EQ(f.drawTexts("PRMV", 0), T{"ППСПСС (052)"});
  EXPECT_EQ(f.drawTexts("SMLV", 0, true), T{"111112 (001)"});
  EXPECT_EQ(f.drawTexts("PRMV", 0, true), T{"ПППССС (056)"});
  EXPECT_EQ(f.drawValues("POS3", 0), V{49});
  EXPECT_EQ(f.drawValues("POS3", 0, true), V{7});
  EXPECT_EQ(f.drawValues("POE1", 0), V{33});
}

TEST(NumberMethods, DomainsAndZeroCounts) {
  StatsFixture f({draw(1, {1, 3, 5, 7, 9, 11})});
  const TStatDrawArray even = f.stretch("EVEN", 10);
  // All six numbers are odd, so no draw has 1..6 even numbers, and the observed 0 comes after the
  // domain with its count of 1.
  ASSERT_EQ(even.size(), 7u);  // 1..6 from the domain, then 0 as it occurred
  EXPECT_EQ(even[6].Key.k[0], 0);
  EXPECT_EQ(even[6].Count, 1);
  EXPECT_EQ(f.stretch("SMLV", 10).size(), 1u);  // no domain: only what occurred
  // EVNV has a full domain of all 2^6 parity patterns even though only one occurred.
  EXPECT_EQ(f.stretch("EVNV", 10).size(), 64u);
  EXPECT_EQ(f.stretch("DIGS", 10).size(), 5u);  // digits 1, 3, 5, 7, 9 (11 gives 1 twice)
}

TEST(NumberMethods, CombinationValues) {
  StatsFixture f;
  auto m = f.method("PRMV");
  TStatDrawArray list;
  // A candidate is always sorted, so PRMV gives 56 here and never the drawn-order 52.
  m->combinationValues(comb({1, 3, 7, 15, 22, 49}), list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Key.low32(), 56u);
  EXPECT_EQ(list[0].Count, 1);
  auto pos = f.method("POS6");
  TStatDrawArray p;
  pos->combinationValues(comb({1, 3, 7, 15, 22, 49}), p);
  EXPECT_EQ(p[0].Key.k[0], 49);
  auto ext = f.method("POE1");
  TStatDrawArray e;
  ext->combinationValues(comb({1, 3, 7, 15, 22, 49}), e);
  // A combination has no extra number, so POE1 yields nothing for it; this is also why POE1 33
  // fails in the filter table.
  EXPECT_TRUE(e.empty());
}

TEST(NumberMethods, FilterTests) {
  StatsFixture f = sample();
  const TCombData c = comb({1, 3, 7, 15, 22, 49});
  struct Case {
    const char* code;
    TStatKey selected;
    bool expected;
  } cases[] = {
      {"NUMS", TStatKey(22), true},  {"NUMS", TStatKey(23), false},
      {"DIGS", TStatKey(4), true},   {"DIGS", TStatKey(8), false},
      {"EVEN", TStatKey(1), true},   {"EVEN", TStatKey(2), false},
      {"SMAL", TStatKey(5), true},   {"PRIM", TStatKey(3), true},
      {"PRIM", TStatKey(4), false},  {"EVNV", TStatKey::fromLow32(0b111101), true},
      {"PRMV", TStatKey(56), true},  {"PRMV", TStatKey(52), false},
      {"SMLV", TStatKey(1), true},   {"POS2", TStatKey(3), true},
      {"POS2", TStatKey(7), false},  {"POE1", TStatKey(33), false},
  };
  // Each case runs the filter with one selected key against the sorted candidate; DIGS 8 fails
  // because no number has the digit 8, PRIM 4 fails with three primes.
  for (const auto& k : cases) EXPECT_EQ(f.filter(k.code, c, {k.selected}), k.expected) << k.code;
}

TEST(NumberMethods, TypedValuesAndPrimeEdges) {
  StatsFixture f;
  // Only the leading count of an "even:odd" text is taken, so "4:2" and a bare "4" read the same.
  EXPECT_EQ(f.method("EVEN")->typedValue("4:2"), 4);
  EXPECT_EQ(f.method("EVEN")->typedValue("4"), 4);
  // Here н stands for a set bit and Ч for a clear one: 101010 = 42; "нЧ" fills 10 then zeros,
  // 100000 = 32.
  EXPECT_EQ(f.method("EVNV")->typedValue("нЧнЧнЧ"), 42);
  EXPECT_EQ(f.method("EVNV")->typedValue("нЧ"), 32);  // missing letters are clear bits
  EXPECT_EQ(f.method("NUMS")->typedValue("x"), 0);
  EXPECT_EQ(f.method("NUMS")->parseValue("17"), 17);
  StatsFixture p({draw(1, {1, 49, 4, 6, 8, 10})});
  EXPECT_EQ(p.drawTexts("PRIM", 0), T{"1:5"});  // 1 counts as prime, 49 does not
}

TEST(NumberMethods, GraphMeasures) {
  StatsFixture f = sample();
  auto even = f.method("EVEN");
  auto* g = dynamic_cast<TCustomGraphStat*>(even.get());
  ASSERT_NE(g, nullptr);
  // For EVEN the measure is the even count, one (22); POS1 sorted is the smallest number, 1; POE1
  // measures the extra number itself.
  EXPECT_EQ(g->drawMeasure(0, false), 1);
  auto pos = f.method("POS1");
  EXPECT_EQ(dynamic_cast<TCustomGraphStat*>(pos.get())->drawMeasure(0, true), 1);
  auto ext = f.method("POE1");
  EXPECT_EQ(dynamic_cast<TCustomGraphStat*>(ext.get())->drawMeasure(0, false), 33);
}
