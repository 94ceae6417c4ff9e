// The rating at 1,000,000 checked stakes: adding them over 10,000 comments against adding them to
// one comment (the row is found through the index of folded comments, so the many rows cost no
// search), and the recompute from a 1,000,000-record stakes file against a plain sequential read
// of the same file in 64 KiB blocks.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "base/fd_io.h"
#include "bench_support.h"
#include "ratings/rating_commands.h"
#include "stakes/stakes_file.h"
#include "stats/stat_list.h"

using namespace tombaro;

namespace {

constexpr std::int64_t kStakes = 1'000'000;

struct Folder : bench::TempFolder {
  Folder() : TempFolder("tombaro-ratings-bench") {}
};

// Checked stakes with comments like a script run's, over `comments` different comments.
std::vector<StakeRecord> checkedStakes(int comments) {
  std::vector<StakeRecord> r(static_cast<std::size_t>(kStakes));
  for (std::int64_t i = 0; i < kStakes; ++i) {
    StakeRecord& s = r[static_cast<std::size_t>(i)];
    s.Kind = 3;
    s.Draw = 1 + static_cast<std::int32_t>(i % 3600);
    s.Checked = 1;
    s.Numbers = {6, {1, 2, 3, 4, 5, 6}};
    s.Matched.Count = static_cast<std::int32_t>(i % 4);
    s.Profit = -10000;
    const int n = static_cast<int>(i % comments);
    s.setComment("01." + std::to_string(n % 1000) + ": Строка сценария @ FULL:0#RAND + TSD1#NUMS:10#CMV:" +
                 std::to_string(n) + "#SF:1");
  }
  return r;
}

void addAll(benchmark::State& state, int comments) {
  const std::vector<StakeRecord> stakes = checkedStakes(comments);
  for (auto _ : state) {
    Ratings ratings;
    ratings.add(stakes);
    benchmark::DoNotOptimize(ratings.rows().data());
    if (ratings.size() != static_cast<std::size_t>(comments)) state.SkipWithError("rows");
  }
  state.SetItemsProcessed(state.iterations() * kStakes);
}

void BM_AddToOneComment(benchmark::State& state) { addAll(state, 1); }
BENCHMARK(BM_AddToOneComment)->Unit(benchmark::kMillisecond);

void BM_AddOver10000Comments(benchmark::State& state) { addAll(state, 10'000); }
BENCHMARK(BM_AddOver10000Comments)->Unit(benchmark::kMillisecond);

struct StakesFolder {
  Folder folder;
  StakesFolder() {
    const std::vector<StakeRecord> stakes = checkedStakes(10'000);
    const int fd = ::open(folder.paths().stakes().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    writeAt(fd, stakes.data(), stakes.size() * sizeof(StakeRecord), 0);
    ::fdatasync(fd);
    ::close(fd);
  }
};

// Baseline of the recompute: the file read in 64 KiB blocks.
void BM_ReadStakesFile(benchmark::State& state) {
  StakesFolder f;
  std::vector<char> block(StakesFile::kBlockRecords * sizeof(StakeRecord));
  const std::size_t bytes = static_cast<std::size_t>(kStakes) * sizeof(StakeRecord);
  for (auto _ : state) {
    const int fd = ::open(f.folder.paths().stakes().c_str(), O_RDONLY | O_CLOEXEC);
    for (std::size_t at = 0; at < bytes; at += block.size())
      readAt(fd, block.data(), std::min(block.size(), bytes - at), static_cast<std::int64_t>(at));
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * kStakes);
}
BENCHMARK(BM_ReadStakesFile)->Unit(benchmark::kMillisecond);

// RatingsRefresh: the rating emptied, every stake of the file added, sorted and saved.
void BM_RatingsRefresh(benchmark::State& state) {
  StakesFolder f;
  bench::SilentHost host(true);
  const DrawArchive archive;
  const TStatList registry;
  Stakes stakes(f.folder.paths(), archive, registry);
  stakes.file().open();
  for (auto _ : state) {
    Ratings ratings(f.folder.paths().ratings());
    ratings.setLoaded(true);
    if (!refreshRatings(host, ratings, stakes) || ratings.size() != 10'000) state.SkipWithError("refresh");
  }
  state.SetItemsProcessed(state.iterations() * kStakes);
}
BENCHMARK(BM_RatingsRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
