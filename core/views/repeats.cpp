/*
 * For each of the newest draws, counts how many earlier draws shared each number of matches with
 * it. analyzeRepeats turns the draws into number bitmasks. For each analysed draw it runs
 * tallyMatches over up to deep draws before it and emits one row per nonzero match count. drawList
 * later rereads the stored masks to name the matching draws, and repeatsChart turns the rows into
 * one series per match count.
 */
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

// How many earlier draws q (nearest down to oldest) share 0..6 numbers with `mask`, and the order
// in which the match counts first occur. The counts add up in 9-bit lanes of one register, one
// lane per match count, emptied every 511 draws: no memory write per pair. Built twice: with the
// processor's popcount instruction where it has one, and portable.
struct MatchTally {
  // counts[m] is the number of earlier draws sharing exactly m numbers; order[0..orderSize) lists
  // each m once, in the order it was first seen.
  std::array<int, kNumbersPerDraw + 1> counts{};
  std::array<int, kNumbersPerDraw + 1> order{};
  int orderSize = 0;
};
[[gnu::target_clones("popcnt", "default")]] void tallyMatches(std::uint64_t mask, const std::uint64_t* masks,
                                                               int nearest, int oldest, MatchTally& t) {
  constexpr int kLaneBits = 9;
  constexpr int kLaneMax = (1 << kLaneBits) - 1;
  unsigned seen = 0;
  for (int q = nearest; q >= oldest;) {
    // q down to q - 510 is at most 511 draws, the largest count a 9-bit lane holds, so no lane
    // carries into the next.
    const int blockEnd = std::max(oldest, q - (kLaneMax - 1));
    std::uint64_t lanes = 0;
    for (; q >= blockEnd; --q) {
      const int m = std::popcount(mask & masks[q]);
      // Adds one to lane m; e.g. m = 2 adds 1 << 18.
      lanes += std::uint64_t{1} << (kLaneBits * m);
      if (!(seen >> m & 1)) {
        seen |= 1u << m;
        t.order[static_cast<std::size_t>(t.orderSize++)] = m;
      }
    }
    // Each block's lanes are unpacked into counts before the register restarts at zero.
    for (std::size_t m = 0; m < t.counts.size(); ++m)
      t.counts[m] += static_cast<int>(lanes >> (kLaneBits * m) & kLaneMax);
  }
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
  const std::uint64_t mask = masks[static_cast<std::size_t>(row.index)];
  // Walks the same window that tallyMatches used for this draw, nearest first, keeping draws whose
  // shared count equals the row's.
  for (int q = row.index - 1; q >= std::max(0, row.index - deep); --q) {
    if (std::popcount(mask & masks[static_cast<std::size_t>(q)]) != row.matches) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(numbers[static_cast<std::size_t>(q)]);
  }
  return text;
}

RepeatsAnalysis analyzeRepeats(const TDrawsArray& draws, int length, int deep, Host* host) {
  RepeatsAnalysis a;
  const int size = static_cast<int>(draws.size());
  // A negative length analyses nothing, and a length beyond the archive analyses all of it.
  const int oldestAnalysed = std::max(0, size - std::max(length, 0));
  a.deep = std::min(std::max(deep, 0), size);
  a.masks.resize(draws.size());
  a.numbers.resize(draws.size());
  // Masks are filled from deep draws below the oldest analysed one, the furthest any comparison
  // reaches; older entries stay zero.
  for (int i = std::max(0, oldestAnalysed - a.deep); i < size; ++i) {
    a.masks[static_cast<std::size_t>(i)] = numberMask(draws[static_cast<std::size_t>(i)]);
    a.numbers[static_cast<std::size_t>(i)] = draws[static_cast<std::size_t>(i)].Number;
  }

  ProgressScope progress{host};
  if (host) host->progressStart(str(Str::MsgCollectingStats), size - oldestAnalysed);
  for (int p = size - 1; p >= oldestAnalysed; --p) {
    MatchTally t;
    // Compares draw p with indices p - 1 down to max(0, p - deep); for p = 0 the range is empty
    // and no row follows.
    tallyMatches(a.masks[static_cast<std::size_t>(p)], a.masks.data(), p - 1, std::max(0, p - a.deep), t);
    for (int i = 0; i < t.orderSize; ++i) {
      const int m = t.order[static_cast<std::size_t>(i)];
      a.largestMatch = std::max(a.largestMatch, m);
      // Draws sharing no number are counted but get no row.
      if (m > 0) a.rows.push_back({a.numbers[static_cast<std::size_t>(p)], m, t.counts[static_cast<std::size_t>(m)], p});
    }
    if (host) host->progressStep(size - p);
  }
  return a;
}

std::vector<ChartSeries> repeatsChart(const RepeatsAnalysis& analysis, std::mt19937& random) {
  std::uniform_int_distribution<int> part(0, 255);
  auto randomColour = [&] {
    const int r = part(random), g = part(random), b = part(random);
    // Packed as 0x00BBGGRR, the same layout that rgb produces.
    return static_cast<std::uint32_t>(r | g << 8 | b << 16);
  };
  std::vector<ChartSeries> series;
  for (int m = 1; m <= analysis.largestMatch; ++m) {
    ChartSeries s{strf(Str::RepeatsSeriesTitle, m), randomColour(), 1, true, 0, {}};
    s.markerColour = randomColour();
    series.push_back(std::move(s));
  }
  // Rows are read backward, so each series gets points from the oldest analysed draw to the
  // newest; series m sits at index m - 1.
  for (auto row = analysis.rows.rbegin(); row != analysis.rows.rend(); ++row)
    series[static_cast<std::size_t>(row->matches - 1)].points.push_back(
        {static_cast<double>(row->draw), static_cast<double>(row->repeats), std::to_string(row->draw)});
  return series;
}

}  // namespace tombaro
