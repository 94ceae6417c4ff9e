/*
 * Builds the details dialog's number and date rows and the number card; the number row is always
 * present, the date row only when the displayed date is not blank after trimming.
 */
#include "archive/draw_info.h"

#include <algorithm>

#include "archive/draw_list.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/numbers.h"
#include "model/text_forms.h"

namespace tombaro {

std::vector<InfoRow> drawInfoRows(const TDrawData& draw) {
  std::vector<InfoRow> rows;
  rows.push_back({str(Str::InfoDrawNumber), numberText(draw.Number)});
  const std::string date = displayDate(draw);
  if (!trimView(date).empty()) rows.push_back({str(Str::InfoDrawDate), date});
  return rows;
}

NumberCard numberCard(const std::uint8_t* values, int count, int columns, int channelSize) {
  NumberCard card;
  // Clamping keeps at least one column, so the row count and cell arithmetic below never divide by
  // or multiply with zero.
  card.columns = std::clamp(columns, 1, kHighestNumber);
  card.rows = matrixRowCount(card.columns);
  card.cells.resize(static_cast<std::size_t>(card.rows * card.columns));
  for (int i = 0; i < count; ++i) {
    const int n = values[i];
    // Unset values (0) and anything above kHighestNumber are skipped.
    if (n < 1 || n > kHighestNumber) continue;
    // matrixRow and matrixColumn count from 1, hence the -1s; the row-major index matches
    // NumberCard::at.
    auto& cell = card.cells[static_cast<std::size_t>((matrixRow(n, card.columns) - 1) * card.columns +
                                                     matrixColumn(n, card.columns) - 1)];
    cell.number = n;
    cell.colour = groupColour(n, channelSize);
  }
  return card;
}

}  // namespace tombaro
