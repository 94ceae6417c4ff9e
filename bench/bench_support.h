#pragma once
// What the benchmarks share: the real archive, read once; the plain copy of the full list's bytes
// that list passes are measured against.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "model/game.h"
#include "model/records.h"

namespace tombaro::bench {

inline const DrawArchive& realArchive() {
  static const DrawArchive archive = [] {
    DrawArchive a;
    importDrawsFile(a, TOMBARO_SAMPLE_DRAWS);
    return a;
  }();
  return archive;
}

// The baseline of the list passes: a plain copy of the full list's bytes.
inline constexpr std::size_t kFullListBytes = static_cast<std::size_t>(kTotalCombinations) * sizeof(TCombData);
inline void copyFullListBytes(benchmark::State& state) {
  std::vector<char> from(kFullListBytes, 1), to(kFullListBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFullListBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFullListBytes));
}

}  // namespace tombaro::bench
