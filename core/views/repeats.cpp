#include "views/repeats.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/host.h"
#include "base/strings.h"
#include "model/numbers.h"

namespace tombaro {

namespace {
std::uint64_t numberMask(const TDrawData& d) {
  std::uint64_t mask = 0;
  for (int n : d.Values)
    if (isGameNumber(n)) mask |= std::uint64_t{1} << n;
  return mask;
}

// Ends the progress window also when the work fails.
struct ProgressScope {
  Host* host;
  ~ProgressScope() {
    if (host) host->progressEnd();
  }
};
}  // namespace

std::string RepeatsAnalysis::drawList(const RepeatsRow& row) const {
  std::string text;
  for (int i = 0; i < row.repeats; ++i) {
    if (i) text += ' ';
    text += std::to_string(listedDraws[row.firstListed + static_cast<std::size_t>(i)]);
  }
  return text;
}

RepeatsAnalysis analyzeRepeats(const TDrawsArray& draws, int length, int deep, Host* host) {
  RepeatsAnalysis a;
  const int size = static_cast<int>(draws.size());
  const int oldestAnalysed = std::max(0, size - std::max(length, 0));
  deep = std::max(deep, 0);
  std::vector<std::uint64_t> masks(draws.size());
  for (int i = std::max(0, oldestAnalysed - deep); i < size; ++i)
    masks[static_cast<std::size_t>(i)] = numberMask(draws[static_cast<std::size_t>(i)]);

  ProgressScope progress{host};
  if (host) host->progressStart(str(Str::MsgCollectingStats), size - oldestAnalysed);
  std::vector<std::uint8_t> matches(static_cast<std::size_t>(std::min(deep, size)));
  for (int p = size - 1; p >= oldestAnalysed; --p) {
    const int oldest = std::max(0, p - deep);
    const std::uint64_t mask = masks[static_cast<std::size_t>(p)];
    // First pass: the match count of each earlier draw, nearest first; how many of each, and the
    // order in which the counts first occur.
    std::array<int, kNumbersPerDraw + 1> tally{};
    std::array<int, kNumbersPerDraw> order{};
    int orderSize = 0;
    int largest = a.largestMatch;
    for (int q = p - 1, k = 0; q >= oldest; --q, ++k) {
      const int m = std::popcount(mask & masks[static_cast<std::size_t>(q)]);
      matches[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(m);
      largest = std::max(largest, m);
      if (m > 0 && tally[static_cast<std::size_t>(m)]++ == 0) order[static_cast<std::size_t>(orderSize++)] = m;
    }
    a.largestMatch = largest;
    // Second pass: each row's draw numbers in one contiguous run.
    std::array<std::size_t, kNumbersPerDraw + 1> next{};
    for (int i = 0; i < orderSize; ++i) {
      const int m = order[static_cast<std::size_t>(i)];
      next[static_cast<std::size_t>(m)] = a.listedDraws.size();
      a.rows.push_back({draws[static_cast<std::size_t>(p)].Number, m, tally[static_cast<std::size_t>(m)],
                        a.listedDraws.size()});
      a.listedDraws.resize(a.listedDraws.size() + static_cast<std::size_t>(tally[static_cast<std::size_t>(m)]));
    }
    for (int q = p - 1, k = 0; q >= oldest; --q, ++k) {
      const int m = matches[static_cast<std::size_t>(k)];
      if (m > 0) a.listedDraws[next[static_cast<std::size_t>(m)]++] = draws[static_cast<std::size_t>(q)].Number;
    }
    if (host) host->progressStep(size - p);
  }
  return a;
}

std::vector<ChartSeries> repeatsChart(const RepeatsAnalysis& analysis, std::mt19937& random) {
  std::uniform_int_distribution<int> part(0, 255);
  auto randomColour = [&] {
    const int r = part(random), g = part(random), b = part(random);
    return static_cast<std::uint32_t>(r | g << 8 | b << 16);
  };
  std::vector<ChartSeries> series;
  for (int m = 1; m <= analysis.largestMatch; ++m) {
    ChartSeries s{strf(Str::RepeatsSeriesTitle, m), randomColour(), 1, true, 0, {}};
    s.markerColour = randomColour();
    series.push_back(std::move(s));
  }
  for (auto row = analysis.rows.rbegin(); row != analysis.rows.rend(); ++row)
    series[static_cast<std::size_t>(row->matches - 1)].points.push_back(
        {static_cast<double>(row->draw), static_cast<double>(row->repeats), std::to_string(row->draw)});
  return series;
}

}  // namespace tombaro
