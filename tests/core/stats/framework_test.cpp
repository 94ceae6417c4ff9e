/*
 * Checks the shared statistics machinery: addValue folding sightings into a TStatDrawArray with
 * count, last draw, depth and gaps; key ordering and lookup; summary; the simple tally;
 * SelectedValues lookups; and stretch and next-occurrence queries over a fixture archive. The
 * longest test checks every registered method, in both orders, to see that the batch
 * nextOccurrences agrees with stepping drawValues forward one draw at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "stats/accumulation.h"
#include "stats/selected_values.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::draw;
using test::StatsFixture;

namespace {
// Builds one sighting of a key: count 1, the draw number as both last and previous sighting, and
// the given depth.
TStatDrawItem occurrence(int drawNumber, int depth, TStatKey key = TStatKey(5)) {
  TStatDrawItem w;
  w.LastDraw = w.PrevSeen = drawNumber;
  w.Depth = depth;
  w.Count = 1;
  w.Key = key;
  return w;
}
}  // namespace

TEST(Accumulation, GapsDepthAndCount) {
  // A value seen in draws 10, 13 and 20 of a stretch 1..25 without gaps in the numbering.
  TStatDrawArray list;
  // Sightings are added oldest first, with depths 16, 13 and 6. Gaps are differences of draw
  // numbers, 13 - 10 = 3 and 20 - 13 = 7, and the depth and last draw are those of draw 20.
  for (int n : {10, 13, 20}) addValue(list, occurrence(n, 25 - n + 1), 1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Count, 3);
  EXPECT_EQ(list[0].LastDraw, 20);
  EXPECT_EQ(list[0].GapMin, 3);
  EXPECT_EQ(list[0].GapMax, 7);
  EXPECT_EQ(list[0].Depth, 6);
}

TEST(Accumulation, DomainValueNeverSeenAndValueYieldedTwice) {
  TStatDrawArray list;
  TStatDrawItem domain;
  domain.Key = TStatKey(7);
  // A domain entry carries no sighting, so its count, depth and last draw stay 0.
  addValue(list, domain, 0);
  addValue(list, occurrence(3, 4, TStatKey(8)), 1);
  // Both sightings have draw number 3, so the gap between them is 0 while the count still rises to
  // 2.
  addValue(list, occurrence(3, 4, TStatKey(8)), 1);  // the same draw yields 8 twice
  EXPECT_EQ(list[0].Count, 0);
  EXPECT_EQ(list[0].Depth, 0);
  EXPECT_EQ(list[0].LastDraw, 0);
  EXPECT_EQ(list[1].Count, 2);
  EXPECT_EQ(list[1].GapMin, 0);
  EXPECT_EQ(list[1].GapMax, 0);
}

TEST(Accumulation, LookupFollowsSortingAndLargeKeys) {
  TStatDrawArray list;
  // The components i % 50, i % 7 and i % 3 give 1050 distinct keys, so each key is added two or
  // three times and its counts merge.
  for (int i = 0; i < 3000; ++i) {
    TStatDrawItem w;
    w.Count = 1;
    w.Key = TStatKey(static_cast<std::uint16_t>(i % 50), static_cast<std::uint16_t>(i % 7), 0,
                     static_cast<std::uint16_t>(i % 3));
    addValue(list, w, 0);
  }
  list.sortByKey();
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(keyLess(list[i - 1].Key, list[i].Key));
  std::int64_t total = 0;
  for (const auto& r : list) {
    EXPECT_EQ(list.find(r.Key), &r - &list[0]);
    total += r.Count;
  }
  // Merging loses no count: the 3000 additions sum back to 3000.
  EXPECT_EQ(total, 3000);
  EXPECT_EQ(list.find(TStatKey(60)), -1);
}

TEST(Accumulation, SummaryAndWeights) {
  TStatDrawArray empty;
  const StatSummary e = summary(empty);
  // An empty list leaves the minimum at its starting value 2147483647, and the maximum and the
  // total at 0.
  EXPECT_EQ(e.minCount, 2147483647);
  EXPECT_EQ(e.maxCount, 0);
  EXPECT_EQ(e.total, 0);

  WeightSettings w;  // defaults: 0, -1, 1
  EXPECT_EQ(weight(w, 12, true, 10, 3, 6, 100), 1);
  w.usePercents = true;
  EXPECT_EQ(weight(w, 12, true, 10, 3, 6, 100), 30);
  w.useAbsValues = true;
  EXPECT_EQ(weight(w, 8, true, 10, 3, 6, 100), 50 - 20);
  WeightSettings noNorms;
  EXPECT_EQ(weight(noNorms, 12, false, 10, 3, 6, 100), 3);
}

TEST(SimpleTally, AddRules) {
  TStatSimpleArray t;
  // Adds to one key accumulate, 2 + 3 = 5, and the 0 and -4 leave it at 5. add(1, 0) still creates
  // an entry for key 1.
  t.add(5, 2);
  t.add(5, 3);
  t.add(5, 0);
  t.add(5, -4);
  t.add(1, 0);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Count, 5);
  t.sort();
  EXPECT_EQ(t[0].Key, 1);
}

TEST(SelectedValues, DirectLookups) {
  const SelectedValues s({TStatKey(3), TStatKey(7, 2), TStatKey(0x1234, 0, 9, 0)});
  EXPECT_TRUE(s.has(3));
  EXPECT_FALSE(s.has(7));
  EXPECT_TRUE(s.has(7, 2));
  // hasComponent counts positions from 1, and the third component of the last key is 9.
  EXPECT_TRUE(s.hasComponent(3, 9));
  EXPECT_FALSE(s.hasComponent(3, 8));
  EXPECT_TRUE(s.hasByte(1, 0x34));
  EXPECT_TRUE(s.hasByte(2, 0x12));
  // Half 1 packs the first two components as low | high << 16, so (7, 2) matches 7 | 2 << 16. Half
  // 2 packs the last two, 9 and 0, into 9.
  EXPECT_TRUE(s.hasHalf(1, 7 | (2u << 16)));
  EXPECT_TRUE(s.hasHalf(2, 9));
  EXPECT_FALSE(s.hasHalf(2, 1));
}

TEST(Stretch, DomainDepthAndShortArchive) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6}), draw(2, {1, 7, 8, 9, 10, 11}), draw(3, {2, 12, 13, 14, 15, 16})});
  const TStatDrawArray list = f.stretch("NUMS", 1000);  // longer than the archive
  ASSERT_EQ(list.size(), 49u);
  // Number 1 is in draws 1 and 2, giving count 2, depth 2 and gap 1. Number 2's newest sighting is
  // draw 3, at depth 1.
  EXPECT_EQ(list[0].Count, 2);   // number 1
  EXPECT_EQ(list[0].Depth, 2);
  EXPECT_EQ(list[0].GapMin, 1);
  EXPECT_EQ(list[1].Depth, 1);   // number 2, in the newest draw
  EXPECT_EQ(list[48].Count, 0);  // 49 never drawn
  EXPECT_EQ(summary(list).total, 18);
  const TStatDrawArray two = f.stretch("NUMS", 2);
  EXPECT_EQ(two[0].Count, 1);
}

TEST(Stretch, NextOccurrence) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6}), draw(2, {1, 7, 8, 9, 10, 11}), draw(3, {2, 12, 13, 14, 15, 16})});
  auto m = f.method("NUMS");
  TStatDrawItem v;
  v.Key = TStatKey(2);
  // The start is an archive index and the result is a draw number. From index 1 (draw 2), number 2
  // next appears in draw 3, and number 1 appears in draw 2 itself.
  EXPECT_EQ(m->nextOccurrence(v, 1, false, 0), 3);
  v.Key = TStatKey(1);
  EXPECT_EQ(m->nextOccurrence(v, 1, false, 0), 2);
  v.Key = TStatKey(49);
  EXPECT_EQ(m->nextOccurrence(v, 0, false, 0), -1);
  v.Key = TStatKey(1);
  EXPECT_EQ(m->nextOccurrence(v, 5, false, 0), -1);  // beyond the archive
}

// The next occurrences of a whole table are found in one pass over the draws (or one walk per
// start for the methods that carry their scratch area); every method must give what walking
// forward from each value's start gives, each draw valued alone.
TEST(Stretch, NextOccurrencesOfEveryMethodEqualTheWalkFromEachStart) {
  TDrawsArray draws;
  std::uint32_t x = 12345;
  for (int n = 1; n <= 80; ++n) {
    std::vector<int> six;
    while (six.size() < 6) {
      x = x * 1103515245u + 12345u;
      const int v = static_cast<int>((x >> 16) % 49) + 1;
      if (std::find(six.begin(), six.end(), v) == six.end()) six.push_back(v);
    }
    // Adding n / 20 skips a draw number at each multiple of 20, so draw numbers and archive
    // indexes drift apart.
    draws.push_back(draw(n + n / 20, {six[0], six[1], six[2], six[3], six[4], six[5]}, six[0] % 10));
  }
  StatsFixture f(draws);
  // Gives the expected answer: it values each draw from the start on by itself, in a fresh list,
  // and returns the draw number of the first draw that holds the key. The scratch area lasts
  // across the whole walk.
  auto walk = [&](TCustomStat& m, const TStatKey& key, int from, bool sorted, int lastIndex) {
    TStatScratch scratch{};
    for (int k = std::max(from, 0); k < static_cast<int>(f.draws.size()); ++k) {
      TStatDrawArray list;
      TLastValueArray last;
      m.drawValues(k, lastIndex, last, scratch, list, sorted);
      if (const int i = list.find(key); i >= 0) return list[static_cast<std::size_t>(i)].LastDraw;
    }
    return -1;
  };
  for (std::size_t e = 0; e < f.registry.count(); ++e) {
    SCOPED_TRACE(f.registry.code(e));
    for (const bool sorted : {false, true}) {
      const int lastIndex = 50;
      auto m = f.registry.createObject(e);
      TStatDrawArray list;
      stretchStatistics(*m, lastIndex, 30, sorted, list);
      std::vector<OccurrenceQuery> queries;
      for (std::size_t i = 0; i < list.size(); ++i)
        queries.push_back({list[i].Key, lastIndex - list[i].Depth + 2 - static_cast<int>(i % 3)});
      queries.push_back({TStatKey(1), 200});  // beyond the archive
      const std::vector<int> next = m->nextOccurrences(queries, sorted, lastIndex);
      ASSERT_EQ(next.size(), queries.size());
      for (std::size_t q = 0; q < queries.size(); ++q)
        EXPECT_EQ(next[q], walk(*m, queries[q].key, queries[q].from, sorted, lastIndex)) << q;
    }
  }
}

TEST(Stretch, DrawIndexOutsideTheArchiveIsEmpty) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  auto m = f.method("NUMS");
  // An index before the archive, or any index into an empty archive, leaves the current draw
  // zeroed.
  m->loadDraws(-1, 5, false);
  EXPECT_EQ(m->CurDraw.Number, 0);
  EXPECT_EQ(m->CurDraw.Values[0], 0);
  StatsFixture none;
  auto e = none.method("NUMS");
  e->loadDraws(0, 0, false);
  EXPECT_EQ(e->CurDraw.Number, 0);
}

TEST(SelectedValues, AnyOfSixNumbers) {
  const std::uint8_t six[] = {1, 9, 17, 33, 48, 200};
  EXPECT_TRUE(SelectedValues({TStatKey(48)}).hasAnyNumber(six));
  // Only single-component keys count as numbers, so (48, 1) does not match 48.
  EXPECT_FALSE(SelectedValues({TStatKey(2), TStatKey(48, 1)}).hasAnyNumber(six));
  EXPECT_TRUE(SelectedValues({TStatKey(200)}).hasAnyNumber(six));
  EXPECT_FALSE(SelectedValues({TStatKey(201)}).hasAnyNumber(six));
  EXPECT_FALSE(SelectedValues().hasAnyNumber(six));
}
