// The shredding methods: the prefetch pass of the three default formulas beside the plain sum
// ("SUMS") and numbers ("NUMS") passes, and one formula's evaluation, compiled and through its text.

#include <benchmark/benchmark.h>

#include "combs/generation.h"
#include "combs/prefetch.h"
#include "stats/families/shredding_formula.h"
#include "stats/stat_list.h"

using namespace tombaro;

namespace {

// One registry shared by every benchmark here, filled by registerAll on its first use; the static
// local is initialised once, so later calls reuse the same list.
TStatList& registry() {
  static TStatList r = [] {
    TStatList l;
    l.registerAll();
    return l;
  }();
  return r;
}

void prefetchEntry(benchmark::State& state, const char* code) {
  const int entry = registry().indexOfCode(code);
  // indexOfCode gives a negative index for an unknown code; skipping here keeps that value from
  // being cast to a huge std::size_t below.
  if (entry < 0) {
    state.SkipWithError("no such entry");
    return;
  }
  // Each iteration runs the whole prefetch again; only the record count is kept, so the result is
  // used and the work is not dropped.
  for (auto _ : state)
    benchmark::DoNotOptimize(computePrefetch(registry(), static_cast<std::size_t>(entry)).records.size());
}

// The same pass on one core (CPU time of this thread only, steadier on a loaded machine).
void passOneCore(benchmark::State& state, const char* code) {
  const int entry = registry().indexOfCode(code);
  if (entry < 0) {
    state.SkipWithError("no such entry");
    return;
  }
  for (auto _ : state) {
    // The method object is created inside the loop, so its creation is part of each measured pass.
    auto method = registry().createObject(static_cast<std::size_t>(entry));
    TStatDrawArray list;
    // Each combination from 1 to kHighestNumber is handed to combinationValues with the same list.
    forEachCombination(1, kHighestNumber, [&](const TCombData& c) { method->combinationValues(c, list); });
    benchmark::DoNotOptimize(list.size());
  }
}

// main registers each of these codes twice, once as a prefetch run and once as a one-core pass.
constexpr const char* kCodes[] = {"SUMS", "NUMS", "SHR1", "SHR2", "SHR3"};

const std::uint8_t kSix[6] = {3, 11, 20, 25, 31, 45};

void BM_FormulaCompiled(benchmark::State& state) {
  const shredding::CompiledFormula f(registry().shredding().formulas[0]);
  // This is a local copy because the loop changes it; the text benchmark reads the constant kSix
  // instead.
  std::uint8_t six[6] = {3, 11, 20, 25, 31, 45};
  for (auto _ : state) {
    // The last number changes each iteration so the input is never the same constant: 45 becomes
    // 46, and 49 wraps to 49 % 49 + 1 = 1.
    six[5] = static_cast<std::uint8_t>(six[5] % 49 + 1);
    benchmark::DoNotOptimize(f.value(shredding::FormulaInputs{{six, shredding::kNoDraw, shredding::kNoDraw}}, 2));
  }
}
BENCHMARK(BM_FormulaCompiled);

void BM_FormulaThroughText(benchmark::State& state) {
  const std::string formula = registry().shredding().formulas[0];
  for (auto _ : state)
    benchmark::DoNotOptimize(
        shredding::evaluateText(formula, shredding::FormulaInputs{{kSix, shredding::kNoDraw, shredding::kNoDraw}}));
}
BENCHMARK(BM_FormulaThroughText);

}  // namespace

int main(int argc, char** argv) {
  // The prefetch runs report wall-clock time through UseRealTime; the one-core runs leave it out,
  // so they report CPU time. Both use a fixed count of three iterations.
  for (const char* code : kCodes)
    benchmark::RegisterBenchmark((std::string("BM_Prefetch/") + code).c_str(), prefetchEntry, code)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  for (const char* code : kCodes)
    benchmark::RegisterBenchmark((std::string("BM_PassOneCore/") + code).c_str(), passOneCore, code)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  // Initialize runs after all registrations, so command-line filters can also select the
  // benchmarks registered by name above.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
