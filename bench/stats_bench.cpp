// Statistics over the whole real archive: every registered method, one stretch each.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "stats/stat_list.h"
#include "stats/stretch.h"

using namespace tombaro;

namespace {

using tombaro::bench::realArchive;

void BM_EveryEntryOverWholeArchive(benchmark::State& state) {
  const DrawArchive& archive = realArchive();
  TStatList registry;
  registry.setDraws(&archive.draws());
  registry.registerAll();
  const int last = archive.size() - 1;
  TStatDrawArray list;
  for (auto _ : state) {
    for (std::size_t i = 0; i < registry.count(); ++i) {
      auto method = registry.createObject(i);
      stretchStatistics(*method, last, archive.size(), false, list);
      benchmark::DoNotOptimize(list.size());
    }
  }
  state.counters["entries"] = static_cast<double>(registry.count());
  state.counters["draws"] = archive.size();
}
BENCHMARK(BM_EveryEntryOverWholeArchive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
