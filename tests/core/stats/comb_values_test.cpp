/*
 * Checks the statistic methods that turn a draw into tuples of 2 to 4 of its numbers, taken from
 * adjacent positions, from every choice of positions in position order, or from one fixed start
 * position. StatsFixture holds a small archive and the registry. drawTexts and textCounts give one
 * draw's tuples, stretch accumulates them over the newest draws, and filter asks whether a
 * candidate combination holds any selected tuple. Tuples follow drawn order unless the sorted flag
 * is passed. These methods have no domain, no norm and no value lists.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using T = std::vector<std::string>;


// Sums the counts of every text, so a test can check how many tuples a draw yields even where
// texts repeat; KNM4 on six distinct numbers gives 15.
int totalCount(const std::map<std::string, int>& counts) {
  int total = 0;
  for (const auto& [text, count] : counts) total += count;
  return total;
}
}  // namespace

TEST(CombinationValueMethods, TuplesOfOneDraw) {
  StatsFixture f({draw(1, {4, 9, 15, 27, 38, 44}), draw(2, {40, 3, 12, 7, 25, 33})});
  // Index 0 is the first draw given to the fixture. Adjacent positions give five pairs, four
  // triples and three quadruples, each in drawn order.
  EXPECT_EQ(f.drawTexts("KNS2", 0), (T{"4:9", "9:15", "15:27", "27:38", "38:44"}));
  EXPECT_EQ(f.drawTexts("KNS3", 0), (T{"4:9:15", "9:15:27", "15:27:38", "27:38:44"}));
  EXPECT_EQ(f.drawTexts("KNS4", 0), (T{"4:9:15:27", "9:15:27:38", "15:27:38:44"}));
  // The last digit is the one-based start position: KNP21 takes positions 1-2 (4:9), KNP25
  // positions 5-6 (38:44), KNP33 positions 3-5 and KNP43 positions 3-6.
  EXPECT_EQ(f.drawTexts("KNP21", 0), T{"4:9"});
  EXPECT_EQ(f.drawTexts("KNP25", 0), T{"38:44"});
  EXPECT_EQ(f.drawTexts("KNP33", 0), T{"15:27:38"});
  EXPECT_EQ(f.drawTexts("KNP43", 0), T{"15:27:38:44"});

  // Every choice of positions, in position order: 15 pairs, 20 triples, 15 quadruples.
  const T mix2 = f.drawTexts("KNM2", 0);
  // Pairs run in lexicographic order of positions, so (1,2)..(1,6) fill indexes 0 to 4 and index 5
  // is positions (2,3), which is 9:15.
  ASSERT_EQ(mix2.size(), 15u);
  EXPECT_EQ(mix2.front(), "4:9");
  EXPECT_EQ(mix2[5], "9:15");
  EXPECT_EQ(mix2.back(), "38:44");
  const T mix3 = f.drawTexts("KNM3", 0);
  ASSERT_EQ(mix3.size(), 20u);
  EXPECT_EQ(mix3.front(), "4:9:15");
  EXPECT_EQ(mix3.back(), "27:38:44");
  const T mix4 = f.drawTexts("KNM4", 0);
  ASSERT_EQ(mix4.size(), 15u);
  // Index 1 of the quadruples is positions 1, 2, 3 and 5, which hold 4:9:15:38.
  EXPECT_EQ(mix4[1], "4:9:15:38");
  EXPECT_EQ(mix4.back(), "15:27:38:44");

  // Drawn order gives tuples no candidate has; the sorted-order option gives ascending ones.
  EXPECT_EQ(f.drawTexts("KNP21", 1), T{"40:3"});
  // Sorted, the second draw reads 3 7 12 25 33 40, so its first pair is 3:7 where drawn order
  // gives 40:3.
  EXPECT_EQ(f.drawTexts("KNP21", 1, true), T{"3:7"});
  // 40 is drawn first and 33 last, so the pair of positions 1 and 6 reads 40:33; sorting turns it
  // into 33:40.
  EXPECT_EQ(f.textCounts("KNM2", 1).count("40:33"), 1u);
  EXPECT_EQ(f.textCounts("KNM2", 1, true).count("33:40"), 1u);
  EXPECT_EQ(totalCount(f.textCounts("KNM4", 1, true)), 15);
}

TEST(CombinationValueMethods, OnlyOccurringTuplesAreCountedWithGaps) {
  StatsFixture f({draw(10, {1, 2, 3, 4, 5, 6}), draw(13, {1, 2, 30, 31, 32, 33}), draw(14, {7, 8, 9, 10, 11, 12})});
  // Draw numbers 10, 13 and 14 leave gaps in the numbering, while the three draws sit next to each
  // other in the archive.
  const TStatDrawArray seq = f.stretch("KNS2", 3);
  EXPECT_EQ(seq.size(), 14u);  // 5 + 5 + 5 with 1:2 twice, no domain
  // 1:2 occurs in draws 10 and 13. The count is 2 and the last draw is the newer 13. The depth 2
  // counts archive draws back from the newest, where draw 14 is depth 1. The gap 3 is 13 minus 10
  // in draw numbers.
  const auto& pair = seq[static_cast<std::size_t>(seq.find(TStatKey(1, 2)))];
  EXPECT_EQ(pair.Count, 2);
  EXPECT_EQ(pair.LastDraw, 13);
  EXPECT_EQ(pair.Depth, 2);
  EXPECT_EQ(pair.GapMin, 3);
  // 15 quadruples per draw times three draws; draws 10 and 13 share only 1 and 2, so nothing
  // merges.
  EXPECT_EQ(f.stretch("KNM4", 3).size(), 45u);  // no quadruple of one draw in another
  // Each of the two newest draws yields one pair from positions 2-3, 2:30 and 8:9, and the two
  // differ.
  EXPECT_EQ(f.stretch("KNP22", 2).size(), 2u);

  // A combination has no values: the methods have no norm.
  for (const char* code : {"KNM2", "KNS3", "KNP41"}) {
    auto m = f.method(code);
    TStatDrawArray list;
    m->combinationValues(comb({1, 2, 3, 4, 5, 6}), list);
    EXPECT_TRUE(list.empty()) << code;
    EXPECT_FALSE(m->statClass().hasNorm()) << code;
  }
}

TEST(CombinationValueMethods, FilterTests) {
  StatsFixture f({draw(1, {4, 9, 15, 27, 38, 44})});
  // The candidate reads 3 7 12 25 33 40. A selected key must match a tuple in that position order,
  // so 40:3 and 12:7 fail although both numbers are present.
  const TCombData c = comb({3, 7, 12, 25, 33, 40});
  struct Case {
    const char* code;
    TStatKey selected;
    bool expected;
  } cases[] = {
      {"KNM2", TStatKey(3, 40), true},           {"KNM2", TStatKey(40, 3), false},
      {"KNM2", TStatKey(7, 33), true},           {"KNM2", TStatKey(7, 34), false},
      {"KNM3", TStatKey(3, 25, 40), true},       {"KNM3", TStatKey(3, 25, 41), false},
      {"KNM4", TStatKey(3, 7, 33, 40), true},    {"KNM4", TStatKey(3, 7, 33, 0), false},
      {"KNS2", TStatKey(12, 25), true},          {"KNS2", TStatKey(3, 12), false},
      {"KNS3", TStatKey(25, 33, 40), true},      {"KNS3", TStatKey(3, 12, 25), false},
      {"KNS4", TStatKey(7, 12, 25, 33), true},   {"KNS4", TStatKey(3, 7, 12, 33), false},
      {"KNP21", TStatKey(3, 7), true},           {"KNP22", TStatKey(3, 7), false},
      {"KNP25", TStatKey(33, 40), true},         {"KNP24", TStatKey(33, 40), false},
      {"KNP32", TStatKey(7, 12, 25), true},      {"KNP31", TStatKey(7, 12, 25), false},
      {"KNP34", TStatKey(25, 33, 40), true},     {"KNP33", TStatKey(25, 33, 40), false},
      {"KNP43", TStatKey(12, 25, 33, 40), true}, {"KNP42", TStatKey(12, 25, 33, 40), false},
      {"KNP41", TStatKey(3, 7, 12, 25), true},   {"KNP41", TStatKey(3, 7, 12, 26), false},
      {"KNS3", TStatKey(3, 7, 25), false},       {"KNM2", TStatKey(12, 7), false},
  };
  // KNP22 starts at position 2, whose pair is 7:12, so 3:7 fails there. KNS2 needs adjacent
  // positions, so 3:12 fails.
  for (const auto& k : cases) EXPECT_EQ(f.filter(k.code, c, {k.selected}), k.expected) << k.code;
  // One matching key is enough: 33:40 passes although 1:2 does not.
  EXPECT_TRUE(f.filter("KNS2", c, {TStatKey(1, 2), TStatKey(33, 40)}));
  // The first component of one value and the second of another make no selected tuple.
  EXPECT_FALSE(f.filter("KNM2", c, {TStatKey(3, 11), TStatKey(9, 40)}));
  EXPECT_FALSE(f.filter("KNS2", c, {TStatKey(3, 11), TStatKey(9, 7)}));
  // An empty selection passes no candidate.
  EXPECT_FALSE(f.filter("KNM2", c, {}));
}

TEST(CombinationValueMethods, EntriesTextsAndValueLists) {
  StatsFixture f;
  const TStatList& r = f.registry;
  const int first = r.indexOfCode("KNM2");
  ASSERT_GE(first, 0);
  // The combination-value entries form one block directly after PRC-2, in the order listed below.
  EXPECT_EQ(r.code(static_cast<std::size_t>(first - 1)), "PRC-2");
  const T codes = {"KNM2",  "KNM3",  "KNM4",  "KNS2",  "KNS3",  "KNS4",  "KNP21", "KNP22", "KNP23",
                   "KNP24", "KNP25", "KNP31", "KNP32", "KNP33", "KNP34", "KNP41", "KNP42", "KNP43"};
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(r.code(static_cast<std::size_t>(first) + i), codes[i]);
  // A pair can start at positions 1 to 5 and a quadruple at 1 to 3, so KNP26 and KNP44 are not
  // registered.
  EXPECT_EQ(r.indexOfCode("KNP26"), -1);
  EXPECT_EQ(r.indexOfCode("KNP44"), -1);
  EXPECT_EQ(r.indexOfCode("KNO2"), -1);
  EXPECT_EQ(r.title(static_cast<std::size_t>(first)), "Сочетания из 2 чисел по всем числам тиража");
  EXPECT_EQ(r.title(static_cast<std::size_t>(r.indexOfCode("KNS4"))), "Сочетания из 4 соседних чисел тиража");
  EXPECT_EQ(r.title(static_cast<std::size_t>(r.indexOfCode("KNP23"))),
            "Сочетания из 2-х чисел тиража начиная с 3 позиции");
  EXPECT_EQ(r.displayTitle(static_cast<std::size_t>(r.indexOfCode("KNP42")), true),
            "{ num } Сочетания из 4-х чисел тиража начиная с 2 позиции [ S ]");

  TStatDrawItem v;
  v.Key = TStatKey(7, 19, 33, 41);
  // valueText prints only as many key components as the method's tuple size: two, three or four of
  // 7 19 33 41.
  EXPECT_EQ(f.method("KNM2")->valueText(v), "7:19");
  EXPECT_EQ(f.method("KNS3")->valueText(v), "7:19:33");
  EXPECT_EQ(f.method("KNP41")->valueText(v), "7:19:33:41");
  EXPECT_EQ(f.method("KNM2")->parseValue("7"), 0);  // no value lists
}
