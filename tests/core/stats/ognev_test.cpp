/*
 * Tests the characteristic-number (Ognev) statistics. The pure ognevNumber function is checked
 * under its three rules, together with the multiples listed for a number. The HCO1 and HCO2
 * methods are checked as per-draw values, and HCO3 as a stretch of candidate numbers counted when
 * the draw after them holds them. The last test enumerates every combination by its gaps and
 * compares the totals with the prefetched norms for HCO1 and HCO2.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "combs/prefetch.h"
#include "stats/families/ognev.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using V = std::vector<int>;
using T = std::vector<std::string>;

// Registry position of a method code; the cast assumes the code is registered, since a missing
// code gives -1.
std::size_t entry(StatsFixture& f, const std::string& code) { return static_cast<std::size_t>(f.registry.indexOfCode(code)); }

// Collects, in the order forEachOgnevMultiple yields them, the numbers it lists for a factor.
V multiples(int f) {
  V r;
  forEachOgnevMultiple(f, [&](int v) { r.push_back(v); });
  return r;
}

// The list of a stretch ending at archive index `last`.
TStatDrawArray stretchTo(StatsFixture& f, const std::string& code, int last, int length, bool sorted = false) {
  auto m = f.method(code);
  TStatDrawArray list;
  stretchStatistics(*m, last, length, sorted, list);
  return list;
}

T texts(StatsFixture& f, const std::string& code, const TStatDrawArray& list) {
  auto m = f.method(code);
  T r;
  for (const auto& item : list) r.push_back(m->valueText(item));
  return r;
}

V counts(const TStatDrawArray& list) {
  V r;
  for (const auto& item : list) r.push_back(item.Count);
  return r;
}
}  // namespace

// The trailing comments show the rows of repeated differences; the three rules part only when the
// last two values differ by 0 or 1, where the sum rule adds them (5 + 5 = 10, 12 + 13 = 25).
TEST(OgnevNumber, RepeatedDifferencesUnderEachRule) {
  struct Case {
    std::array<std::uint8_t, 6> six;
    int plain, withSum, dynamic;
    bool pair;
  } cases[] = {
      {{3, 10, 17, 25, 33, 48}, 6, 6, 6, false},     // 7 7 8 8 15; 0 1 0 7; 1 1 7; 0 6
      {{48, 3, 10, 17, 25, 33}, 37, 37, 37, false},  // the same numbers in drawn order
      {{1, 2, 3, 4, 10, 11}, 0, 10, 10, false},      // ends in 5, 5
      {{1, 2, 3, 5, 21, 23}, 1, 25, 25, true},       // ends in 12, 13
      {{5, 10, 20, 26, 30, 33}, 0, 2, 2, false},     // ends in 1, 1
      {{1, 2, 3, 4, 5, 6}, 0, 0, 0, false},          // ends in 0, 0
  };
  for (const auto& c : cases) {
    // The first two cases are the same numbers, so differences are taken in the given order:
    // sorted gives 6, drawn order gives 37.
    EXPECT_EQ(ognevNumber(c.six.data(), OgnevRule::DifferenceOnly).value, c.plain) << int(c.six[0]);
    EXPECT_EQ(ognevNumber(c.six.data(), OgnevRule::SumOnZeroOrOne).value, c.withSum) << int(c.six[0]);
    const OgnevNumber d = ognevNumber(c.six.data(), OgnevRule::Dynamic);
    EXPECT_EQ(d.value, c.dynamic) << int(c.six[0]);
    // Only the 12, 13 ending sets pairWithOne; the 1, 1 ending differs by 0 and does not.
    EXPECT_EQ(d.pairWithOne, c.pair) << int(c.six[0]);
  }

  // The lists are descending and leave out the factor itself, and the expected bounds are pinned
  // case by case rather than following one limit.
  EXPECT_EQ(multiples(4), (V{48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8}));
  EXPECT_EQ(multiples(2), (V{8, 6, 4}));
  EXPECT_EQ(multiples(3), (V{27, 24, 21, 18, 15, 12, 9, 6}));
  EXPECT_EQ(multiples(7), (V{49, 42, 35, 28, 21, 14}));
  EXPECT_EQ(multiples(10), (V{40, 30, 20}));
  EXPECT_EQ(multiples(24), (V{48}));
  // Factors such as 25 and 37 have no other multiple up to 49, and 0, 1, 60 and 96 give nothing
  // either.
  for (int f : {0, 1, 25, 37, 60, 96}) EXPECT_TRUE(multiples(f).empty()) << f;
}

TEST(OgnevMethods, CharacteristicNumberOfDrawsAndCandidates) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 10, 11}), draw(2, {48, 3, 10, 17, 25, 33}), draw(3, {1, 2, 3, 5, 21, 23})});
  EXPECT_EQ(f.drawValues("HCO1", 0), V{0});
  EXPECT_EQ(f.drawValues("HCO2", 0), V{10});
  EXPECT_EQ(f.drawValues("HCO1", 1), V{37});
  // Sorted, draw 2 is the first row 3, 10, 17, 25, 33, 48 and gives 6 instead of 37.
  EXPECT_EQ(f.drawValues("HCO1", 1, true), V{6});
  EXPECT_EQ(f.drawValues("HCO1", 2), V{1});
  EXPECT_EQ(f.drawTexts("HCO2", 2), T{"25"});
  // HCO1 has no domain, so the three draws give three distinct keys: 0, 37 and 1.
  EXPECT_EQ(f.stretch("HCO1", 3).size(), 3u);  // no domain

  auto m = f.method("HCO2");
  auto& graph = dynamic_cast<TCustomGraphStat&>(*m);
  EXPECT_EQ(graph.drawMeasure(1, false), 37);
  EXPECT_EQ(graph.drawMeasure(1, true), 6);
  EXPECT_EQ(graph.drawMeasure(0, false), 10);
  // HCO2 accepts a typed value list, unlike HCO3 below.
  EXPECT_EQ(m->parseValue("25"), 25);  // value lists are accepted

  const TCombData zero = comb({1, 2, 3, 4, 10, 11});
  TStatDrawArray list;
  // The candidate ends in 5, 5, so under HCO2 it yields 10, while under HCO1 it yields 0.
  m->combinationValues(zero, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Key, TStatKey(10));
  EXPECT_TRUE(f.filter("HCO1", zero, {TStatKey(0)}));
  EXPECT_FALSE(f.filter("HCO1", zero, {TStatKey(10)}));
  // One matching key among several selected ones is enough to pass.
  EXPECT_TRUE(f.filter("HCO2", zero, {TStatKey(10), TStatKey(3)}));
  EXPECT_FALSE(f.filter("HCO2", zero, {TStatKey(0)}));
  EXPECT_TRUE(f.filter("HCO1", comb({3, 10, 17, 25, 33, 48}), {TStatKey(6)}));

  const TStatList& r = f.registry;
  EXPECT_EQ(r.displayTitle(entry(f, "HCO1"), true), "{ ogn } Число Огнева 1 (только разность) [ SNG ]");
  EXPECT_EQ(r.displayTitle(entry(f, "HCO2"), true), "{ ogn } Число Огнева 2 (разность + сложение, если {0,1}) [ SNG ]");
  EXPECT_EQ(r.displayTitle(entry(f, "HCO3"), true), "{ ogn } Числа Огнева 3 (динамический, только фильтр) [ SD ]");
  // The three rules are registered as consecutive entries.
  EXPECT_EQ(entry(f, "HCO2"), entry(f, "HCO1") + 1);
  EXPECT_EQ(entry(f, "HCO3"), entry(f, "HCO1") + 2);
}

// The dynamic method: numbers to play after the latest draw of the stretch, counted when they came.
TEST(OgnevMethods, DynamicNumbersCountWhenTheNextDrawHasThem) {
  StatsFixture f({draw(4, {48, 3, 10, 17, 25, 33}), draw(5, {1, 2, 3, 4, 10, 11}), draw(6, {20, 40, 41, 42, 43, 44}),
                  draw(7, {1, 2, 3, 5, 21, 23})});
  // Moved back to draw 5 (ending in 5, 5): 10 and its multiples; draw 6 brought 40 and 20.
  const TStatDrawArray back = stretchTo(f, "HCO3", 1, 2);
  // Candidates come from the draws of the stretch and are counted against the draw after them,
  // here draw 6, which lies outside the stretch.
  EXPECT_EQ(texts(f, "HCO3", back), (T{"10", "40", "30", "20"}));  // draw 4 yields nothing
  EXPECT_EQ(counts(back), (V{0, 1, 0, 1}));
  // LastDraw is 5 although 40 arrived in draw 6.
  EXPECT_EQ(back[1].LastDraw, 5);
  EXPECT_EQ(back[1].Depth, 1);
  EXPECT_EQ(back[1].GapMin, 0);

  // Up to the last draw (ending in 12, 13): the pair 25 (1), and nothing has come yet.
  const TStatDrawArray now = f.stretch("HCO3", 4);
  ASSERT_EQ(now.size(), 1u);
  // The pair flag travels in the key's second field, and valueText shows it as "(1)".
  EXPECT_EQ(now[0].Key, TStatKey(25, 1, 0, 2));
  EXPECT_EQ(texts(f, "HCO3", now), T{"25 (1)"});
  // No draw follows the newest one, so nothing can be counted yet.
  EXPECT_EQ(now[0].Count, 0);

  // The order of the numbers matters: 37 drawn, 6 and its multiples sorted.
  EXPECT_EQ(texts(f, "HCO3", stretchTo(f, "HCO3", 0, 1)), T{"37"});
  // Sorted, draw 4 gives 6, which is listed first, followed by its multiples; draw 5 holds none of
  // them, so every count is 0.
  EXPECT_EQ(texts(f, "HCO3", stretchTo(f, "HCO3", 0, 1, true)), (T{"6", "48", "42", "36", "30", "24", "18", "12"}));
  EXPECT_EQ(counts(stretchTo(f, "HCO3", 0, 1, true)), (V{0, 0, 0, 0, 0, 0, 0, 0}));

  // An arithmetic run ends in 0, 0: the value 0, which no draw holds.
  StatsFixture run({draw(1, {1, 2, 3, 4, 5, 6})});
  const TStatDrawArray zero = run.stretch("HCO3", 1);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].Key, TStatKey(0));
  EXPECT_EQ(zero[0].Count, 0);

  const TCombData c = comb({5, 10, 25, 30, 35, 49});
  // The filter uses the newest draw's candidates: 30 is a multiple of 10 and in the candidate,
  // while the 10-based list does not include 20 or 40 here.
  EXPECT_TRUE(f.filter("HCO3", c, {TStatKey(30)}));
  EXPECT_FALSE(f.filter("HCO3", c, {TStatKey(40), TStatKey(20)}));
  // With the pair key selected, the candidate passes because it holds 25.
  EXPECT_TRUE(f.filter("HCO3", c, {TStatKey(25, 1, 0, 2)}));  // the pair stands for its number
  // An empty selection never passes.
  EXPECT_FALSE(f.filter("HCO3", c, {}));

  auto m = f.method("HCO3");
  TStatDrawArray list;
  m->combinationValues(c, list);
  // HCO3 works only as a filter and yields nothing for a combination.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(m->parseValue("25"), 0);  // no value lists
  TStatDrawItem nine;
  nine.Key = TStatKey(9, 1, 0, 2);
  EXPECT_EQ(m->valueText(nine), "9 (1)");
}

// The norms over all combinations: the characteristic number depends only on the five gaps of a
// candidate, and gaps summing to s fit 49 - s times.
TEST(OgnevMethods, PrefetchNormsMatchTheGapCount) {
  std::map<int, std::int64_t> plain, withSum;
  std::uint8_t six[6];
  six[0] = 1;
  // With the first number fixed at 1, each gap is at least 1 and the bounds keep the largest
  // number at most 49.
  for (int g1 = 1; g1 <= 44; ++g1)
    for (int g2 = 1; g1 + g2 <= 45; ++g2)
      for (int g3 = 1; g1 + g2 + g3 <= 46; ++g3)
        for (int g4 = 1; g1 + g2 + g3 + g4 <= 47; ++g4)
          for (int g5 = 1; g1 + g2 + g3 + g4 + g5 <= 48; ++g5) {
            const int gaps[5] = {g1, g2, g3, g4, g5};
            for (int i = 0; i < 5; ++i) six[i + 1] = static_cast<std::uint8_t>(six[i] + gaps[i]);
            // six[5] - 1 is the span s of the gaps, so the same gaps fit 49 - s times; for
            // example, gaps summing to 48 fit once.
            const int fits = kHighestNumber - (six[5] - 1);
            plain[ognevNumber(six, OgnevRule::DifferenceOnly).value] += fits;
            withSum[ognevNumber(six, OgnevRule::SumOnZeroOrOne).value] += fits;
          }

  StatsFixture f;
  for (const auto& [code, expected] : {std::pair{"HCO1", &plain}, std::pair{"HCO2", &withSum}}) {
    const PrefetchData data = computePrefetch(f.registry, entry(f, code));
    // Records come in ascending key order like std::map, so both sides are walked together.
    ASSERT_EQ(data.records.size(), expected->size()) << code;
    std::int64_t total = 0;
    auto e = expected->begin();
    for (const auto& r : data.records) {
      EXPECT_EQ(r.key, TStatKey(static_cast<std::uint16_t>(e->first))) << code;
      EXPECT_EQ(r.count, e->second) << code << " " << e->first;
      total += r.count;
      ++e;
    }
    // Every combination has exactly one characteristic number, so the norms add up to the total
    // count.
    EXPECT_EQ(total, kTotalCombinations) << code;
  }
}
