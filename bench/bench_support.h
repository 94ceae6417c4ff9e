#pragma once
// What the benchmarks share: the real archive, read once; the plain copy of the full list's bytes
// that list passes are measured against; a host that says nothing, a fresh data folder and a small
// prize table.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "base/host.h"
#include "base/paths.h"
#include "model/game.h"
#include "model/money.h"
#include "model/records.h"
#include "stats/stat_list.h"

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

// Boxes and messages go nowhere; every question gets `answer`.
class SilentHost : public Host {
 public:
  explicit SilentHost(bool answer = false) : answer_(answer) {}
  void showBox(BoxKind, const std::string&) override {}
  bool ask(QuestionKind, const std::string&, const std::string&) override { return answer_; }
  void showMessage(const std::string&) override {}
  std::optional<std::string> chooseOpenFile(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> chooseSaveFile(const FileChoice&) override { return std::nullopt; }

 private:
  bool answer_;
};

// A data folder of its own under the system's temporary folder, removed with everything in it.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  DataPaths paths() const { return DataPaths(path, path); }
};

// Stake cost 1.00; prizes for 3, 4, 5 and 6 hits.
inline const TStatList& prizeTable() {
  static const TStatList r = [] {
    TStatList l;
    TConfigData c;
    c.stakeCost = moneyFromFloat(1.0);
    c.prizes = {{3, moneyFromFloat(5)}, {4, moneyFromFloat(50)}, {5, moneyFromFloat(1000)}, {6, moneyFromFloat(1e6)}};
    l.setConfig(c);
    return l;
  }();
  return r;
}

}  // namespace tombaro::bench
