/*
 * Supplies the draws list with its columns, cell texts, cell colours, status texts and a
 * spreadsheet copy of the whole archive. List rows are positions, so row 0 is the newest draw and
 * rows are read through atPosition. The sorted option only reorders the six number columns through
 * displayedDraw; number, extra, sum and date come from the record as stored.
 */
#include "archive/draw_list.h"

#include <algorithm>

#include "base/codec.h"
#include "base/strings.h"
#include "model/numbers.h"
#include "model/text_forms.h"

namespace tombaro {

std::array<DrawListColumn, kDrawColCount> drawListColumns() {
  std::array<DrawListColumn, kDrawColCount> columns;
  columns[kDrawColNumber] = {str(Str::DrawColNumber), 54, false};
  for (int i = 0; i < kNumbersPerDraw; ++i) columns[kDrawColFirstValue + i] = {std::to_string(i + 1), 24, true};
  columns[kDrawColExtra] = {str(Str::DrawColExtra), 24, false};
  columns[kDrawColSum] = {str(Str::DrawColSum), 30, false};
  columns[kDrawColDate] = {str(Str::DrawColDate), 100, false};
  return columns;
}

TDrawData displayedDraw(const TDrawData& draw, bool sorted) { return sorted ? sortedCopy(draw) : draw; }

// Stored dates are in Windows-1251 and are converted to UTF-8 for display.
std::string displayDate(const TDrawData& draw) { return cp1251ToUtf8(draw.date()); }

std::string drawCellText(const TDrawData& draw, int column, bool sorted) {
  // The six number columns lie between kDrawColFirstValue and kDrawColExtra.
  if (column >= kDrawColFirstValue && column < kDrawColExtra) {
    const TDrawData shown = displayedDraw(draw, sorted);
    return numberText(shown.Values[column - kDrawColFirstValue]);
  }
  switch (column) {
    case kDrawColNumber: return numberText(draw.Number);
    case kDrawColExtra: return numberText(draw.Extra);
    case kDrawColSum: return numberText(draw.sum());
    case kDrawColDate: return displayDate(draw);
    default: return {};
  }
}

std::array<std::string, kDrawColCount> drawRowTexts(const TDrawData& draw, bool sorted) {
  const TDrawData shown = displayedDraw(draw, sorted);
  std::array<std::string, kDrawColCount> texts;
  // `shown` is already sorted when asked, so cells are read with sorted = false to avoid sorting
  // twice.
  for (int c = 0; c < kDrawColCount; ++c) texts[c] = drawCellText(shown, c, false);
  return texts;
}

std::optional<std::uint32_t> drawCellColour(const DrawArchive& archive, int row, int column,
                                            const DrawListStyle& style) {
  // Rows and the offset are both positions, so they compare directly.
  const bool offsetRow = row == archive.offset();
  // Without draw colouring only the offset row gets a colour; other cells keep the list's default.
  if (!style.colorDraws) return offsetRow ? std::optional<std::uint32_t>(kOffsetRowColour) : std::nullopt;
  const bool numberCell = column >= kDrawColFirstValue && column < kDrawColExtra;
  const TDrawData* draw = archive.atPosition(row);
  // Non-number cells, and rows outside the archive, take the offset colour on the offset row and
  // the plain colour elsewhere.
  if (!numberCell || !draw) return offsetRow ? kOffsetRowColour : kPlainCellColour;
  const TDrawData shown = displayedDraw(*draw, style.sorted);
  return groupColour(shown.Values[column - kDrawColFirstValue], style.channelSize);
}

std::array<std::string, 3> drawStatusTexts(const DrawArchive& archive) {
  std::array<std::string, 3> texts;
  texts[0] = strf(Str::StatusDrawCount, archive.size());
  texts[1] = strf(Str::StatusNextDraw, archive.nextDrawNumber());
  // The third text shows the draw after the offset only when that draw is in the archive;
  // otherwise it stays empty.
  if (archive.offset() >= 1 && archive.offset() < archive.size())
    texts[2] = valuesText(archive.numbersAt(archive.offset() - 1).data());
  return texts;
}

// The largest offset is the oldest draw's position, size - 1; an empty archive allows only 0.
int maxDrawOffset(const DrawArchive& archive) { return std::max(archive.size() - 1, 0); }

SpreadsheetTable drawListTable(const DrawArchive& archive, bool sorted) {
  SpreadsheetTable table;
  table.caption = str(Str::TabDraws);
  for (const auto& column : drawListColumns()) table.titles.push_back(column.caption);
  table.rows.reserve(archive.draws().size());
  for (int row = 0; row < archive.size(); ++row) {
    // Rows 0..size-1 always lie inside the archive, so atPosition never returns nullptr here; the
    // table runs newest first.
    const auto texts = drawRowTexts(*archive.atPosition(row), sorted);
    table.rows.emplace_back(texts.begin(), texts.end());
  }
  return table;
}

}  // namespace tombaro
