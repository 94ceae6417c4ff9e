// The combination list: a plain copy of the full list's bytes as the baseline, full generation,
// a keep pass over the full list, "Исключить тиражи" over the full list, the filter pass of every
// entry and the prefetch pass of every entry with a norm; and the import of a large CSV file.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "archive/draws_csv.h"
#include "bench_support.h"
#include "combs/comb_commands.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "combs/generation.h"
#include "combs/prefetch.h"
#include "stats/stat_list.h"
#include "stats/stretch.h"

using namespace tombaro;

namespace {

constexpr std::size_t kListBytes = bench::kFullListBytes;

void BM_MemcpyFullList(benchmark::State& state) { tombaro::bench::copyFullListBytes(state); }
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

using tombaro::bench::realArchive;

TStatList& registry() {
  static TStatList r = [] {
    TStatList l;
    l.setDraws(&realArchive().draws());
    l.registerAll();
    return l;
  }();
  return r;
}

const CombList& fullList() {
  static const CombList list = [] {
    CombList l;
    generateCombinations(l, kGenerateAll, "");
    return l;
  }();
  return list;
}

// Keeps the combinations with any of ten numbers: the pass every filter step makes.
void BM_KeepPassNumsTenNumbers(benchmark::State& state) {
  CombLists lists;
  std::vector<TStatKey> keys;
  for (int n : {3, 7, 12, 19, 23, 28, 31, 36, 42, 47}) keys.push_back(TStatKey(static_cast<std::uint16_t>(n)));
  const SelectedValues selected(keys);
  const int last = realArchive().size() - 1;
  for (auto _ : state) {
    state.PauseTiming();
    lists.list.assign(fullList());
    state.ResumeTiming();
    benchmark::DoNotOptimize(keepOrDelete(lists, registry(), 0, selected, true, last, false));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kListBytes));
}
BENCHMARK(BM_KeepPassNumsTenNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Исключить тиражи" with the last N draws of the real archive over the full list.
void BM_RemoveLastDraws(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ConsoleHost host;
  CombLists lists;
  FilterLog log;
  for (auto _ : state) {
    state.PauseTiming();
    lists.list.assign(fullList());
    state.ResumeTiming();
    benchmark::DoNotOptimize(removeLastDraws(host, lists, log, realArchive().draws(), 0, n));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kListBytes));
}
BENCHMARK(BM_RemoveLastDraws)->Arg(10)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A CSV file of 300,000 draws (9-field lines, numbers rising) imported into an empty archive.
void BM_ImportCsvLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < lines; ++i) {
    TDrawData d = realArchive()[i % realArchive().size()];
    d.Number = i + 1;
    text += drawCsvLine(d) + "\r\n";
  }
  for (auto _ : state) {
    DrawArchive archive;
    benchmark::DoNotOptimize(importDrawsCsv(archive, text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportCsvLines)->Arg(300000)->Unit(benchmark::kMillisecond);

// A keep pass of one entry over the full list, selecting the values the last 100 draws gave most.
void filterEntry(benchmark::State& state, std::size_t entry) {
  const int last = realArchive().size() - 1;
  auto method = registry().createObject(entry);
  TStatDrawArray list;
  stretchStatistics(*method, last, 100, false, list);
  std::vector<TStatKey> keys;
  for (std::size_t i = 0; i < list.size() && keys.size() < 5; ++i)
    if (list[i].Count > 0) keys.push_back(list[i].Key);
  const SelectedValues selected(keys);
  CombLists lists;
  for (auto _ : state) {
    state.PauseTiming();
    lists.list.assign(fullList());
    state.ResumeTiming();
    benchmark::DoNotOptimize(keepOrDelete(lists, registry(), entry, selected, true, last, false));
  }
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
  for (std::size_t i = 0; i < registry().count(); ++i)
    benchmark::RegisterBenchmark(("BM_FilterPass/" + registry().code(i)).c_str(), filterEntry, i)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  benchmark::RegisterBenchmark("BM_PrefetchAllEntries", BM_PrefetchAllEntries)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
