// The analysis views: the sum distribution against a plain copy of the full list's bytes, and the
// repeats analysis over the whole archive and depth against the plain 36-comparison match count
// of the same pairs.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "model/numbers.h"
#include "views/repeats.h"
#include "views/sum_distribution.h"

using namespace tombaro;
using tombaro::bench::realArchive;

namespace {

void BM_MemcpyFullList(benchmark::State& state) { tombaro::bench::copyFullListBytes(state); }
BENCHMARK(BM_MemcpyFullList)->Unit(benchmark::kMillisecond);

// The whole command: both tallies, Tmax, Tmin, Amax and the bands.
void BM_SumDistribution(benchmark::State& state) {
  const TDrawsArray& draws = realArchive().draws();
  for (auto _ : state) {
    SumDistribution d = sumDistribution(draws);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_SumDistribution)->Unit(benchmark::kMillisecond);

// Every draw against every draw before it: about 6.6 million pairs.
void BM_RepeatsPlainMatchCount(benchmark::State& state) {
  const TDrawsArray& draws = realArchive().draws();
  const int size = static_cast<int>(draws.size());
  for (auto _ : state) {
    long total = 0;
    for (int p = size - 1; p >= 0; --p)
      for (int q = p - 1; q >= 0; --q) total += matchCount(draws[static_cast<std::size_t>(p)], draws[static_cast<std::size_t>(q)]);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * size * (size - 1) / 2);
}
BENCHMARK(BM_RepeatsPlainMatchCount)->Unit(benchmark::kMillisecond);

void BM_RepeatsAnalysis(benchmark::State& state) {
  const TDrawsArray& draws = realArchive().draws();
  const int size = static_cast<int>(draws.size());
  for (auto _ : state) {
    RepeatsAnalysis a = analyzeRepeats(draws, size, size);
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations() * size * (size - 1) / 2);
}
BENCHMARK(BM_RepeatsAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
