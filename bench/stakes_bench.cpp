// The stakes file at 1,000,000 records against the real archive: the check of every stake against
// reading the file and writing it back unchanged in 64 KiB blocks; the bulk append of 1,000,000
// stakes against one buffered write of the same bytes; the duplicate test through the index
// against a linear scan of the file. Every run works on a fresh folder under the system's
// temporary folder (about 1 GB of free space is needed).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

#include "base/fd_io.h"
#include "bench_support.h"
#include "model/numbers.h"
#include "stakes/stake_commands.h"
#include "stats/stat_list.h"

using namespace tombaro;

namespace {

constexpr std::int64_t kStakes = 1'000'000;

using NullHost = bench::SilentHost;

struct Folder : bench::TempFolder {
  Folder() : TempFolder("tombaro-stakes-bench") {}
};

const TStatList& prizes() { return bench::prizeTable(); }

// 1,000,000 unchecked six-number stakes on the archive's draws in turn, random numbers.
const std::vector<StakeRecord>& stakeRecords() {
  static const std::vector<StakeRecord> records = [] {
    const DrawArchive& archive = bench::realArchive();
    std::mt19937 random(49);
    std::vector<StakeRecord> r;
    r.reserve(kStakes);
    StakeRecord pattern = manualStake(prizes(), 0, {}, 1000);
    for (std::int64_t i = 0; i < kStakes; ++i) {
      TCombData comb;
      std::uint64_t used = 0;
      for (int k = 0; k < kNumbersPerDraw;) {
        const int n = 1 + static_cast<int>(random() % kHighestNumber);
        if (used >> n & 1) continue;
        used |= std::uint64_t{1} << n;
        comb.Values[k++] = static_cast<std::uint8_t>(n);
      }
      sortAscending(comb);
      pattern.Draw = archive[static_cast<int>(i % archive.size())].Number;
      pattern.Numbers = toNumbers(comb);
      r.push_back(pattern);
    }
    return r;
  }();
  return records;
}

void writeWhole(const std::filesystem::path& file, const void* bytes, std::size_t n) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  writeAt(fd, bytes, n, 0);
  ::fdatasync(fd);
  ::close(fd);
}

const std::size_t kFileBytes = static_cast<std::size_t>(kStakes) * sizeof(StakeRecord);

// Baseline of the check: the file read and written back unchanged in 64 KiB blocks, then flushed.
void BM_ReadWriteBackBlocks(benchmark::State& state) {
  Folder folder;
  const auto file = folder.paths().stakes();
  writeWhole(file, stakeRecords().data(), kFileBytes);
  std::vector<char> block(StakesFile::kBlockRecords * sizeof(StakeRecord));
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    for (std::size_t at = 0; at < kFileBytes; at += block.size()) {
      const std::size_t n = std::min(block.size(), kFileBytes - at);
      readAt(fd, block.data(), n, static_cast<std::int64_t>(at));
      writeAt(fd, block.data(), n, static_cast<std::int64_t>(at));
    }
    ::fdatasync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_ReadWriteBackBlocks)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every stake checked against the real archive (each is a candidate whose draw is there).
void BM_CheckAllStakes(benchmark::State& state) {
  Folder folder;
  NullHost host;
  const DrawArchive& archive = bench::realArchive();
  for (auto _ : state) {
    state.PauseTiming();
    writeWhole(folder.paths().stakes(), stakeRecords().data(), kFileBytes);
    Stakes stakes(folder.paths(), archive, prizes());
    stakes.file().open();
    state.ResumeTiming();
    const auto checked = checkStakes(host, stakes);
    if (checked != kStakes) state.SkipWithError("not every stake was checked");
  }
  state.SetItemsProcessed(state.iterations() * kStakes);
}
BENCHMARK(BM_CheckAllStakes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline of the bulk append: the same bytes in one write.
void BM_OneBufferedWrite(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) writeWhole(folder.paths().stakes(), stakeRecords().data(), kFileBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_OneBufferedWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000,000 stakes appended in bulk from their number sets, as the multi-stake command does.
void BM_BulkAppend(benchmark::State& state) {
  Folder folder;
  NullHost host;
  std::vector<TNumbersData> sets;
  sets.reserve(kStakes);
  for (const StakeRecord& r : stakeRecords()) sets.push_back(r.Numbers);
  StakeRecord pattern = stakeRecords().front();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.paths().stakes());
    Stakes stakes(folder.paths(), bench::realArchive(), prizes());
    stakes.file().open();
    state.ResumeTiming();
    if (!appendStakesFor(host, stakes, pattern, sets, 1)) state.SkipWithError("append failed");
    stakes.file().sync();
  }
  state.SetItemsProcessed(state.iterations() * kStakes);
}
BENCHMARK(BM_BulkAppend)->Unit(benchmark::kMillisecond)->Iterations(1);

// The duplicate test of a script run: the index (built once per open) against a scan of the file.
struct ContainsFixture {
  Folder folder;
  Stakes stakes{folder.paths(), bench::realArchive(), prizes()};
  ContainsFixture() {
    writeWhole(folder.paths().stakes(), stakeRecords().data(), kFileBytes);
    stakes.file().open();
  }
  // Half of the questions ask for a stake that is in the file.
  StakeRecord question(std::size_t i) const {
    StakeRecord r = stakeRecords()[(i * 7919) % stakeRecords().size()];
    if (i % 2) r.Draw = -r.Draw;
    return r;
  }
};

void BM_ContainsIndexed(benchmark::State& state) {
  ContainsFixture f;
  f.stakes.file().contains(0, {});  // the index is built at the first question
  std::size_t i = 0;
  for (auto _ : state) {
    const StakeRecord q = f.question(i++);
    benchmark::DoNotOptimize(f.stakes.file().contains(q.Draw, q.Numbers));
  }
}
BENCHMARK(BM_ContainsIndexed)->Unit(benchmark::kNanosecond);

void BM_ContainsLinearScan(benchmark::State& state) {
  ContainsFixture f;
  std::size_t i = 0;
  for (auto _ : state) {
    const StakeRecord q = f.question(i++);
    bool found = false;
    f.stakes.file().forEach(0, [&](std::int64_t, const StakeRecord& r) {
      found = found || (r.Draw == q.Draw && sameSet(r.Numbers, q.Numbers));
    });
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ContainsLinearScan)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
