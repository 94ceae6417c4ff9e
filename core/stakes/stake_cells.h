#pragma once
// What the stakes list shows of a record: the nine cells, the row tint, the numbers drawn bold
// and blue, and the colour of the result columns. The list reads each record by index when a row
// is painted; nothing here keeps stakes in memory.

#include <array>
#include <optional>
#include <string>

#include "stakes/stake_record.h"
#include "util/spreadsheet_export.h"

namespace tombaro {

inline constexpr int kStakeColumns = 9;
enum StakeColumn { kStakeColDraw, kStakeColKind, kStakeColNumbers, kStakeColSample, kStakeColDrawn, kStakeColHits,
                   kStakeColMatched, kStakeColProfit, kStakeColComment };
inline constexpr std::array<int, kStakeColumns> kStakeColumnWidths = {60, 60, 120, 60, 120, 60, 60, 60, 1000};
// "№ тиража", "Вид ставки", ...
std::string stakeColumnCaption(int column);

// The record's results are shown: it is checked and its hit count is one a set can hold.
bool showsResults(const StakeRecord& stake);

// The cells of a row; all empty for a separator (draw <= 0). A number set whose count is outside
// 0..8 shows nothing. Money as "%.2f", rounded half away from zero.
std::array<std::string, kStakeColumns> stakeCells(const StakeRecord& stake);

struct StakeRowLook {
  std::optional<Rgb> tint;            // the kind's tint of an unselected row; nullopt: window colour
  std::optional<bool> profitable;     // checked: hits, matches and profit green (true) or red (false)
};
StakeRowLook stakeRowLook(const StakeRecord& stake);

// The number is one of the stake's matches: it is drawn bold and blue in the numbers columns.
bool isMatchedNumber(const StakeRecord& stake, int number);

class StakesFile;
// StakesXlsExport: the list as shown, titled "Ставки", one row per record (separators blank).
SpreadsheetTable stakeListTable(StakesFile& file);

}  // namespace tombaro
