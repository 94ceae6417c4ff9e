#pragma once
// The points of the four graphs of the rating tab, in the order the graph window gets them: the
// profit per draw of all stakes (StakesGraphDraws), the hits or the profit per draw of the stakes
// of the selected rows (StakesGraphOverlap, StakesGraphProfits), and the hit distribution of the
// selected rows against the expected one (RatingsGraphOverlap). Money in currency units.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/host.h"
#include "ratings/ratings.h"
#include "stakes/stakes.h"

namespace tombaro {

struct GraphPoint {
  double x = 0;
  std::string series;  // the series is known by its title, letter case ignored
  double y = 0;
  bool pointer = false;  // point markers
  bool labels = false;   // value labels
  std::uint32_t colour = 0;  // 0x00BBGGRR; 0 the chart's own
};

struct StakeGraph {
  std::string title;  // the window's title
  std::vector<GraphPoint> points;
};

// Profit summed per draw, the draws in the order they first appear.
class ProfitDraws {
 public:
  struct Entry {
    std::int32_t draw = 0;
    Money sum = 0;
  };
  void add(std::int32_t draw, Money amount);
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::int32_t, std::size_t> byDraw_;
};

// The draws' sums from the stakes file (every stake on a draw >= 0, checked or not).
ProfitDraws profitDraws(StakesFile& file);
// The three series per draw: the draw's sum (green, markers and labels), the average over the
// draws (blue, plain) and the running sum (red, markers and labels). No draw: the "more than one
// draw" error and nullopt.
std::optional<StakeGraph> profitByDrawGraph(Host& host, Stakes& stakes);

enum class StakeMeasure { Hits, Profit };
// The checked stakes of the last 100 draws whose comment is one of `comments` (letter case
// ignored), each a point (draw, hits or profit) in the series of its own comment. No comment, or
// fewer than 2 draws: the "more than one draw" error and nullopt.
std::optional<StakeGraph> stakesByDrawGraph(Host& host, Stakes& stakes, std::span<const std::string> comments,
                                            StakeMeasure measure);

// "Нормальные значения" (grey): the combinations with i hits scaled to the largest stake count of
// the rows; then per row its counts of 0..6 hits in the series of its comment.
StakeGraph hitDistributionGraph(const Ratings& ratings, std::span<const std::size_t> rows);

}  // namespace tombaro
