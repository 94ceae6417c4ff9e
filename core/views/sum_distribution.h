#pragma once
// The sum distribution ("Распределение сумм тиражей и всех возможных комбинаций"): the sums of
// the archive's draws against the sums of all 13,983,816 combinations, with three bands of
// typical sums.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/records.h"
#include "views/graph_window_data.h"

namespace tombaro {

struct SumCount {
  int sum = 0;
  int count = 0;
  friend bool operator==(const SumCount&, const SumCount&) = default;
};

// How many ascending 6-number combinations of 1..49 have each sum (index = sum).
std::array<std::uint32_t, kMaxSum + 1> theoreticalSumCounts();

struct SumDistribution {
  std::vector<SumCount> theory;  // every sum of a combination, ascending (21..279)
  std::vector<SumCount> actual;  // every sum of an archive draw, ascending
  int tmax = 0, tmin = 0;        // largest and smallest count of the theoretical tally
  int amax = 0;                  // largest count of the actual tally
  // Thresholds T1..T3 at 1/3, 1/2 and 2/3 of Tmin..Tmax, and their bands of sums [low, high]
  // (0 where no sum reaches the threshold).
  std::array<int, 3> threshold{}, low{}, high{};

  // A theoretical count at the height of the actual tally: count / Tmax · Amax.
  double scaled(int count) const;
};

// Both tallies of the whole archive (the draw offset does not apply).
SumDistribution sumDistribution(const TDrawsArray& draws);

// The title of band k = 0..2: "Диапазон %d (от %s и выше по оси Y) - суммы %d-%d".
std::string sumBandTitle(const SumDistribution& d, std::size_t k);

// The series of the chart window: the actual tally (red, markers and labels), the scaled
// theoretical tally (dark red) and the three flat band levels (green, blue, magenta).
std::vector<GraphWindowSeries> sumDistributionSeries(const SumDistribution& d);

}  // namespace tombaro
