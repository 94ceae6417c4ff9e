// Statistics over the whole real archive: every registered method, one stretch each; and the
// statistics table of every entry (value list, next occurrences, row texts, initial sort) as the
// statistics tab and "tombaro-cli stats" compute it.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "views/draw_stats.h"
#include "stats/stat_list.h"
#include "stats/stretch.h"

using namespace tombaro;

namespace {

using tombaro::bench::realArchive;

const TStatList& registry() {
  static const TStatList r = [] {
    TStatList l;
    l.setDraws(&realArchive().draws());
    l.registerAll();
    return l;
  }();
  return r;
}

void BM_EveryEntryOverWholeArchive(benchmark::State& state) {
  const DrawArchive& archive = realArchive();
  const int last = archive.size() - 1;
  TStatDrawArray list;
  for (auto _ : state) {
    for (std::size_t i = 0; i < registry().count(); ++i) {
      auto method = registry().createObject(i);
      stretchStatistics(*method, last, archive.size(), false, list);
      benchmark::DoNotOptimize(list.size());
    }
  }
  state.counters["entries"] = static_cast<double>(registry().count());
  state.counters["draws"] = archive.size();
}
BENCHMARK(BM_EveryEntryOverWholeArchive)->Unit(benchmark::kMillisecond);

// The table of one entry over the whole archive, sorted by "Количество" as it is first shown.
void statsTable(benchmark::State& state, std::size_t entry) {
  const DrawArchive& archive = realArchive();
  std::size_t rows = 0;
  for (auto _ : state) {
    DrawStatsTable table =
        computeDrawStats({registry(), archive.draws(), 0, archive.size(), static_cast<int>(entry), false});
    sortDrawStats(table.rows, kColCount, 0);
    rows = table.rows.size();
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t i = 0; i < registry().count(); ++i)
    benchmark::RegisterBenchmark(("BM_StatsTable/" + registry().code(i)).c_str(), statsTable, i)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
