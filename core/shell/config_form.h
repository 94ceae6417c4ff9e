#pragma once
// What the settings dialog shows and reads back: the seven-row prize table, the segment digits
// laid out like the matrix, and the stake cost text.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/settings.h"

namespace tombaro {

inline constexpr int kPrizeTableRows = kNumbersPerDraw + 1;  // 0..6 matched numbers

// One row of the prize table as text: the matched count and the prize with two decimals.
struct PrizeTableRow {
  std::string matched;
  std::string prize;
};
using PrizeTable = std::array<PrizeTableRow, kPrizeTableRows>;

// Row k is for k matched numbers and shows the prize of the first stored row with that count
// (0.00 when there is none).
PrizeTable prizeTable(const TConfigData& config);
// Seven prize rows: each key read as an integer (0 when it is not one), each prize read as a
// number (0 when it is not one or lies beyond the amounts money can hold).
std::vector<PrizeRow> prizeRows(const PrizeTable& table);

// The keys that may be typed into a prize: digits and the decimal separator.
bool prizeCharAllowed(char32_t c);

// A typed segment digit: empty or unreadable text counts as 1; a number outside 1..9 is refused
// (the caller tells the user and puts 1 in its place).
struct SegmentInput {
  int segment = 1;
  bool refused = false;
};
SegmentInput readSegmentInput(std::string_view text);

// The stake cost as the field shows it (thousands grouped, two decimals) and as it is read back;
// nullopt when the text is not a number or lies beyond the amounts money can hold.
std::string stakeCostText(Money cost);
std::optional<Money> readStakeCost(std::string_view text);

// Rows of the matrix for a column count: ceil(49 / columns).
int matrixRowsFor(int columns);

}  // namespace tombaro
