// System play over the full list: the system combinations that the list holds, found in one walk
// of the list against a set of the system's combinations, measured beside a plain copy of the
// full list's bytes.

#include <benchmark/benchmark.h>

#include <iterator>
#include <random>

#include "bench_support.h"
#include "combs/comb_list.h"
#include "combs/generation.h"
#include "wheels/system_play.h"

using namespace tombaro;

namespace {

const CombList& fullList() {
  static const CombList list = [] {
    CombList l;
    generateCombinations(l, kGenerateAll, "");
    return l;
  }();
  return list;
}

// A system of `lines` combinations over the 49 places, in no order; one line in four is written
// with a number above 49's places so that it is in no list and the walk never stops early.
TCombsArray systemOver49(std::size_t lines) {
  std::mt19937 random(42);
  TCombsArray system;
  const auto numbers = numbersInOrderOfAppearance({fullList().begin(), fullList().end()});
  for (std::size_t i = 0; i < lines; ++i) {
    std::vector<std::uint8_t> places(numbers.begin(), numbers.end());
    std::shuffle(places.begin(), places.end(), random);
    TCombData c;
    for (int j = 0; j < 6; ++j) c.Values[j] = places[static_cast<std::size_t>(j)];
    if (i % 4 == 3) c.Values[0] = 63;  // held by no list
    system.push_back(c);
  }
  return system;
}

void BM_MemcpyFullList(benchmark::State& state) { bench::copyFullListBytes(state); }
BENCHMARK(BM_MemcpyFullList)->Unit(benchmark::kMillisecond);

void BM_FilteredSystemPlayFullList(benchmark::State& state) {
  const TCombsArray system = systemOver49(static_cast<std::size_t>(state.range(0)));
  const CombList& list = fullList();
  for (auto _ : state) {
    const auto numbers = numbersInOrderOfAppearance({list.begin(), list.end()});
    auto stakes = systemPlayCombinations(system, {list.begin(), list.end()}, true);
    benchmark::DoNotOptimize(numbers.data());
    benchmark::DoNotOptimize(stakes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench::kFullListBytes));
}
BENCHMARK(BM_FilteredSystemPlayFullList)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same list read from a file in another order (here reversed): the walk against the set.
void BM_FilteredSystemPlayUnorderedList(benchmark::State& state) {
  const TCombsArray system = systemOver49(static_cast<std::size_t>(state.range(0)));
  const TCombsArray reversed(std::make_reverse_iterator(fullList().end()), std::make_reverse_iterator(fullList().begin()));
  for (auto _ : state) {
    auto stakes = systemPlayCombinations(system, reversed, true);
    benchmark::DoNotOptimize(stakes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench::kFullListBytes));
}
BENCHMARK(BM_FilteredSystemPlayUnorderedList)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
