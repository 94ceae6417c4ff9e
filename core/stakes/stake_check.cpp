/*
 * Checks stakes against the draw archive and finds where the most recent checked draws begin; both
 * read the stakes file in blocks of StakesFile::kBlockRecords. checkStakeFile walks forward and
 * fills in every candidate whose draw the archive holds through checkStake. Neighbouring changed
 * records are written back as one run, which also goes to the ratings hook and the log, while
 * CheckProgress reports the percentage. recentStakes walks backward from the last record.
 */
#include "stakes/stake_check.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/host.h"
#include "base/strings.h"
#include "model/numbers.h"
#include "stakes/stake_log.h"
#include "stats/stat_list.h"

namespace tombaro {

void checkStake(StakeRecord& stake, const TDrawData& draw, const TStatList& registry) {
  stake.Checked = 1;
  std::copy(std::begin(draw.Values), std::end(draw.Values), stake.Drawn);
  stake.Matched = intersection(draw, stake.Numbers);
  // The price is looked up from the number count and the hit count together.
  stake.Profit = registry.stakeResult(stake.Numbers.Count, stake.Matched.Count);
}

namespace {

// The progress of one check: shown from the first candidate on.
class CheckProgress {
 public:
  CheckProgress(Host& host, std::int64_t records) : host_(host), records_(records) {}
  void candidate(std::int64_t index) {
    // Only the first candidate fixes the span; later calls are ignored. Example: with 1000 records
    // and the first candidate at 200, the span is 799 and the step is 7, so messages appear at 7,
    // 14, … and at 799.
    if (first_ >= 0) return;
    first_ = index;
    span_ = records_ - index - 1;
    // The floor of 1 keeps spans under 100 stepping by one and avoids a modulo by zero.
    step_ = std::max<std::int64_t>(1, span_ / 100);
  }
  void passed(std::int64_t index) {
    // Nothing is shown up to and including the first candidate. When that candidate is the last
    // record, the span is 0 and no index passes this test, so the division below never sees zero.
    if (first_ < 0 || index <= first_) return;
    const std::int64_t done = index - first_;
    if (done % step_ == 0 || done == span_)
      host_.showMessage(strf(Str::StakesCheckProgress, 100.0 * static_cast<double>(done) / static_cast<double>(span_)));
  }

 private:
  Host& host_;
  std::int64_t records_;
  std::int64_t first_ = -1;
  std::int64_t span_ = 0;
  std::int64_t step_ = 1;
};

}  // namespace

std::int64_t checkStakeFile(Host& host, Stakes& stakes, std::int64_t from) {
  StakesFile& file = stakes.file();
  const std::int64_t records = file.count();
  // An empty file returns before any log is opened.
  if (records == 0) return 0;
  const DrawArchive& archive = stakes.archive();
  std::optional<StakeLogWriter> log;
  if (stakes.logEnabled()) log.emplace(host, stakes.paths());
  CheckProgress progress(host, records);
  std::vector<StakeRecord> block(StakesFile::kBlockRecords);
  std::int64_t checked = 0;

  // The records [from, to) of the block are checked: written, then handed on.
  const auto writeRun = [&](std::int64_t blockStart, std::size_t from, std::size_t to) {
    const std::span<const StakeRecord> run(block.data() + from, to - from);
    // The run's file position is the block's start plus its offset inside the block.
    file.writeRun(blockStart + static_cast<std::int64_t>(from), run.data(), run.size());
    checked += static_cast<std::int64_t>(run.size());
    if (stakes.ratings.addChecked) stakes.ratings.addChecked(run);
    if (log)
      for (const StakeRecord& r : run) log->write(r);
  };
  const auto finish = [&] {
    // When nothing was written, there is no sync and the ratings are not told a check finished.
    if (checked == 0) return;
    file.sync();
    if (stakes.ratings.checkFinished) stakes.ratings.checkFinished();
  };

  try {
    // A negative `from` is treated as 0.
    for (std::int64_t at = std::max<std::int64_t>(0, from); at < records;) {
      const std::size_t n = file.readBlock(at, block.data(), std::min<std::int64_t>(records - at, block.size()));
      // A read that yields nothing ends the pass instead of looping at the same position.
      if (n == 0) break;
      std::optional<std::size_t> runStart;
      for (std::size_t i = 0; i < n; ++i) {
        StakeRecord& r = block[i];
        const std::int64_t index = at + static_cast<std::int64_t>(i);
        bool changed = false;
        if (checkCandidate(r)) {
          progress.candidate(index);
          const int d = archive.find(r.Draw);
          if (d >= 0) {
            checkStake(r, archive[d], stakes.registry());
            changed = true;
          }
        }
        // A changed record opens a run and the next unchanged one closes it, writing [runStart,
        // i). Example: change flags 0,1,1,0,1 write [1,3) at i = 3 and [4,5) after the loop.
        if (changed && !runStart) runStart = i;
        if (!changed && runStart) {
          writeRun(at, *runStart, i);
          runStart.reset();
        }
        progress.passed(index);
      }
      // A run still open at the block's end is written here, so runs never span two blocks.
      if (runStart) writeRun(at, *runStart, n);
      at += static_cast<std::int64_t>(n);
    }
  } catch (...) {
    // What was written stays checked; the ratings still take it.
    try {
      // Errors from finish are swallowed so the original failure is the one rethrown.
      finish();
    } catch (...) {
    }
    throw;
  }
  finish();
  return checked;
}

RecentStakes recentStakes(StakesFile& file, int limit) {
  RecentStakes result;
  std::vector<StakeRecord> block(StakesFile::kBlockRecords);
  std::optional<std::int32_t> lastDraw;
  for (std::int64_t end = file.count(); end > 0;) {
    const std::int64_t start = std::max<std::int64_t>(0, end - static_cast<std::int64_t>(block.size()));
    const std::size_t n = file.readBlock(start, block.data(), static_cast<std::size_t>(end - start));
    // Walks the block from its last record down to index 0.
    for (std::size_t i = n; i-- > 0;) {
      const StakeRecord& r = block[i];
      // Only a repeat of the previous counted draw is skipped, so a draw number that comes back
      // after another draw counts again.
      if (r.Draw <= 0 || !r.isChecked() || r.hits() < 0 || (lastDraw && *lastDraw == r.Draw)) continue;
      // Example with limit 2 and draws 9, 9, 8, 7 read from the end: 9 counts, the second 9 is
      // skipped, 8 counts, and at 7 `first` becomes the index just after 7.
      if (result.draws == limit) {
        result.first = start + static_cast<std::int64_t>(i) + 1;
        return result;
      }
      ++result.draws;
      lastDraw = r.Draw;
    }
    end = start;
  }
  return result;
}

}  // namespace tombaro
