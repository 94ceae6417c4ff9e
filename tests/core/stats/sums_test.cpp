/*
 * Tests the sum and difference statistics methods against small draw archives built through
 * StatsFixture. These cover plain sums (all, even, prime, and pairs summing to a third number),
 * sum ranges, sum changes after draws summing like the newest, and differences between
 * neighbouring numbers in drawn or sorted order. Each test reads draw values, listed domains,
 * value texts and filter answers and checks them against hand-traced numbers. The S2T3 and
 * prefetch tests recount by brute force. Helpers build draws of given sums and flatten a method's
 * combination values into keys.
 */
#include <gtest/gtest.h>

#include <map>

#include "combs/generation.h"
#include "combs/prefetch.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using V = std::vector<int>;
using T = std::vector<std::string>;


// Expands each listed value Count times, so a value seen twice appears twice; the order follows
// the method's list.
std::vector<TStatKey> combinationKeys(StatsFixture& f, const std::string& code, const TCombData& c) {
  auto m = f.method(code);
  TStatDrawArray list;
  m->combinationValues(c, list);
  std::vector<TStatKey> keys;
  for (const auto& item : list)
    for (int k = 0; k < item.Count; ++k) keys.push_back(item.Key);
  return keys;
}

// The chart measure of the draw at index, in drawn (unsorted) order.
int measure(StatsFixture& f, const std::string& code, int index) {
  auto m = f.method(code);
  return dynamic_cast<TCustomGraphStat&>(*m).drawMeasure(index, false);
}

// A negative value is stored as its value modulo 2^32 in the low 32 bits, so the signed keys of
// change and trend methods can be selected.
TStatKey signedKey(std::int32_t v) { return TStatKey::fromLow32(static_cast<std::uint32_t>(v)); }

// Six numbers summing to the given totals, so the sum-change methods have a history to follow.
TDrawData drawSumming(int number, int sum) {
  // Each case's six numbers add up to the case value, e.g. 35+10+20+25+27+33 = 150. Any other sum
  // throws, so only these four sums can be requested.
  switch (sum) {
    case 150: return draw(number, {35, 10, 20, 25, 27, 33});
    case 163: return draw(number, {10, 20, 25, 30, 35, 43});
    case 100: return draw(number, {5, 10, 15, 20, 22, 28});
    case 140: return draw(number, {10, 20, 25, 27, 28, 30});
  }
  throw std::logic_error("no draw for that sum");
}

// Sums 150, 163, 100, 150, 140, 150: the newest draw sums to 150; draws 1 and 4 followed a 150.
StatsFixture history() {
  // Indices 0..5 are draws 1..6. Draw 1 has only the all-zero draw before it, which the SUMC and
  // SUMV expectations rely on.
  return StatsFixture({drawSumming(1, 150), drawSumming(2, 163), drawSumming(3, 100), drawSumming(4, 150),
                       drawSumming(5, 140), drawSumming(6, 150)});
}

// A missing code would give a negative index that wraps when cast, so callers pass registered
// codes only.
std::size_t entry(StatsFixture& f, const std::string& code) { return static_cast<std::size_t>(f.registry.indexOfCode(code)); }
}  // namespace

TEST(SumMethods, PlainSumsAndTheirDomain) {
  // These draws sum to 21, 97 and 36.
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6}), draw(2, {7, 3, 49, 1, 22, 15}), draw(3, {1, 3, 5, 7, 9, 11})});
  const TStatDrawArray sums = f.stretch("SUMS", 1);
  ASSERT_EQ(sums.size(), 259u);  // 21..279, listed even when they never occurred
  EXPECT_EQ(sums[0].Key.k[0], 21);
  EXPECT_EQ(sums[258].Key.k[0], 279);
  EXPECT_EQ(f.drawValues("SUMS", 0), V{21});
  // Draw 2's only even number is 22.
  EXPECT_EQ(f.drawValues("SUME", 1), V{22});
  EXPECT_EQ(f.drawValues("SUMP", 1), V{11});  // 7 + 3 + 1: the number 1 is in the prime set
  EXPECT_EQ(f.drawValues("SUME", 2), V{0});   // no even number
  EXPECT_EQ(f.drawValues("S2T3", 0), V{6});   // 1+2=3, 1+3=4, 1+4=5, 2+3=5, 1+5=6, 2+4=6
  // SUME and S2T3 list only values that occurred, so there is one per draw here.
  EXPECT_TRUE(f.stretch("SUME", 3).size() == 3 && f.stretch("S2T3", 3).size() == 3);  // no domains
  // 97 = 7+3+49+1+22+15.
  EXPECT_EQ(measure(f, "SUMS", 1), 97);
  EXPECT_EQ(measure(f, "S2T3", 1), 1);  // 7 + 15 = 22
}

TEST(SumMethods, Sum2To3MatchesTheTriplesCountedOneByOne) {
  StatsFixture f;
  auto m = f.method("S2T3");
  auto& graph = dynamic_cast<TCustomGraphStat&>(*m);
  int mismatches = 0;
  // By brute force, each pair j<k whose sum equals another number at i counts as one triple. The
  // method's measure must match on every combination visited.
  forEachCombination(2, 2, [&](const TCombData& c) {
    int triples = 0;
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j)
        for (int k = j + 1; k < 6; ++k)
          triples += (i != j && i != k && c.Values[j] + c.Values[k] == c.Values[i]) ? 1 : 0;
    mismatches += graph.combinationMeasure(c.Values, 0, false) != triples ? 1 : 0;
  });
  EXPECT_EQ(mismatches, 0);
}

// The filter pass keeps a count per first five numbers: in list order, with repeated and damaged
// numbers on the way, it answers as the count of the six does.
TEST(SumMethods, Sum2To3FilterPassMatchesTheCountOfEachCombination) {
  StatsFixture f;
  auto m = f.method("S2T3");
  auto& graph = dynamic_cast<TCustomGraphStat&>(*m);
  std::vector<TCombData> combs;
  forEachCombination(1, 3, [&](const TCombData& c) {
    // Keeps the set small: only combinations whose largest number is at most 24.
    if (c.Values[5] <= 24) combs.push_back(c);
  });
  // Repeated numbers, a 0, a 65 and a leading 0 are placed between ordinary combinations. A count
  // carried over from a neighbour would then show up as a mismatch.
  const std::vector<TCombData> odd = {comb({1, 2, 3, 3, 4, 5}), comb({1, 2, 3, 4, 5, 5}), comb({1, 2, 3, 4, 5, 0}),
                                      comb({1, 2, 3, 4, 5, 65}), comb({0, 2, 3, 4, 5, 7}), comb({1, 2, 3, 4, 5, 6})};
  combs.insert(combs.begin() + static_cast<std::ptrdiff_t>(combs.size() / 2), odd.begin(), odd.end());
  std::vector<std::uint8_t> marks(combs.size());
  // For each value 0..6, the pass must keep exactly the combinations whose one-by-one measure
  // equals it, and at least one of them.
  for (int value = 0; value <= 6; ++value) {
    m->filterTests(combs.data(), combs.size(), marks.data(), SelectedValues({TStatKey(value)}), 0, false, 0);
    std::size_t mismatches = 0, kept = 0;
    for (std::size_t i = 0; i < combs.size(); ++i) {
      mismatches += (marks[i] != 0) != (graph.combinationMeasure(combs[i].Values, 0, false) == value) ? 1 : 0;
      kept += marks[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0u) << value;
    EXPECT_GT(kept, 0u) << value;
  }
}

TEST(SumMethods, SumRangesTextsAndFilter) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  EXPECT_EQ(f.registry.title(entry(f, "SUM1")), "Сумма тиража: диапазон 1 (1/3)");
  EXPECT_EQ(f.registry.title(entry(f, "SUM2")), "Сумма тиража: диапазон 2 (1/2)");
  EXPECT_EQ(f.registry.title(entry(f, "SUM3")), "Сумма тиража: диапазон 3 (2/3)");

  // SUM2 lists both outcomes even for one draw: 0 for a sum outside its range and 1 for a sum
  // inside.
  const TStatDrawArray list = f.stretch("SUM2", 1);
  auto m = f.method("SUM2");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(m->valueText(list[0]), "Остальные");  // 0 first, then 1
  EXPECT_EQ(m->valueText(list[1]), "110-190");
  EXPECT_EQ(list[0].Count, 1);  // the sum 21 is outside
  EXPECT_EQ(m->parseValue("110-190"), 0);  // no value lists

  // Sums 200 and 150 fall outside and inside SUM2's 110-190.
  const TCombData sum200 = comb({20, 30, 35, 36, 39, 40});
  const TCombData sum150 = comb({10, 20, 25, 27, 33, 35});
  const TStatKey in(1), out(0);
  EXPECT_FALSE(f.filter("SUM2", sum200, {in}));
  EXPECT_FALSE(f.filter("SUM2", sum200, {in, out}));
  EXPECT_TRUE(f.filter("SUM2", sum200, {out}));
  EXPECT_TRUE(f.filter("SUM2", sum150, {out, in}));
  EXPECT_FALSE(f.filter("SUM2", sum150, {out}));
  // An empty selection keeps nothing.
  EXPECT_FALSE(f.filter("SUM2", sum150, {}));
  EXPECT_TRUE(f.filter("SUM1", sum200, {in}));  // bounds are inclusive
}

TEST(SumMethods, ExactChangeAfterDrawsLikeTheNewest) {
  StatsFixture f = history();
  auto m = f.method("SUMC");
  // Draws 2 and 5 followed a draw summing 150, like the newest; their changes are +13 (150 to 163)
  // and -10 (150 to 140).
  const TStatDrawArray list = f.stretch("SUMC", 6);
  ASSERT_EQ(list.size(), 2u);  // only draws 2 and 5 followed a 150; draw 1 follows the all-zero draw
  EXPECT_EQ(m->valueText(list[0]), "+13 : 150 + 13 = 163");
  EXPECT_EQ(m->valueText(list[1]), "- 10 : 150 - 10 = 140");
  // LastDraw is the number of the draw where +13 was last seen.
  EXPECT_EQ(list[0].LastDraw, 2);
  EXPECT_EQ(list[0].Depth, 5);

  TStatDrawItem small;
  // k[0] is the previous sum and k[2] the following one; the change, 5, is padded to two digits.
  small.Key = TStatKey(120, 0, 125, 0);
  EXPECT_EQ(m->valueText(small), "+05 : 120 + 05 = 125");

  // 163 passes as 150 + 13; 164 does not.
  EXPECT_TRUE(f.filter("SUMC", comb({10, 20, 25, 30, 35, 43}), {list[0].Key}));
  EXPECT_FALSE(f.filter("SUMC", comb({10, 20, 25, 30, 35, 44}), {list[0].Key}));
  // Draw 2 gives 163 - 150.
  EXPECT_EQ(measure(f, "SUMC", 1), 13);
  EXPECT_EQ(measure(f, "SUMC", 0), 150);  // against the all-zero draw before the first
}

TEST(SumMethods, ChangeWithinOneSumStep) {
  StatsFixture f = history();
  auto m = f.method("SUMV");
  // Changes are taken after each previous sum within 125..175: 150 to 163 is +13, 163 to 100 is
  // -63, 150 to 140 is -10, and 140 to 150 is +10.
  const TStatDrawArray list = f.stretch("SUMV", 6);
  T texts;
  for (const auto& item : list) texts.push_back(m->valueText(item));
  // Previous sums 150, 163, 150, 140 lie in 125..175; 100 and the zero sum do not.
  EXPECT_EQ(texts, (T{"+13", "- 63", "- 10", "+10"}));
  EXPECT_TRUE(f.filter("SUMV", comb({10, 20, 25, 27, 33, 45}), {signedKey(10)}));   // 160 = 150 + 10
  EXPECT_TRUE(f.filter("SUMV", comb({5, 10, 15, 18, 20, 22}), {signedKey(-60)}));   // 90 = 150 - 60
  EXPECT_FALSE(f.filter("SUMV", comb({10, 20, 25, 27, 33, 35}), {signedKey(13)}));  // change 0
}

TEST(SumMethods, TrendListsEveryDirection) {
  StatsFixture f = history();
  auto m = f.method("SUMT");
  // After a 150, draw 2 went up and draw 5 went down. '=' is still listed with count 0, and a
  // default fixture also lists all three directions.
  const TStatDrawArray list = f.stretch("SUMT", 6);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(m->valueText(list[0]), "=");
  EXPECT_EQ(m->valueText(list[1]), "+");
  EXPECT_EQ(m->valueText(list[2]), "-");
  EXPECT_EQ(list[0].Count, 0);
  EXPECT_EQ(list[1].Count, 1);
  EXPECT_EQ(list[2].Count, 1);
  EXPECT_EQ(StatsFixture().stretch("SUMT", 10).size(), 3u);

  // 151 is up from 150, so 1 passes while -1 and 0 do not; 150 itself gives 0.
  EXPECT_TRUE(f.filter("SUMT", comb({10, 20, 25, 27, 33, 36}), {signedKey(1)}));
  EXPECT_FALSE(f.filter("SUMT", comb({10, 20, 25, 27, 33, 36}), {signedKey(-1), signedKey(0)}));
  EXPECT_TRUE(f.filter("SUMT", comb({10, 20, 25, 27, 33, 35}), {signedKey(0)}));
  // Draw 5 (140 after 150) gives -1; draw 2 (163 after 150) gives 1.
  EXPECT_EQ(measure(f, "SUMT", 4), -1);
  EXPECT_EQ(measure(f, "SUMT", 1), 1);
}

TEST(DifferenceMethods, DrawnOrderDifferences) {
  StatsFixture f({draw(1, {10, 20, 30, 40, 45, 49}), draw(2, {30, 10, 49, 1, 2, 3})});
  // Differences between neighbours in drawn order are 10 10 10 5 4. The largest is 10 and the
  // spread is 49 - 10 = 39.
  EXPECT_EQ(f.drawValues("DIFA", 0), (V{10, 10, 10, 5, 4}));
  EXPECT_EQ(f.drawValues("DIFM", 0), V{10});
  EXPECT_EQ(f.drawValues("DIFD", 0), V{39});
  EXPECT_EQ(f.textCounts("DIFO", 0), (std::map<std::string, int>{{"10 x 3", 1}, {"5 x 1", 1}, {"4 x 1", 1}}));
  // These DIFK values match the largest count of equal differences: three 10s here, two 1s in the
  // sorted second draw, and a pair of 1s and of 10s in the combination test.
  EXPECT_EQ(f.drawValues("DIFK", 0), V{3});
  // KDS2, KDS3 and KDS4 count windows of 2, 3 and 4 consecutive differences.
  EXPECT_EQ(f.textCounts("KDS2", 0), (std::map<std::string, int>{{"10:10", 2}, {"10:5", 1}, {"5:4", 1}}));
  EXPECT_EQ(f.textCounts("KDS3", 0), (std::map<std::string, int>{{"10:10:10", 1}, {"10:10:5", 1}, {"10:5:4", 1}}));
  EXPECT_EQ(f.textCounts("KDS4", 0), (std::map<std::string, int>{{"10:10:10:5", 1}, {"10:10:5:4", 1}}));

  // Drawn order 30, 10, 49, 1, 2, 3 against its ascending order 1, 2, 3, 10, 30, 49.
  EXPECT_EQ(f.drawValues("DIFA", 1), (V{20, 39, 48, 1, 1}));
  EXPECT_EQ(f.drawValues("DIFA", 1, true), (V{1, 1, 7, 20, 19}));
  EXPECT_EQ(f.drawValues("DIFM", 1), V{48});
  EXPECT_EQ(f.drawValues("DIFD", 1), V{48});  // position-free
  EXPECT_EQ(f.drawValues("DIFK", 1, true), V{2});
}

TEST(DifferenceMethods, FirstValueOfADrawTracksGaps) {
  // The same draw twice: DIFA's first difference and KDS's first window are added with gaps,
  // the others without, so only they get a period.
  StatsFixture f({draw(10, {10, 20, 30, 40, 45, 49}), draw(13, {10, 20, 30, 40, 45, 49})});
  // Draws 10 and 13 are identical. Key 10 gets GapMax 3, which is 13 - 10, while key 4 gets none
  // despite its count of 2.
  const TStatDrawArray difa = f.stretch("DIFA", 2);
  const int ten = difa.find(TStatKey(10)), four = difa.find(TStatKey(4));
  EXPECT_EQ(difa[static_cast<std::size_t>(ten)].GapMax, 3);
  EXPECT_EQ(difa[static_cast<std::size_t>(four)].GapMax, 0);
  EXPECT_EQ(difa[static_cast<std::size_t>(four)].Count, 2);
  const TStatDrawArray kds = f.stretch("KDS2", 2);
  EXPECT_EQ(kds[static_cast<std::size_t>(kds.find(TStatKey(10, 10)))].GapMax, 3);
  EXPECT_EQ(kds[static_cast<std::size_t>(kds.find(TStatKey(5, 4)))].GapMax, 0);
  // DIFK's domain lists five values in full.
  EXPECT_EQ(f.stretch("DIFA", 2).size(), 48u);  // the domain 1..48
  EXPECT_EQ(f.stretch("DIFK", 2).size(), 5u);
  EXPECT_TRUE(f.stretch("DIFO", 2).size() == 3 && f.stretch("KDS3", 2).size() == 3);  // no domains
}

TEST(SumAndDifferenceMethods, CombinationValuesAndFilters) {
  StatsFixture f;
  const TCombData c = comb({1, 2, 3, 10, 20, 30});  // differences 1, 1, 7, 10, 10
  // Sum 66; evens 2+10+20+30 = 62; primes 1+2+3 = 6.
  EXPECT_EQ(combinationKeys(f, "SUMS", c), std::vector<TStatKey>{TStatKey(66)});
  EXPECT_EQ(combinationKeys(f, "SUME", c), std::vector<TStatKey>{TStatKey(62)});
  EXPECT_EQ(combinationKeys(f, "SUMP", c), std::vector<TStatKey>{TStatKey(6)});
  EXPECT_EQ(combinationKeys(f, "S2T3", c), std::vector<TStatKey>{TStatKey(2)});  // 1+2=3, 10+20=30
  EXPECT_EQ(combinationKeys(f, "DIFA", c).size(), 5u);
  // DIFO keys are (difference, count).
  EXPECT_EQ(combinationKeys(f, "DIFO", c), (std::vector<TStatKey>{TStatKey(1, 2), TStatKey(7, 1), TStatKey(10, 2)}));
  EXPECT_EQ(combinationKeys(f, "DIFK", c), std::vector<TStatKey>{TStatKey(2)});
  EXPECT_EQ(combinationKeys(f, "DIFM", c), std::vector<TStatKey>{TStatKey(10)});
  // The spread is 30 - 1.
  EXPECT_EQ(combinationKeys(f, "DIFD", c), std::vector<TStatKey>{TStatKey(29)});
  EXPECT_TRUE(combinationKeys(f, "KDS2", c).empty());  // tuples have no combination values

  // Each code is tested with one value the combination has and one it lacks. KDS keys follow the
  // order of the differences 1, 1, 7, 10, 10, so (7,10) passes and (10,7) fails.
  struct Case {
    const char* code;
    TStatKey selected;
    bool expected;
  } cases[] = {
      {"SUMS", TStatKey(66), true},       {"SUMS", TStatKey(67), false},
      {"SUME", TStatKey(62), true},       {"SUME", TStatKey(60), false},
      {"SUMP", TStatKey(6), true},        {"SUMP", TStatKey(7), false},
      {"S2T3", TStatKey(2), true},        {"S2T3", TStatKey(3), false},
      {"DIFA", TStatKey(7), true},        {"DIFA", TStatKey(8), false},
      {"DIFM", TStatKey(10), true},       {"DIFM", TStatKey(7), false},
      {"DIFD", TStatKey(29), true},       {"DIFD", TStatKey(30), false},
      {"DIFO", TStatKey(10, 2), true},    {"DIFO", TStatKey(10, 1), false},
      {"DIFK", TStatKey(2), true},        {"DIFK", TStatKey(1), false},
      {"KDS2", TStatKey(7, 10), true},    {"KDS2", TStatKey(10, 7), false},
      {"KDS3", TStatKey(1, 7, 10), true}, {"KDS3", TStatKey(1, 1, 10), false},
      {"KDS4", TStatKey(1, 7, 10, 10), true}, {"KDS4", TStatKey(1, 1, 7, 7), false},
  };
  for (const auto& k : cases) EXPECT_EQ(f.filter(k.code, c, {k.selected}), k.expected) << k.code;
}

TEST(SumAndDifferenceMethods, TypedValuesFollowTheValueLists) {
  StatsFixture f;
  EXPECT_EQ(f.method("SUMS")->parseValue("150"), 150);
  EXPECT_EQ(f.method("DIFA")->parseValue("7"), 7);
  // Methods with composite keys parse typed text to 0.
  EXPECT_EQ(f.method("DIFO")->parseValue("7"), 0);
  EXPECT_EQ(f.method("KDS2")->parseValue("7"), 0);
  EXPECT_EQ(f.method("SUMC")->parseValue("7"), 0);
}

// The norms over all combinations, checked by counting.
TEST(SumAndDifferenceMethods, PrefetchNorms) {
  StatsFixture f;
  // Sums range over 21..279, with one record each.
  const PrefetchData sums = computePrefetch(f.registry, entry(f, "SUMS"));
  ASSERT_EQ(sums.records.size(), 259u);
  std::int64_t total = 0;
  for (const auto& r : sums.records) total += r.count;
  EXPECT_EQ(total, kTotalCombinations);
  EXPECT_EQ(sums.records.front().count, 1u);  // 1..6
  EXPECT_EQ(sums.records.back().count, 1u);   // 44..49
  for (std::size_t i = 0; i < sums.records.size(); ++i)  // n -> 50 - n mirrors the sum s to 300 - s
    EXPECT_EQ(sums.records[i].count, sums.records[sums.records.size() - 1 - i].count);

  // The spread d = max - min: C(d - 1, 4) choices inside for each of the 49 - d places.
  const PrefetchData spread = computePrefetch(f.registry, entry(f, "DIFD"));
  // A spread of 5 is the least possible (five steps of 1) and 48 the most (1 to 49).
  ASSERT_EQ(spread.records.size(), 44u);  // 5..48
  for (const auto& r : spread.records) {
    const std::int64_t d = r.key.k[0];
    const std::int64_t inside = (d - 1) * (d - 2) * (d - 3) * (d - 4) / 24;
    // For d = 5, C(4,4) = 1 inside choice times 44 places gives 44 combinations.
    EXPECT_EQ(r.count, inside * (49 - d)) << d;
  }
}
