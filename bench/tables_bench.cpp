// The test of regular tables at full size: 100 rules over the last 3,000 draws of the real archive
// (300,000 stakes appended through the open stakes file, then one check that adds them to the
// rating, which is sorted and saved), against the baseline of
// writing 300,000 records of 312 bytes to a file sequentially and reading them back. Both work on
// a fresh folder under the system's temporary folder (about 100 MB of free space).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "base/fd_io.h"
#include "bench_support.h"
#include "ratings/rating_commands.h"
#include "tables/table_commands.h"

using namespace tombaro;

namespace {

constexpr int kRules = 100;
constexpr int kOffsets = 3000;
constexpr std::int64_t kRecords = std::int64_t{kRules} * kOffsets;
constexpr std::size_t kBlock = 65536 / sizeof(StakeRecord) * sizeof(StakeRecord);

// Baseline: 300,000 records written in 64 KiB blocks, then read back the same way.
void BM_WriteReadRecords(benchmark::State& state) {
  bench::TempFolder folder("tombaro-tables-bench");
  const auto file = folder.paths().stakes();
  const std::size_t bytes = static_cast<std::size_t>(kRecords) * sizeof(StakeRecord);
  std::vector<StakeRecord> records(static_cast<std::size_t>(kRecords), separatorRecord());
  const char* data = reinterpret_cast<const char*>(records.data());
  std::vector<char> back(kBlock);
  for (auto _ : state) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t at = 0; at < bytes; at += kBlock)
      writeAt(fd, data + at, std::min(kBlock, bytes - at), static_cast<std::int64_t>(at));
    ::close(fd);
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    for (std::size_t at = 0; at < bytes; at += kBlock) {
      readAt(fd, back.data(), std::min(kBlock, bytes - at), static_cast<std::int64_t>(at));
      benchmark::DoNotOptimize(back.data());
    }
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteReadRecords)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// 100 rules, half from a constant start and half from the draw, steps spread over -49..49.
std::vector<RegularTableRecord> rules() {
  std::vector<RegularTableRecord> r;
  for (int i = 0; i < kRules; ++i) {
    RegularTableRecord rule;
    rule.setName("Регуляр " + std::to_string(i + 1));
    rule.StartMode = static_cast<std::uint8_t>(i % 2);
    for (int k = 0; k < kNumbersPerDraw; ++k) rule.Start[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(1 + k * 8 + i % 8);
    rule.Current = rule.Start;
    rule.Step = (i * 37) % 99 - 49;
    r.push_back(rule);
  }
  return r;
}

// The test of every rule over offsets 3,000 .. 1 with the check at the end, on an empty stakes
// file and an empty rating joined to the check as in the program (one rating row per rule).
void BM_TestRules(benchmark::State& state) {
  bench::TempFolder folder("tombaro-tables-bench");
  bench::SilentHost host;
  DrawArchive archive = bench::realArchive();
  std::vector<int> rows(kRules);
  for (int i = 0; i < kRules; ++i) rows[static_cast<std::size_t>(i)] = i;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.paths().stakes());
    std::filesystem::remove(folder.paths().ratings());
    Stakes stakes(folder.paths(), archive, bench::prizeTable());
    stakes.file().open();
    Ratings ratings(folder.paths().ratings());
    ratings.setLoaded(true);
    connectRatings(host, ratings, stakes);
    Tables tables(folder.paths().tables());
    tables.rules() = rules();
    state.ResumeTiming();
    const TableTestResult result = testTables(host, tables, stakes, archive, rows, kOffsets, 13'983'816);
    if (!result.completed || result.stakes != kRecords || stakes.file().count() != kRecords)
      state.SkipWithError("the test did not make every stake");
    if (ratings.size() != static_cast<std::size_t>(kRules)) state.SkipWithError("the rating did not get one row per rule");
    state.PauseTiming();
    stakes.file().close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TestRules)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
