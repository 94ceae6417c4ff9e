/*
 * Turns the settings dialog's text fields into analysis settings and back: the prize table, the
 * segment digits, the stake cost and the matrix row count. Each function stands alone, and those
 * that deal with separators read them from numberFormat().
 */
#include "shell/config_form.h"

#include "base/format.h"
#include "base/text.h"
#include "model/combinatorics.h"

namespace tombaro {

PrizeTable prizeTable(const TConfigData& config) {
  PrizeTable table;
  for (int k = 0; k < kPrizeTableRows; ++k) {
    Money prize = 0;
    // Linear search where the first row with k matches wins, so a later duplicate row with the
    // same count is never shown.
    for (const PrizeRow& row : config.prizes)
      if (row.matched == k) {
        prize = row.prize;
        break;
      }
    table[k] = {std::to_string(k), fmt("%.2f", moneyToFloat(prize))};
  }
  return table;
}

std::vector<PrizeRow> prizeRows(const PrizeTable& table) {
  std::vector<PrizeRow> rows;
  for (const PrizeTableRow& t : table) {
    const int matched = parseIntOr(trimView(t.matched), 0);
    const auto prize = parseFloat(t.prize);
    const auto money = prize ? moneyFromValue(*prize) : std::nullopt;
    // A count outside 0..255 becomes 0 instead of wrapping in the byte, so "300" gives 0, not 44.
    rows.push_back(PrizeRow{static_cast<std::uint8_t>(matched < 0 || matched > 255 ? 0 : matched), money.value_or(0)});
  }
  return rows;
}

bool prizeCharAllowed(char32_t c) {
  return (c >= U'0' && c <= U'9') || c == static_cast<char32_t>(numberFormat().decimalSeparator);
}

SegmentInput readSegmentInput(std::string_view text) {
  const auto v = parseInt(trimView(text));
  if (!v) return {};
  // Out-of-range input keeps segment 1 and is flagged: "12" gives {1, true}, while "abc" gives {1,
  // false}.
  if (*v < 1 || *v > kMaxSegment) return {1, true};
  return {*v, false};
}

std::string stakeCostText(Money cost) { return moneyText(cost, true); }

std::optional<Money> readStakeCost(std::string_view text) {
  const auto& nf = numberFormat();
  std::string t = trim(text);
  // Thousands separators are removed before parsing; with "," as the separator, "1,250.50" becomes
  // "1250.50".
  if (!nf.thousandSeparator.empty()) t = replaceAll(t, nf.thousandSeparator, "");
  // Blanks of any kind group thousands too (plain, no-break and narrow no-break spaces).
  t = replaceAll(replaceAll(replaceAll(t, "\xC2\xA0", ""), "\xE2\x80\xAF", ""), " ", "");
  const auto v = parseFloat(t);
  if (!v) return std::nullopt;
  return moneyFromValue(*v);
}

// Rounds up so the last, partly filled row counts: with 49 numbers, 10 columns give 5 rows and 7
// columns give 7.
int matrixRowsFor(int columns) { return columns < 1 ? 0 : ceilDiv(kHighestNumber, columns); }

}  // namespace tombaro
