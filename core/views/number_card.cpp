/*
 * Builds the number card from a draw archive. Each draw becomes a row holding a bitmask of its
 * game numbers, newest first. text and colour read cells back by grid coordinates, where row 0 is
 * the headers and grid row r is rows_[r - 1].
 */
#include "views/number_card.h"

#include "base/strings.h"
#include "model/numbers.h"

namespace tombaro {

namespace {
constexpr std::uint32_t kYellow = rgb(255, 255, 0);
constexpr std::uint32_t kAqua = rgb(0, 255, 255);
}  // namespace

DrawCard::DrawCard(const TDrawsArray& draws) {
  rows_.reserve(draws.empty() ? 1 : draws.size());
  // Reverse iteration puts the archive's last element, the newest draw, into grid row 1.
  for (auto d = draws.rbegin(); d != draws.rend(); ++d) {
    Row row{true, d->Number, d->Extra, 0};
    for (int v : d->Values)
      if (isGameNumber(v)) row.numbers |= std::uint64_t{1} << v;
    rows_.push_back(row);
  }
  // The placeholder keeps rowCount at 2 so the grid has a data row; it stays unfilled, so text
  // shows nothing for it.
  if (rows_.empty()) rows_.push_back({});
}

bool DrawCard::has(int row, int n) const {
  if (row < 1 || row > static_cast<int>(rows_.size()) || !isGameNumber(n)) return false;
  return (rows_[static_cast<std::size_t>(row - 1)].numbers >> n & 1) != 0;
}

std::string DrawCard::text(int row, int column) const {
  if (row == 0) {
    if (column == kExtraColumn) return str(Str::DrawColExtra);
    return column >= 1 && column <= kHighestNumber ? std::to_string(column) : std::string();
  }
  if (row < 0 || row >= rowCount()) return {};
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  if (!r.filled) return {};
  if (column == 0) return std::to_string(r.number);
  if (column == kExtraColumn) return std::to_string(r.extra);
  return has(row, column) ? std::to_string(column) : std::string();
}

std::optional<std::uint32_t> DrawCard::colour(int row, int column, const CardColourOptions& options) const {
  if (row < 1 || row >= rowCount() || !isGameNumber(column)) return std::nullopt;
  if (options.sequences && has(row, column)) {
    // Neighbours are the numbers one below and one above in the same draw.
    const bool neighbour = has(row, column - 1) || has(row, column + 1);
    // has rejects row 0 and rows past the last draw, so the first and last draw rows compare with
    // only one adjacent row.
    const bool repeat = has(row - 1, column) || has(row + 1, column);
    // Repeated and next to another number gives yellow; only repeated gives lime; only a neighbour
    // gives aqua.
    if (repeat) return neighbour ? kYellow : kLime;
    if (neighbour) return kAqua;
  }
  if (options.channels) return groupColour(column, options.channelSize);
  return std::nullopt;
}

}  // namespace tombaro
