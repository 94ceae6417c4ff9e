#pragma once
// The layout ("Схема"): the numbers of a stretch of recent draws placed by how often they came
// out (rows) and the draw they came out in last (columns); and the five compare lists, the
// numbers of five stretches grouped by count.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "views/view_grid.h"

namespace tombaro {

// One number seen in the stretch.
struct TShemaItem {
  int Number = 0;
  int Count = 0;     // appearances in the stretch
  int LastDraw = 0;  // draw number of its newest appearance
};
// In order of first appearance, scanning from the newest draw of the stretch.
using TShemaArray = std::vector<TShemaItem>;

// The stretch of `length` draws ending at index `lastIndex` (not below the oldest draw; empty for
// a negative lastIndex). Numbers outside 1..49 are skipped.
TShemaArray shemaOfStretch(const TDrawsArray& draws, int lastIndex, int length);

// Grid coordinates: row 0 the latest-draw headers (descending), column 0 the count headers
// (descending); cell (count c, latest draw d) the numbers with that count and latest draw, in
// the order of the TShemaArray, joined by ", ", a number of the next draw written "[n]".
class LayoutGrid {
 public:
  LayoutGrid() : rows_(2), columns_(2), texts_(4), bracketed_(4) {}
  // `nextDraw`: the numbers of the draw that follows the stretch (empty at offset 0). Nothing to
  // show leaves the empty 2 x 2 grid.
  LayoutGrid(const TShemaArray& shema, const std::bitset<256>& nextDraw);

  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }
  const std::string& text(int row, int column) const { return texts_[index(row, column)]; }
  // The colour of an unselected data cell: lime for a cell with a bracketed number, else the
  // gradient or the 5 x 5 checkerboard. Header cells: nullopt.
  std::optional<std::uint32_t> colour(int row, int column, bool gradient) const;

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  int rows_, columns_;
  std::vector<std::string> texts_;
  std::vector<char> bracketed_;
};

// The gradient of a data cell in a grid of `rows` x `columns` (both counted with the headers):
// red 255 - 155·row/rows, green 255 - 155·column/columns, blue 100 + 155·row/rows, each component
// rounded as a whole to the nearest integer, halves up.
std::uint32_t layoutGradientColour(int row, int column, int rows, int columns);
// The checkerboard of 5 x 5 blocks: light red where exactly one of column and row lies in
// 1..5, 11..15, .., 91..95, light green elsewhere.
std::uint32_t layoutCheckerColour(int row, int column);

// One compare list: rows by count, descending; numbers in order of first appearance from the
// newest draw (no brackets).
struct CompareRow {
  int count = 0;
  std::vector<int> numbers;
};
struct CompareList {
  bool hasStretch = false;             // false when no draw is in use
  int oldestDraw = 0, newestDraw = 0;  // draw numbers of the stretch's ends
  std::vector<CompareRow> rows;
  // The stretch column's caption: "oldest - newest"; empty for an empty stretch.
  std::string caption() const;
};
CompareList compareList(const TDrawsArray& draws, int lastIndex, int length);

}  // namespace tombaro
