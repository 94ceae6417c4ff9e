#pragma once
// The details dialog ("Подробная информация") without its widgets: the property rows of a draw and
// the number card that shows its six numbers on the 49-number matrix.

#include <cstdint>
#include <string>
#include <vector>

#include "model/records.h"

namespace tombaro {

struct InfoRow {
  std::string property;
  std::string value;
};

// "Номер тиража:" with the draw number, then "Дата тиража:" with the date when the draw has one.
// The rows of the statistic methods that rate a single draw follow them.
std::vector<InfoRow> drawInfoRows(const TDrawData& draw);

// The number card: the matrix of `columns` columns with the given numbers in their cells.
struct NumberCard {
  struct Cell {
    int number = 0;           // 0 for an empty cell
    std::uint32_t colour = 0; // channel-group colour 0x00BBGGRR of a shown number
  };
  int rows = 0;
  int columns = 0;
  std::vector<Cell> cells;  // row by row
  const Cell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
};

// Numbers outside 1..49 have no cell and are left out; `columns` is kept within 1..49.
NumberCard numberCard(const std::uint8_t* values, int count, int columns, int channelSize);

}  // namespace tombaro
