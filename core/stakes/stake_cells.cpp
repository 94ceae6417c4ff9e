/*
 * Turns one stake record into what the stakes list shows: a column caption, the nine cell texts,
 * the row tint with its profit colour, and whether a number is among the matches. The result
 * columns and the profit colour depend on showsResults. stakeListTable runs stakeCells over every
 * record of the file to build a spreadsheet export.
 */
#include "stakes/stake_cells.h"

#include <algorithm>

#include "base/strings.h"
#include "model/text_forms.h"
#include "stakes/stakes_file.h"

namespace tombaro {

std::string stakeColumnCaption(int column) {
  static constexpr Str kCaptions[kStakeColumns] = {
      Str::StakeColDraw, Str::StakeColKind, Str::StakeColNumbers, Str::StakeColSample,  Str::StakeColDrawn,
      Str::StakeColHits, Str::StakeColMatched, Str::StakeColProfit, Str::StakeColComment};
  // An index outside 0..8 gives an empty caption instead of reading past the table.
  return column >= 0 && column < kStakeColumns ? str(kCaptions[column]) : std::string();
}

bool showsResults(const StakeRecord& stake) { return stake.isChecked() && validNumberCount(stake.Matched.Count); }

std::array<std::string, kStakeColumns> stakeCells(const StakeRecord& stake) {
  std::array<std::string, kStakeColumns> cells;
  // A separator returns nine empty strings before any field is read.
  if (stake.isSeparator()) return cells;
  cells[kStakeColDraw] = std::to_string(stake.Draw);
  cells[kStakeColKind] = stakeSourceName(stake.Kind);
  if (validNumberCount(stake.Numbers.Count)) cells[kStakeColNumbers] = numbersText(stake.Numbers, ";");
  cells[kStakeColSample] = std::to_string(stake.Sample);
  // For an unchecked stake the drawn, hits and matched cells stay empty, while the profit and
  // comment cells are still filled.
  if (showsResults(stake)) {
    cells[kStakeColDrawn] = valuesText(stake.Drawn);
    cells[kStakeColHits] = std::to_string(stake.hits());
    cells[kStakeColMatched] = numbersText(stake.Matched, " ");
  }
  cells[kStakeColProfit] = moneyText(stake.Profit);
  cells[kStakeColComment] = stake.comment();
  return cells;
}

StakeRowLook stakeRowLook(const StakeRecord& stake) {
  StakeRowLook look;
  look.tint = stakeKindTint(stake.Kind);
  // Separators and stakes without results keep `profitable` unset, so they get no colour. A profit
  // of exactly 0 counts as false.
  if (!stake.isSeparator() && showsResults(stake)) look.profitable = stake.Profit > 0;
  return look;
}

bool isMatchedNumber(const StakeRecord& stake, int number) {
  if (!showsResults(stake)) return false;
  // Only the first Matched.Count values are searched; showsResults has already confirmed that
  // count is valid.
  const auto* end = stake.Matched.Values + stake.Matched.Count;
  return std::find(stake.Matched.Values, end, number) != end;
}

SpreadsheetTable stakeListTable(StakesFile& file) {
  SpreadsheetTable table;
  table.caption = str(Str::TabStakes);
  for (int column = 0; column < kStakeColumns; ++column) table.titles.push_back(stakeColumnCaption(column));
  table.rows.reserve(static_cast<std::size_t>(file.count()));
  // Reads from record 0, one row per record, in file order.
  file.forEach(0, [&](std::int64_t, const StakeRecord& stake) {
    const auto cells = stakeCells(stake);
    table.rows.emplace_back(cells.begin(), cells.end());
  });
  return table;
}

}  // namespace tombaro
