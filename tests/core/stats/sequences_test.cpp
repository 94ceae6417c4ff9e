/*
 * Checks the run methods SEQL, SEQS and LENS on single draws, over stretches, on candidate
 * combinations, as filters, and in the norms computePrefetch builds over every combination. Table
 * values read a draw in drawn order unless sorted is asked for, while measure reaches the chart
 * value through TCustomGraphStat. combinationValues expands a method's records into a flat list
 * with one entry per counted occurrence.
 */
#include <gtest/gtest.h>

#include "combs/prefetch.h"
#include "model/combinatorics.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

namespace {
using V = std::vector<int>;

// Only methods deriving from TCustomGraphStat have a draw measure; any other code throws
// std::logic_error.
int measure(StatsFixture& f, const std::string& code, int index, bool sorted = false) {
  auto m = f.method(code);
  auto* g = dynamic_cast<TCustomGraphStat*>(m.get());
  if (!g) throw std::logic_error(code + " is not a graph method");
  return g->drawMeasure(index, sorted);
}

// Each record adds its key Count times, in list order: for 5, 6, 7, 20, 31, 32 SEQL gives the runs
// 3, 1 and 2.
V combinationValues(StatsFixture& f, const std::string& code, const TCombData& c) {
  auto m = f.method(code);
  TStatDrawArray list;
  m->combinationValues(c, list);
  V r;
  for (const auto& item : list)
    for (int k = 0; k < item.Count; ++k) r.push_back(item.Key.k[0]);
  return r;
}
}  // namespace

TEST(SequenceMethods, RunsOfOneDraw) {
  StatsFixture f({draw(1, {1, 2, 3, 10, 11, 30}), draw(2, {5, 12, 19, 26, 33, 40}), draw(3, {7, 6, 5, 20, 31, 40})});
  // Lists group equal values in order of first appearance.
  EXPECT_EQ(f.drawValues("SEQL", 0), (V{3, 2, 1}));
  EXPECT_EQ(f.drawValues("SEQS", 0), V{2});
  EXPECT_EQ(f.drawValues("LENS", 0), V{3});
  EXPECT_EQ(f.drawValues("SEQL", 1), (V{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(f.drawValues("SEQS", 1), V{0});
  EXPECT_EQ(f.drawValues("LENS", 1), V{1});
  // Drawn order 7, 6, 5: no run for the table values, a run of three for the charts.
  EXPECT_EQ(f.drawValues("SEQL", 2), (V{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(f.drawValues("SEQS", 2), V{0});
  EXPECT_EQ(f.drawValues("LENS", 2), V{1});
  EXPECT_EQ(measure(f, "SEQS", 2), 1);
  EXPECT_EQ(measure(f, "LENS", 2), 3);
  // Sorted order 5, 6, 7, 20, 31, 40.
  EXPECT_EQ(f.drawValues("SEQL", 2, true), (V{3, 1, 1, 1}));
  EXPECT_EQ(f.drawValues("LENS", 2, true), V{3});
  // Draw 0 is already ascending, so the chart measure agrees with the table values.
  EXPECT_EQ(measure(f, "SEQS", 0), 2);
  EXPECT_EQ(measure(f, "LENS", 0), 3);
  EXPECT_EQ(f.drawTexts("LENS", 0), std::vector<std::string>{"3"});
}

TEST(SequenceMethods, DomainsAndCombinationValues) {
  StatsFixture f({draw(1, {5, 6, 7, 20, 31, 32})});
  const TStatDrawArray seql = f.stretch("SEQL", 5);
  // A draw can hold runs of length 1 to 6, so the stretch has six records, indexed by length minus
  // one.
  ASSERT_EQ(seql.size(), 6u);  // 1..6
  EXPECT_EQ(seql[0].Count, 1);  // length 1 (20)
  EXPECT_EQ(seql[1].Count, 1);  // length 2 (31, 32)
  EXPECT_EQ(seql[2].Count, 1);  // length 3
  EXPECT_EQ(seql[5].Count, 0);
  const TStatDrawArray seqs = f.stretch("SEQS", 5);
  // Six numbers hold at most three runs longer than one, hence the domain 0..3.
  ASSERT_EQ(seqs.size(), 4u);  // 0..3
  EXPECT_EQ(seqs[0].Key.k[0], 0);
  EXPECT_EQ(seqs[2].Count, 1);
  EXPECT_EQ(f.stretch("LENS", 5).size(), 6u);

  EXPECT_EQ(combinationValues(f, "SEQL", comb({5, 6, 7, 20, 31, 32})), (V{3, 1, 2}));
  EXPECT_EQ(combinationValues(f, "SEQS", comb({5, 6, 7, 20, 31, 32})), V{2});
  EXPECT_EQ(combinationValues(f, "LENS", comb({44, 45, 46, 47, 48, 49})), V{6});
}

TEST(SequenceMethods, FilterTests) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  const TCombData c = comb({1, 2, 3, 10, 11, 30});  // runs 3, 2, 1
  struct Case {
    const char* code;
    int selected;
    bool expected;
  } cases[] = {
      {"SEQL", 3, true}, {"SEQL", 1, true}, {"SEQL", 4, false}, {"SEQS", 2, true},
      {"SEQS", 1, false}, {"LENS", 3, true}, {"LENS", 2, false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(f.filter(k.code, c, {TStatKey(static_cast<std::uint16_t>(k.selected))}), k.expected)
        << k.code << " " << k.selected;
  EXPECT_EQ(f.method("SEQS")->parseValue("3"), 3);
}

// Counts over every combination that can be checked by counting: C(44, 6) combinations have no
// two consecutive numbers; 44 are a single run of six; C(44, 3) are three separate pairs; the
// 48 neighbouring pairs each lie in C(47, 4) combinations, each pair joining two runs into one.
TEST(SequenceMethods, PrefetchNorms) {
  // Norms need no draws, so an empty fixture is enough.
  StatsFixture f;
  auto norms = [&](const char* code) {
    return computePrefetch(f.registry, static_cast<std::size_t>(f.registry.indexOfCode(code)));
  };
  auto total = [](const PrefetchData& d) {
    std::uint64_t t = 0;
    for (const auto& r : d.records) t += r.count;
    return t;
  };

  const PrefetchData lens = norms("LENS");
  ASSERT_EQ(lens.records.size(), 6u);
  EXPECT_EQ(total(lens), kTotalCombinations);
  EXPECT_EQ(lens.records[0].count, binomial(44, 6));
  EXPECT_EQ(lens.records[5].count, 44u);

  const PrefetchData seqs = norms("SEQS");
  ASSERT_EQ(seqs.records.size(), 4u);
  EXPECT_EQ(total(seqs), kTotalCombinations);
  EXPECT_EQ(seqs.records[0].count, binomial(44, 6));
  EXPECT_EQ(seqs.records[3].count, binomial(44, 3));

  const PrefetchData seql = norms("SEQL");
  ASSERT_EQ(seql.records.size(), 6u);
  // Each combination has six runs less one per neighbouring pair it holds, so the sum takes 48
  // times C(47, 4) = 178365 pair placements off six runs per combination.
  EXPECT_EQ(total(seql), 6ull * kTotalCombinations - 48ull * binomial(47, 4));
  EXPECT_EQ(seql.records[5].count, 44u);
}
