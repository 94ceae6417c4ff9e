// The script runner's test over 20 offsets of the real archive: four full-list lines of one
// variant each, eight filter parts in all (number, sum, even and channel methods), two lines
// staking the first combination and two staking all that are left. Measured beside the baseline
// of the same work done plainly (per offset four copies of the full list and one single-thread
// keep or delete pass over the full list for each part), on one thread, on two with offsets at
// once, and on two with each pass split in blocks; and the placing of 10,000 stakes of one line.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "combs/generation.h"
#include "runner/runner.h"
#include "scripts/script_line.h"
#include "stakes/stake_commands.h"
#include "stats/selected_values.h"
#include "views/draw_stats.h"

using namespace tombaro;

namespace {

constexpr int kOffsets = 20;

const std::vector<std::string> kScript = {
    "FULL:0#FIRST|TSDM1#NUMS:30#LNO:#ST:10|TSDMF1#SUMS:100#CMV:2#SF:0| | | | | |",
    "FULL:0#FIRST|TSDMF1#EVEN:50#CMV:5#SF:0|TSDM1#CHNC:30#LNO:#ST:1| | | | | |",
    "FULL:0#ALL|TSDM1#NUMS:20#LNO:#ST:40|TSDMF1#EVEN:100#CMV:1#SF:0| | | | | |",
    "FULL:0#ALL|TSDM1#NUMS:50#LNO:#ST:39|TSDMF1#CHNC:30#CMV:1#SF:0| | | | | |",
};

struct Bench {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tombaro-runner-bench";
  DataPaths paths{dir, dir};
  DrawArchive archive;
  TStatList registry;
  Stakes stakes{paths, archive, registry};
  CombLists combs;
  FilterLog log;
  SystemFolder systems{dir / "Systems"};
  ConsoleHost host;

  Bench() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    archive.assign(bench::realArchive().draws());
    registry.setDraws(&archive.draws());
    registry.registerAll();
    stakes.file().open();
  }
  ~Bench() {
    stakes.file().close();
    std::filesystem::remove_all(dir);
  }
  RunOutcome run(const RunRequest& r) {
    RunContext c{paths, archive, registry, false, combs, log, nullptr, stakes, systems};
    RunState state;
    return runScript(host, c, r, state);
  }
};

Bench& bench() {
  static Bench b;
  return b;
}

RunRequest testRequest(int threads, bool atOnce) {
  RunRequest r;
  r.lines = kScript;
  r.test = true;
  r.tests = kOffsets;
  r.threads = threads;
  r.offsetsAtOnce = atOnce;
  r.moveOffset = false;
  return r;
}

void BM_RunnerBaseline(benchmark::State& state) {
  Bench& b = bench();
  CombList full;
  generateCombinations(full, kGenerateAll, "");
  // The parts with the rows each selects at each offset, found before the clock runs.
  struct Part {
    std::size_t entry;
    SelectedValues selected;
    bool keep;
  };
  std::vector<std::vector<Part>> parts(kOffsets);
  for (int k = 1; k <= kOffsets; ++k)
    for (const std::string& line : kScript)
      for (const std::string& field : readScriptLine(line).filters) {
        if (field.empty()) continue;
        const TFilterItem item = parseFilterText(field, b.registry);
        DrawStatsInput in{b.registry, b.archive.draws(), k, std::stoi(item.LengthText), item.Method};
        DrawStatsTable t = computeDrawStats(in);
        std::vector<TStatKey> keys;
        for (std::size_t i = 0; i < t.rows.size() && i < 10; ++i) keys.push_back(t.rows[i].item.Key);
        parts[static_cast<std::size_t>(k - 1)].push_back(
            {static_cast<std::size_t>(item.Method), SelectedValues(keys), item.Keep});
      }
  CombLists lists;
  for (auto _ : state) {
    for (int k = 1; k <= kOffsets; ++k) {
      for (int copy = 0; copy < 4; ++copy) lists.list.assign(full);
      for (const Part& p : parts[static_cast<std::size_t>(k - 1)]) {
        lists.list.assign(full);
        keepOrDelete(lists, b.registry, p.entry, p.selected, p.keep,
                     newestDrawInUse(b.archive.size(), k), false, nullptr, 1);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["offsets"] = benchmark::Counter(kOffsets, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RunnerBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void runnerTest(benchmark::State& state, int threads, bool atOnce) {
  Bench& b = bench();
  const RunRequest r = testRequest(threads, atOnce);
  std::int64_t stakes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.stakes.file().truncate();
    state.ResumeTiming();
    const RunOutcome o = b.run(r);
    stakes = o.stakes;
    if (!o.completed) state.SkipWithError("the run did not complete");
  }
  state.counters["stakes"] = static_cast<double>(stakes);
  state.counters["offsets"] = benchmark::Counter(kOffsets, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RunnerTest1Thread(benchmark::State& state) { runnerTest(state, 1, true); }
BENCHMARK(BM_RunnerTest1Thread)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RunnerTest2ThreadsOffsetsAtOnce(benchmark::State& state) { runnerTest(state, 2, true); }
BENCHMARK(BM_RunnerTest2ThreadsOffsetsAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RunnerTest2ThreadsBlockSplit(benchmark::State& state) { runnerTest(state, 2, false); }
BENCHMARK(BM_RunnerTest2ThreadsBlockSplit)->Unit(benchmark::kMillisecond)->UseRealTime();

// One current-list line staking all of a 10,000-combination list, as a forecast.
void BM_RunnerAllStakes10000(benchmark::State& state) {
  Bench& b = bench();
  CombList full;
  generateCombinations(full, kGenerateAll, "");
  RunRequest r;
  r.lines = {"CURR:0#ALL| | | | | | | |"};
  r.moveOffset = false;
  for (auto _ : state) {
    state.PauseTiming();
    b.stakes.file().truncate();
    b.combs.list.assign(full);
    b.combs.list.setCount(10000);
    state.ResumeTiming();
    b.run(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_RunnerAllStakes10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
