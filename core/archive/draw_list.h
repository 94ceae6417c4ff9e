#pragma once
// The draw list of the tab "Архив тиражей" without its widgets: columns, the texts and colours of
// each cell, the status bar panels 0-2 and the list as handed to the spreadsheet export. Row r
// shows the draw at position r (the newest draw at the top).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/draw_archive.h"
#include "util/spreadsheet_export.h"

namespace tombaro {

// Columns: draw number, the six numbers, the extra number, the sum, the date.
enum DrawListColumnIndex : int {
  kDrawColNumber = 0,
  kDrawColFirstValue = 1,  // columns 1..6
  kDrawColExtra = kDrawColFirstValue + kNumbersPerDraw,
  kDrawColSum,
  kDrawColDate,
  kDrawColCount
};

struct DrawListColumn {
  std::string caption;
  int width = 0;
  bool centred = false;
};
// "Тираж" 54; "1".."6" 24 each, centred; "E" 24; "S" 30; "Дата тиража" 100.
std::array<DrawListColumn, kDrawColCount> drawListColumns();

// How the list shows the draws (layout keys SortedDraws and ColorDraws, setting ChannelSize).
struct DrawListStyle {
  bool sorted = false;
  bool colorDraws = true;
  int channelSize = kDefaultChannelSize;
};

// The draw as displayed: its six numbers ascending when sorted display is on.
TDrawData displayedDraw(const TDrawData& draw, bool sorted);
// The date text for display (the record holds it as stored in the file, in Windows-1251).
std::string displayDate(const TDrawData& draw);

// Text of one cell of a draw.
std::string drawCellText(const TDrawData& draw, int column, bool sorted);
std::array<std::string, kDrawColCount> drawRowTexts(const TDrawData& draw, bool sorted);

inline constexpr std::uint32_t kOffsetRowColour = 0x00AAAAFF;  // light red, 0x00BBGGRR
inline constexpr std::uint32_t kPlainCellColour = 0x00FFFFFF;

// Background of a cell as 0x00BBGGRR; nullopt for the list's own background. The row at the
// offset is light red; with colouring on, the six number cells take the colour of the channel
// group of the number they show (also in the offset row) and the other cells are white.
std::optional<std::uint32_t> drawCellColour(const DrawArchive& archive, int row, int column,
                                            const DrawListStyle& style);

// Status bar panels 0-2: "Архив тиражей: %d", "Следующий тираж: %d" (next draw at the offset), and
// the six numbers of the next draw joined with ";" when it is already in the archive, else "".
std::array<std::string, 3> drawStatusTexts(const DrawArchive& archive);

// The largest value of the offset spin box: the last row (0 for an empty archive).
int maxDrawOffset(const DrawArchive& archive);

// The list as shown, newest first, for the spreadsheet export titled "Архив тиражей".
SpreadsheetTable drawListTable(const DrawArchive& archive, bool sorted);

}  // namespace tombaro
