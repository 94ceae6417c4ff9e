#pragma once
// What the number grids of the analysis views (card, layout, week days) share: colours, the
// selected rectangle and the reading of the selected cells.

#include <cstdint>
#include <string>
#include <vector>

#include "util/spreadsheet_export.h"

namespace tombaro {

// A colour as 0x00BBGGRR.
constexpr std::uint32_t rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue) << 16;
}
inline constexpr std::uint32_t kLime = rgb(0, 255, 0);

// numerator / denominator rounded to the nearest integer, halves up (both not negative,
// denominator above 0): the rounding of every colour gradient of the views.
constexpr int roundHalfUp(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

// "RRGGBB", upper-case hex.
std::string colourHex(std::uint32_t colour);

// A rectangle of grid cells, both corners included (grid coordinates: the fixed first row and
// column are row 0 and column 0).
struct GridRect {
  int left = 0, top = 0, right = -1, bottom = -1;
};

// The card's and the layout's filter commands need a selection that starts in column 1 or later
// and ends before column 50.
bool selectsNumberColumns(const GridRect& r);

// The texts of the cells of the rectangle, column by column from the left, each column from the
// top; cells outside 0..rows-1 x 0..columns-1 are left out.
template <class Grid>
std::vector<std::string> cellsColumnByColumn(const Grid& grid, const GridRect& r) {
  std::vector<std::string> texts;
  for (int c = r.left < 0 ? 0 : r.left; c <= r.right && c < grid.columnCount(); ++c)
    for (int row = r.top < 0 ? 0 : r.top; row <= r.bottom && row < grid.rowCount(); ++row)
      texts.push_back(grid.text(row, c));
  return texts;
}

// The grid as the spreadsheet export takes it: row 0 as the column titles, the other rows below.
template <class Grid>
SpreadsheetTable gridSpreadsheet(const std::string& caption, const Grid& grid) {
  SpreadsheetTable table{caption, {}, {}};
  for (int c = 0; c < grid.columnCount(); ++c) table.titles.push_back(grid.text(0, c));
  for (int r = 1; r < grid.rowCount(); ++r) {
    auto& row = table.rows.emplace_back();
    for (int c = 0; c < grid.columnCount(); ++c) row.push_back(grid.text(r, c));
  }
  return table;
}

// Numbers joined by the separator.
std::string joinNumbers(const std::vector<int>& numbers, const char* separator);

}  // namespace tombaro
