#pragma once
// The number card ("Карта"): one row per draw of the whole archive, newest first, one column per
// number, so that repeats, neighbours and channels show as coloured patterns.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game.h"
#include "model/records.h"
#include "views/view_grid.h"

namespace tombaro {

struct CardColourOptions {
  bool channels = true;   // "ColorCard": cells in the channel colour of their number
  bool sequences = true;  // "ColorCardSequences": repeats and neighbours
  int channelSize = kDefaultChannelSize;
};

// Grid coordinates: row 0 holds the headers, rows 1.. the draws; column 0 the draw number,
// columns 1..49 the numbers, column 50 ("E") the extra number.
class DrawCard {
 public:
  static constexpr int kExtraColumn = kHighestNumber + 1;

  DrawCard() : DrawCard(TDrawsArray{}) {}
  // An empty archive gives one empty row. Numbers outside 1..49 are not placed.
  explicit DrawCard(const TDrawsArray& draws);

  int rowCount() const { return static_cast<int>(rows_.size()) + 1; }
  int columnCount() const { return kExtraColumn + 1; }
  std::string text(int row, int column) const;
  // The colour of an unselected data cell of columns 1..49; nullopt for the grid's normal colour
  // (every other cell).
  std::optional<std::uint32_t> colour(int row, int column, const CardColourOptions& options) const;

 private:
  struct Row {
    bool filled = false;
    int number = 0;
    int extra = 0;
    std::uint64_t numbers = 0;  // bit n set when the draw holds n
  };
  bool has(int row, int n) const;
  std::vector<Row> rows_;  // newest first
};

// The refill is skipped when not forced and the grid already has one row per draw plus the header.
inline bool cardNeedsRefill(bool force, int gridRows, int drawCount) { return force || gridRows != drawCount + 1; }

}  // namespace tombaro
