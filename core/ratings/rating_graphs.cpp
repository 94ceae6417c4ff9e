/*
 * Builds the point lists of the rating tab's graphs from the stakes file and the rating rows.
 * profitByDrawGraph sums profit per draw through ProfitDraws. stakesByDrawGraph starts at the
 * position found for the last 100 draws and keeps the checked stakes whose case-folded comment is
 * in a set of folded wanted comments. hitDistributionGraph needs only the rating rows. A read
 * failure goes through guarded and ends in nullopt, and too little data shows the
 * RatingsGraphTooLittle message.
 */
#include "ratings/rating_graphs.h"

#include <algorithm>
#include <unordered_set>

#include "base/codec.h"
#include "base/guarded.h"
#include "base/strings.h"
#include "stakes/stake_commands.h"

namespace tombaro {

namespace {
constexpr std::uint32_t kGreen = 0x008000, kBlue = 0xFF0000, kRed = 0x0000FF, kGrey = 0x808080;
constexpr int kRecentDraws = 100;

double units(Money m) { return static_cast<double>(m) / static_cast<double>(kMoneyUnit); }

// Keys are folded before they go in and before each lookup, so the plain hash of the bytes is
// enough. is_transparent lets contains() take the string_view from foldCp1251 without building a
// string.
struct FoldedHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

void ProfitDraws::add(std::int32_t draw, Money amount) {
  // byDraw_ maps a draw to its index in entries_, so a new draw is appended with sum 0 and keeps
  // the place where it first appeared. Example: add(5, 10), add(3, 2), add(5, -4) gives entries
  // {5, 6}, {3, 2}.
  const auto [it, added] = byDraw_.try_emplace(draw, entries_.size());
  if (added) entries_.push_back({draw, 0});
  entries_[it->second].sum += amount;
}

ProfitDraws profitDraws(StakesFile& file) {
  ProfitDraws draws;
  file.forEach(0, [&](std::int64_t, const StakeRecord& r) {
    if (r.Draw >= 0) draws.add(r.Draw, r.Profit);
  });
  return draws;
}

std::optional<StakeGraph> profitByDrawGraph(Host& host, Stakes& stakes) {
  BusyScope busy(host, str(Str::RatingsGraphBuilding));
  ProfitDraws draws;
  // The draws are built inside the lambda so that a read error is reported by guarded and no graph
  // is shown.
  if (!guarded(host, Str::StakesRecordReadError, [&] { draws = profitDraws(stakes.file()); })) return std::nullopt;
  if (draws.entries().empty()) {
    host.error(str(Str::RatingsGraphTooLittle));
    return std::nullopt;
  }
  StakeGraph graph{str(Str::HintStakesGraphDraws), {}};
  Money total = 0;
  for (const auto& e : draws.entries()) total += e.sum;
  // The average is per draw, not per stake: sums of 10, -4 and 6 give 12 / 3 = 4 units at every
  // draw.
  const double average = units(total) / static_cast<double>(draws.entries().size());
  const std::string drawSeries = str(Str::SeriesDrawProfit), averageSeries = str(Str::SeriesAverage),
                    runningSeries = str(Str::SeriesAccumulated);
  // The running total stays in Money and is converted per point, so the red series gathers no
  // floating-point error from the summing.
  Money running = 0;
  for (const auto& e : draws.entries()) {
    running += e.sum;
    graph.points.push_back({double(e.draw), drawSeries, units(e.sum), true, true, kGreen});
    graph.points.push_back({double(e.draw), averageSeries, average, false, false, kBlue});
    graph.points.push_back({double(e.draw), runningSeries, units(running), true, true, kRed});
  }
  return graph;
}

std::optional<StakeGraph> stakesByDrawGraph(Host& host, Stakes& stakes, std::span<const std::string> comments,
                                            StakeMeasure measure) {
  BusyScope busy(host, str(Str::RatingsGraphBuilding));
  if (comments.empty()) {
    host.error(str(Str::RatingsGraphTooLittle));
    return std::nullopt;
  }
  const auto recent = positionAtRecentDraws(host, stakes, kRecentDraws);
  if (!recent) return std::nullopt;
  if (recent->draws < 2) {
    host.error(str(Str::RatingsGraphTooLittle));
    return std::nullopt;
  }
  std::unordered_set<std::string, FoldedHash, std::equal_to<>> wanted;
  // One buffer serves every fold, since each text is at most kRatingCommentMax bytes, and the set
  // stores its own copy of the folded bytes.
  char folded[kRatingCommentMax];
  for (const std::string& c : comments) {
    // Converted and cut to the rating's comment limit, the same limit a stake's comment gets, so a
    // long wanted comment still matches the stored one.
    const std::string bytes = utf8ToCp1251(c).substr(0, kRatingCommentMax);
    wanted.emplace(foldCp1251(bytes, folded));
  }
  StakeGraph graph{str(measure == StakeMeasure::Hits ? Str::HintStakesGraphOverlap : Str::HintStakesGraphProfits), {}};
  const bool read = guarded(host, Str::StakesRecordReadError, [&] {
    stakes.file().forEach(recent->first, [&](std::int64_t, const StakeRecord& r) {
      // Draw 0 is left out here although profitDraws keeps it, and a stake with a negative hit
      // count is dropped too.
      if (!r.isChecked() || r.Draw <= 0 || r.hits() < 0) return;
      const std::string_view comment(r.CommentChars, std::min<std::size_t>(r.CommentLength, kRatingCommentMax));
      if (!wanted.contains(foldCp1251(comment, folded))) return;
      const double y = measure == StakeMeasure::Hits ? double(r.hits()) : units(r.Profit);
      // The series is the stake's own comment text; comments that differ only in letter case share
      // one series, because series titles match regardless of case.
      graph.points.push_back({double(r.Draw), r.comment(), y, true, true, 0});
    });
  });
  if (!read) return std::nullopt;
  return graph;
}

StakeGraph hitDistributionGraph(const Ratings& ratings, std::span<const std::size_t> rows) {
  StakeGraph graph{str(Str::RatingsGraphOverlapTitle), {}};
  std::uint32_t most = 0;
  // The expected counts are scaled to the largest stake count among the selected rows; with no
  // rows, most is 0 and the grey series is all zero. Example: most = 1000 gives 246820 x 1000 /
  // 13983816, about 17.65, for 3 hits.
  for (std::size_t r : rows) most = std::max(most, ratings.rows()[r].Stakes);
  const std::string expected = str(Str::SeriesExpectedHits);
  for (int i = 0; i < kHitCategories; ++i)
    graph.points.push_back({double(i), expected,
                            static_cast<double>(kHitCombinations[static_cast<std::size_t>(i)]) * most /
                                static_cast<double>(kAllCombinations),
                            true, false, kGrey});
  for (std::size_t r : rows) {
    const RatingRecord& row = ratings.rows()[r];
    const std::string comment = row.comment();
    for (int i = 0; i < kHitCategories; ++i) graph.points.push_back({double(i), comment, double(row.HitCounts[i]), true, false, 0});
  }
  return graph;
}

}  // namespace tombaro
