/*
 * Wraps the stakes file and the check in the steps the user sees. Each operation shows its panel
 * message through a BusyScope, runs inside guarded so a thrown Error becomes that operation's
 * error box, then refreshes the stakes list with a follow mode. Appends go through appendCopies,
 * which can spread one stake over several draws with separators between them. createStake,
 * createStakesFor and the record rewrites run checkStakes afterwards; removing every record asks
 * the ratings to recompute instead.
 */
#include "stakes/stake_commands.h"

#include <limits>

#include "archive/archive_commands.h"
#include "base/error.h"
#include "base/guarded.h"
#include "base/strings.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {
using Follow = StakesChanged::Follow;

// Append stake without the box: the copies and their separators go into the append buffer.
void appendCopies(StakesFile& file, const StakeRecord& stake, int draws) {
  // A checked stake is refused before anything is written.
  if (stake.isChecked()) throw Error(str(Str::StakeCheckedAppend));
  // Zero, negative and one all append the stake once, unchanged and without a separator.
  if (draws <= 1) {
    file.append(stake);
    return;
  }
  // The last draw is computed in 64 bits so the overflow is caught before any write. Example: Draw
  // = INT32_MAX - 1 with 3 draws gives INT32_MAX + 1 and is refused.
  if (static_cast<std::int64_t>(stake.Draw) + draws - 1 > std::numeric_limits<std::int32_t>::max())
    throw Error(strf(Str::StakeDrawsBeyondLast, draws, stake.Draw));
  const StakeRecord separator = separatorRecord();
  StakeRecord copy = stake;
  for (int i = 0; i < draws; ++i) {
    // A copy gets a separator in front only while lastDraw() is positive.
    if (file.lastDraw() > 0) file.append(separator);
    copy.Draw = stake.Draw + i;
    file.append(copy);
  }
}

std::optional<std::int64_t> rewriteStakes(Host& host, Stakes& stakes,
                                          const std::function<bool(std::int64_t, const StakeRecord&)>& keep) {
  std::optional<std::int64_t> removed;
  {
    // The braces end the deleting message before checkStakes shows its own.
    BusyScope busy(host, str(Str::StakesDeleting));
    guarded(host, Str::StakesDeleteError, [&] { removed = stakes.file().rewrite(keep); });
  }
  // The check and the refresh run whatever the rewrite's outcome; `removed` stays nullopt after a
  // failure.
  checkStakes(host, stakes);
  stakes.refreshList();
  return removed;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The file

bool loadStakes(Host& host, Stakes& stakes) {
  StakesFile& file = stakes.file();
  BusyScope busy(host, str(Str::StakesLoading));
  // An open failure returns without the version check.
  if (!guarded(host, Str::StakesReadError, [&] { file.open(); })) return false;
  std::optional<std::filesystem::path> movedTo;
  const bool checked = guarded(host, Str::StakesReadError, [&] {
    // movedTo is set only when a damaged file was replaced by an empty one.
    if (!file.wellFormed()) movedTo = file.replaceWithEmpty();
  });
  if (!checked) {
    // After a failed check the file is closed again so it is not left held.
    file.close();
    return false;
  }
  if (movedTo) host.warning(strf(Str::StakesMovedAside, movedTo->string()));
  stakes.refreshList();
  return true;
}

bool openStakes(Host& host, Stakes& stakes, const LayoutFile& layout) {
  stakes.readSwitches(layout);
  return loadStakes(host, stakes);
}

void saveStakes(Host& host, Stakes& stakes) {
  // A file that was never opened is skipped without any message.
  if (!stakes.file().isOpen()) return;
  BusyScope busy(host, str(Str::SavingStakes));
  guarded(host, Str::StakesWriteError, [&] { stakes.file().close(); });
}

std::optional<StakeRecord> readStake(Host& host, Stakes& stakes, StakeOrigin origin, std::int64_t index) {
  std::optional<StakeRecord> r;
  guarded(host, Str::StakesRecordReadError, [&] { r = stakes.file().read(origin, index); });
  return r;
}

bool writeStake(Host& host, Stakes& stakes, StakeOrigin origin, std::int64_t index, const StakeRecord& stake) {
  return guarded(host, Str::StakesAppendError, [&] {
    stakes.file().write(origin, index, stake);
    // Each write is flushed at once.
    stakes.file().flush();
  });
}

std::optional<bool> containsStake(Host& host, Stakes& stakes, std::int32_t draw, const TNumbersData& numbers) {
  std::optional<bool> found;
  guarded(host, Str::StakesSearchError, [&] { found = stakes.file().contains(draw, numbers); });
  return found;
}

std::optional<RecentStakes> positionAtRecentDraws(Host& host, Stakes& stakes, int limit) {
  std::optional<RecentStakes> recent;
  guarded(host, Str::StakesPositionError, [&] { recent = recentStakes(stakes.file(), limit); });
  return recent;
}

// ---------------------------------------------------------------------------------------------
// New stakes

std::int32_t defaultStakeDraw(const DrawArchive& archive) {
  const int next = archive.nextDrawNumber();
  // An archive whose next number is 0 or below yields draw 1.
  return next > 0 ? next : 1;
}

StakeRecord manualStake(const TStatList& registry, std::int32_t draw, const TNumbersData& numbers, std::int32_t sample) {
  StakeRecord r;
  r.Kind = static_cast<std::uint8_t>(StakeKind::Manual);
  r.Draw = draw;
  r.Sample = sample;
  r.Numbers = numbers;
  // A match count of -1 prices the stake as unchecked, the same value appendEach uses.
  r.Profit = registry.stakeResult(numbers.Count, -1);
  r.setComment(str(Str::StakeManualComment));
  return r;
}

bool appendStake(Host& host, Stakes& stakes, const StakeRecord& stake, int draws) {
  return guarded(host, Str::StakesAppendError, [&] {
    appendCopies(stakes.file(), stake, draws);
    stakes.file().flush();
  });
}

bool createStake(Host& host, Stakes& stakes, const StakeRecord& stake, int draws) {
  bool appended = false;
  {
    BusyScope busy(host, str(Str::StakesCreatingOne));
    appended = appendStake(host, stakes, stake, draws);
  }
  // Only a successful append is checked, but the list is refreshed either way.
  if (appended) checkStakes(host, stakes);
  stakes.refreshList(Follow::SelectLast);
  return appended;
}

bool createStakes(Host& host, Stakes& stakes, const StakeRecord& stake, int draws, bool bulk) {
  bool appended = false;
  {
    BusyScope busy(host, str(Str::StakesCreatingMany));
    appended = appendStake(host, stakes, stake, draws);
  }
  // The list scrolls when scrolling is on or the call is not part of a bulk run; otherwise it
  // stays put.
  stakes.refreshList(stakes.scrollEnabled() || !bulk ? Follow::ScrollToLast : Follow::Stay);
  return appended;
}

namespace {
template <class Numbers, class ToNumbers>
bool appendEach(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const Numbers> sets, int draws,
                ToNumbers toSet) {
  // The whole loop runs inside one guarded call, so the first throw skips the remaining sets and
  // the flush. The sets appended before it are not taken back.
  return guarded(host, Str::StakesAppendError, [&] {
    StakeRecord stake = pattern;
    for (const Numbers& set : sets) {
      stake.Numbers = toSet(set);
      // Each set is priced for its own count, unchecked.
      stake.Profit = stakes.registry().stakeResult(stake.Numbers.Count, -1);
      appendCopies(stakes.file(), stake, draws);
    }
    stakes.file().flush();
  });
}

template <class Numbers>
bool createEach(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const Numbers> sets, int draws) {
  bool appended = false;
  {
    BusyScope busy(host, str(Str::StakesCreatingMany));
    // Picks the appendStakesFor overload that matches the set type.
    appended = appendStakesFor(host, stakes, pattern, sets, draws);
  }
  // This first refresh runs even after a failure; the second one, after the check, selects the
  // last row.
  stakes.refreshList(stakes.scrollEnabled() ? Follow::ScrollToLast : Follow::Stay);
  if (!appended) return false;
  checkStakes(host, stakes);
  stakes.refreshList(Follow::SelectLast);
  return true;
}
}  // namespace

bool appendStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TNumbersData> numbers,
                     int draws) {
  return appendEach(host, stakes, pattern, numbers, draws, [](const TNumbersData& n) { return n; });
}

bool appendStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TCombData> combs,
                     int draws) {
  return appendEach(host, stakes, pattern, combs, draws, [](const TCombData& c) { return toNumbers(c); });
}

bool createStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TNumbersData> numbers,
                     int draws) {
  return createEach(host, stakes, pattern, numbers, draws);
}

bool createStakesFor(Host& host, Stakes& stakes, const StakeRecord& pattern, std::span<const TCombData> combs,
                     int draws) {
  return createEach(host, stakes, pattern, combs, draws);
}

// ---------------------------------------------------------------------------------------------
// The check

std::optional<std::int64_t> checkStakes(Host& host, Stakes& stakes, std::int64_t from) {
  // Without stakes it returns 0 at once, with no busy message.
  if (!stakes.file().hasStakes()) return 0;
  BusyScope busy(host, str(Str::StakesChecking));
  std::optional<std::int64_t> checked;
  guarded(host, Str::StakesCheckError, [&] { checked = checkStakeFile(host, stakes, from); });
  return checked;
}

std::optional<std::int64_t> checkStakesAndRefresh(Host& host, Stakes& stakes) {
  const auto checked = checkStakes(host, stakes);
  stakes.refreshList();
  return checked;
}

// ---------------------------------------------------------------------------------------------
// Deleting

bool deleteStakes(Host& host, Stakes& stakes, std::int64_t first, std::int64_t last) {
  // A reversed range returns false before the question is asked.
  if (first > last) return false;
  const std::int64_t rows = last - first + 1;
  if (!host.questionNoDefault(str(Str::TitleWarning), deleteQuestion(static_cast<int>(rows)))) return false;
  return removeStakes(host, stakes, first, last).has_value();
}

std::optional<std::int64_t> removeStakes(Host& host, Stakes& stakes, std::int64_t first, std::int64_t last) {
  const std::int64_t records = stakes.file().count();
  for (const std::int64_t index : {first, last}) {
    // Both ends must lie inside the file; the message names the offending index.
    if (index < 0 || index >= records || first > last) {
      host.error(strf(Str::StakesDeleteError, strf(Str::StakesRecordNotFound, index)));
      return std::nullopt;
    }
  }
  // The rewrite keeps every record outside [first, last].
  return rewriteStakes(host, stakes, [&](std::int64_t index, const StakeRecord&) { return index < first || index > last; });
}

std::optional<std::int64_t> deleteStakesWhere(Host& host, Stakes& stakes, const StakeCondition& condition) {
  return rewriteStakes(host, stakes, [&](std::int64_t, const StakeRecord& r) {
    // Separators always stay; any other record stays only when its hit count fails the condition.
    return r.Kind == static_cast<std::uint8_t>(StakeKind::Separator) || !meetsCondition(r.hits(), condition);
  });
}

bool clearStakes(Host& host, Stakes& stakes) {
  const std::int64_t records = stakes.file().count();
  // An empty file returns false without a question.
  if (records == 0) return false;
  if (!host.questionNoDefault(str(Str::TitleWarning), deleteQuestion(static_cast<int>(records)))) return false;
  return removeAllStakes(host, stakes).has_value();
}

std::optional<std::int64_t> removeAllStakes(Host& host, Stakes& stakes) {
  std::optional<std::int64_t> removed;
  {
    BusyScope busy(host, str(Str::StakesDeleting));
    guarded(host, Str::StakesDeleteError, [&] {
      // The count is read before truncating, so `removed` is the number of records the file held.
      const std::int64_t records = stakes.file().count();
      stakes.file().truncate();
      removed = records;
    });
  }
  stakes.refreshList();
  // The ratings are recomputed only after a successful truncate, and only when the hook is set.
  if (removed && stakes.ratings.recompute) stakes.ratings.recompute();
  return removed;
}

}  // namespace tombaro
