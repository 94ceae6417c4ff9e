// The combination list: a plain copy of the full list's bytes as the baseline, full generation,
// and the prefetch pass of every entry with a norm.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "combs/comb_list.h"
#include "combs/generation.h"
#include "combs/prefetch.h"
#include "stats/stat_list.h"

using namespace tombaro;

namespace {

constexpr std::size_t kListBytes = static_cast<std::size_t>(kTotalCombinations) * sizeof(TCombData);

void BM_MemcpyFullList(benchmark::State& state) {
  std::vector<char> from(kListBytes, 1), to(kListBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kListBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kListBytes));
}
BENCHMARK(BM_MemcpyFullList)->Unit(benchmark::kMillisecond);

void BM_GenerateFullList(benchmark::State& state) {
  CombList list;
  generateCombinations(list, kGenerateAll, "");  // the storage is sized once, as in the program
  for (auto _ : state) {
    generateCombinations(list, kGenerateAll, "");
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kListBytes));
}
BENCHMARK(BM_GenerateFullList)->Unit(benchmark::kMillisecond);

TStatList& registry() {
  static TStatList r = [] {
    TStatList l;
    l.registerAll();
    return l;
  }();
  return r;
}

// One benchmark per entry with a norm, named by its code.
void prefetchEntry(benchmark::State& state, std::size_t entry) {
  for (auto _ : state) benchmark::DoNotOptimize(computePrefetch(registry(), entry).records.size());
}

// All of them, as the start with norms enabled or "fullrecreate" runs them.
void BM_PrefetchAllEntries(benchmark::State& state) {
  for (auto _ : state) {
    int files = 0;
    for (std::size_t i = 0; i < registry().count(); ++i)
      if (registry().entry(i).StatClass->hasNorm()) {
        benchmark::DoNotOptimize(computePrefetch(registry(), i).records.size());
        ++files;
      }
    state.counters["files"] = files;
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t i = 0; i < registry().count(); ++i)
    if (registry().entry(i).StatClass->hasNorm())
      benchmark::RegisterBenchmark(("BM_Prefetch/" + registry().code(i)).c_str(), prefetchEntry, i)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  benchmark::RegisterBenchmark("BM_PrefetchAllEntries", BM_PrefetchAllEntries)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
