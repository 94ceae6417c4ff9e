/*
 * Builds the sum distribution. theoreticalSumCounts counts the combinations for each sum by
 * dynamic programming. sumDistribution tallies the archive's sums beside it and derives the scale
 * and three threshold bands from the theoretical tally. sumDistributionSeries turns the result
 * into five chart series.
 */
#include "views/sum_distribution.h"

#include <algorithm>

#include "base/strings.h"
#include "views/view_grid.h"

namespace tombaro {

std::array<std::uint32_t, kMaxSum + 1> theoreticalSumCounts() {
  // ways[k][s]: k distinct numbers among those taken so far with sum s; each number joins once,
  // so every combination is counted once, whatever the order of its numbers.
  std::array<std::array<std::uint32_t, kMaxSum + 1>, kNumbersPerDraw + 1> ways{};
  ways[0][0] = 1;
  // k and s run downward so ways[k - 1] still holds counts without n, letting each number join a
  // combination at most once; e.g. after n = 1 and 2, ways[2][3] = 1.
  for (int n = 1; n <= kHighestNumber; ++n)
    for (int k = kNumbersPerDraw; k >= 1; --k)
      for (int s = kMaxSum; s >= n; --s) ways[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] +=
          ways[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s - n)];
  return ways[kNumbersPerDraw];
}

double SumDistribution::scaled(int count) const {
  if (tmax == 0) return 0;
  return static_cast<double>(count) / tmax * amax;
}

SumDistribution sumDistribution(const TDrawsArray& draws) {
  SumDistribution d;
  const auto counts = theoreticalSumCounts();
  for (int s = 0; s <= kMaxSum; ++s)
    if (counts[static_cast<std::size_t>(s)]) d.theory.push_back({s, static_cast<int>(counts[static_cast<std::size_t>(s)])});

  // Sums of damaged draws may lie anywhere in 0..6·255.
  std::vector<int> tally(kNumbersPerDraw * 255 + 1, 0);
  for (const TDrawData& draw : draws) ++tally[static_cast<std::size_t>(draw.sum())];
  for (std::size_t s = 0; s < tally.size(); ++s)
    if (tally[s]) d.actual.push_back({static_cast<int>(s), tally[s]});

  auto byCount = [](const SumCount& a, const SumCount& b) { return a.count < b.count; };
  const auto [lowest, highest] = std::minmax_element(d.theory.begin(), d.theory.end(), byCount);
  d.tmin = lowest->count;
  d.tmax = highest->count;
  // For an empty archive amax stays 0, so scaled returns 0 for every count.
  if (!d.actual.empty()) d.amax = std::max_element(d.actual.begin(), d.actual.end(), byCount)->count;

  // E.g. tmin 1 and tmax 100 give width 100 and, after truncation, thresholds 34, 51 and 67.
  const double width = d.tmax - d.tmin + 1;
  d.threshold = {static_cast<int>(d.tmin + width / 3), static_cast<int>(d.tmin + width / 2),
                 static_cast<int>(d.tmin + 2 * width / 3)};
  // The low end is sought from the first sum up to the middle entry, and the high end from the
  // last sum down to it, so each band spans the sums reaching the threshold on both sides of the
  // middle.
  const std::size_t middle = d.theory.size() / 2;
  for (std::size_t k = 0; k < 3; ++k) {
    const int t = d.threshold[k];
    for (std::size_t i = 0; i <= middle; ++i)
      if (d.theory[i].count >= t) {
        d.low[k] = d.theory[i].sum;
        break;
      }
    // i-- > middle tests before decrementing, so i runs from size - 1 down to middle without
    // unsigned wrap.
    for (std::size_t i = d.theory.size(); i-- > middle;)
      if (d.theory[i].count >= t) {
        d.high[k] = d.theory[i].sum;
        break;
      }
  }
  return d;
}

std::string sumBandTitle(const SumDistribution& d, std::size_t k) {
  static constexpr const char* kShares[3] = {"1/3", "1/2", "2/3"};
  return strf(Str::SumsBandSeries, static_cast<int>(k + 1), kShares[k], d.low[k], d.high[k]);
}

std::vector<GraphWindowSeries> sumDistributionSeries(const SumDistribution& d) {
  std::vector<GraphWindowSeries> series;
  series.reserve(5);  // the references below stay valid
  auto add = [&](std::string title, std::uint32_t colour, bool marked) -> GraphWindowSeries& {
    series.push_back({std::move(title), colour, marked, marked, {}});
    return series.back();
  };
  auto point = [](double x, double y) { return ChartPoint{x, y, pointLabel(x)}; };

  // Series order is actual, theory, then bands 1 to 3; only the actual tally gets markers and
  // labels.
  GraphWindowSeries& actual = add(str(Str::SumsActualSeries), rgb(255, 0, 0), true);
  for (const SumCount& c : d.actual) actual.points.push_back(point(c.sum, c.count));
  GraphWindowSeries& theory = add(str(Str::SumsTheorySeries), rgb(128, 0, 0), false);
  for (const SumCount& c : d.theory) theory.points.push_back(point(c.sum, d.scaled(c.count)));

  static constexpr std::uint32_t kColours[3] = {rgb(0, 128, 0), rgb(0, 0, 255), rgb(255, 0, 255)};
  for (std::size_t k = 0; k < 3; ++k) {
    GraphWindowSeries& band = add(sumBandTitle(d, k), kColours[k], false);
    // Each band is a flat line at its scaled threshold, drawn across every theoretical sum.
    for (const SumCount& c : d.theory) band.points.push_back(point(c.sum, d.scaled(d.threshold[k])));
  }
  return series;
}

}  // namespace tombaro
