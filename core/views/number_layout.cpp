/*
 * Places the numbers of a stretch of draws on the layout grid and builds the compare lists.
 * shemaOfStretch scans the stretch from its newest draw and records each number's count and newest
 * draw number. LayoutGrid turns the distinct counts and draw numbers, both descending, into
 * headers and writes each number where its count and draw meet. compareList groups the same tally
 * by count.
 */
#include "views/number_layout.h"

#include <algorithm>
#include <array>
#include <functional>

#include "model/numbers.h"
#include "stats/stretch.h"

namespace tombaro {

namespace {
// Distinct values, descending.
std::vector<int> distinctDescending(std::vector<int> values) {
  // Sorting before std::unique makes equal values adjacent, so each is kept once; e.g. {3, 5, 3}
  // gives {5, 3}.
  std::sort(values.begin(), values.end(), std::greater<>());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

int positionIn(const std::vector<int>& descending, int v) {
  // lower_bound with std::greater searches the descending order; the callers pass values taken
  // from the same vector, so the result is the value's index, e.g. 3 in {5, 3} gives 1.
  return static_cast<int>(std::lower_bound(descending.begin(), descending.end(), v, std::greater<>()) -
                          descending.begin());
}

// (i - 1) / 5 is the block of five that i falls in, and even blocks form the band; e.g. 7 is in
// block 1 and so outside it.
bool inBand(int i) { return i >= 1 && i <= 95 && (i - 1) / 5 % 2 == 0; }
}  // namespace

TShemaArray shemaOfStretch(const TDrawsArray& draws, int lastIndex, int length) {
  TShemaArray shema;
  if (lastIndex < 0 || lastIndex >= static_cast<int>(draws.size()) || length < 1) return shema;
  std::array<int, kHighestNumber + 1> slot;
  // -1 marks a number not yet seen; otherwise the slot holds its index in shema, so each number
  // gets one entry.
  slot.fill(-1);
  for (int i = lastIndex; i >= stretchFirst(lastIndex, length); --i) {
    const TDrawData& d = draws[static_cast<std::size_t>(i)];
    for (int n : d.Values) {
      if (!isGameNumber(n)) continue;
      int& s = slot[static_cast<std::size_t>(n)];
      if (s < 0) {
        s = static_cast<int>(shema.size());
        // The scan runs from newest to oldest, so a number's first sighting is its newest
        // appearance and sets LastDraw.
        shema.push_back({n, 1, d.Number});
      } else {
        ++shema[static_cast<std::size_t>(s)].Count;
      }
    }
  }
  return shema;
}

LayoutGrid::LayoutGrid(const TShemaArray& shema, const std::bitset<256>& nextDraw) : LayoutGrid() {
  if (shema.empty()) return;
  std::vector<int> draws, counts;
  for (const auto& e : shema) {
    draws.push_back(e.LastDraw);
    counts.push_back(e.Count);
  }
  draws = distinctDescending(std::move(draws));
  counts = distinctDescending(std::move(counts));
  columns_ = static_cast<int>(draws.size()) + 1;
  rows_ = static_cast<int>(counts.size()) + 1;
  texts_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), {});
  bracketed_.assign(texts_.size(), 0);
  for (int c = 1; c < columns_; ++c) texts_[index(0, c)] = std::to_string(draws[static_cast<std::size_t>(c - 1)]);
  for (int r = 1; r < rows_; ++r) texts_[index(r, 0)] = std::to_string(counts[static_cast<std::size_t>(r - 1)]);
  for (const auto& e : shema) {
    // Headers take index 0, so both positions are shifted by one.
    const std::size_t i = index(positionIn(counts, e.Count) + 1, positionIn(draws, e.LastDraw) + 1);
    std::string& cell = texts_[i];
    if (!cell.empty()) cell += ", ";
    const bool next = nextDraw.test(static_cast<std::size_t>(e.Number));
    cell += next ? "[" + std::to_string(e.Number) + "]" : std::to_string(e.Number);
    if (next) bracketed_[i] = 1;
  }
}

std::optional<std::uint32_t> LayoutGrid::colour(int row, int column, bool gradient) const {
  if (row < 1 || row >= rows_ || column < 1 || column >= columns_) return std::nullopt;
  if (bracketed_[index(row, column)]) return kLime;
  return gradient ? layoutGradientColour(row, column, rows_, columns_) : layoutCheckerColour(row, column);
}

// E.g. row 1 of 3 rows: red is roundHalfUp(610, 3) = 203 and blue is roundHalfUp(455, 3) = 152.
std::uint32_t layoutGradientColour(int row, int column, int rows, int columns) {
  // Each component is rounded as a whole: 255 - 155·row/rows = (255·rows - 155·row) / rows.
  return rgb(roundHalfUp(255LL * rows - 155LL * row, rows), roundHalfUp(255LL * columns - 155LL * column, columns),
             roundHalfUp(100LL * rows + 155LL * row, rows));
}

std::uint32_t layoutCheckerColour(int row, int column) {
  // A row and column that are both in a band, or both outside one, get light green, so the colour
  // flips every five cells.
  return inBand(row) != inBand(column) ? rgb(255, 234, 234) : rgb(234, 255, 234);
}

std::string CompareList::caption() const {
  if (!hasStretch) return {};
  return std::to_string(oldestDraw) + " - " + std::to_string(newestDraw);
}

CompareList compareList(const TDrawsArray& draws, int lastIndex, int length) {
  CompareList list;
  if (lastIndex < 0 || lastIndex >= static_cast<int>(draws.size()) || length < 1) return list;
  const TShemaArray shema = shemaOfStretch(draws, lastIndex, length);
  // hasStretch is set only after the bounds check, so a list for invalid input keeps an empty
  // caption.
  list.hasStretch = true;
  list.newestDraw = draws[static_cast<std::size_t>(lastIndex)].Number;
  list.oldestDraw = draws[static_cast<std::size_t>(stretchFirst(lastIndex, length))].Number;
  std::vector<int> counts;
  for (const auto& e : shema) counts.push_back(e.Count);
  for (int c : distinctDescending(std::move(counts))) {
    CompareRow row{c, {}};
    // Each count row rescans the whole tally, so its numbers keep their order of first appearance
    // from the newest draw.
    for (const auto& e : shema)
      if (e.Count == c) row.numbers.push_back(e.Number);
    list.rows.push_back(std::move(row));
  }
  return list;
}

}  // namespace tombaro
