/*
 * Converts and checks the fixed-size regular table record: the name through the short-string
 * helpers, combinations to and from the list and stake number types, and the text cells of the
 * rules list. validComb and emptyComb underlie both tableRecordFault and combText.
 */
#include "tables/table_record.h"

#include <algorithm>
#include <bitset>

#include "base/strings.h"
#include "model/short_string.h"

namespace tombaro {

std::string RegularTableRecord::name() const { return shortStringText(NameChars, NameLength); }

void RegularTableRecord::setName(std::string_view utf8) { storeShortString(utf8, NameChars, sizeof NameChars, NameLength); }

bool validComb(const TableComb& comb) {
  std::bitset<kHighestNumber + 1> seen;
  for (const std::uint8_t n : comb) {
    // The range test comes first, so seen[n] is only read for 1..49; a repeated number fails on
    // its second occurrence.
    if (n < 1 || n > kHighestNumber || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

bool emptyComb(const TableComb& comb) {
  return std::all_of(comb.begin(), comb.end(), [](std::uint8_t n) { return n == 0; });
}

TableComb tableComb(const TCombData& comb) {
  TableComb r;
  std::copy(std::begin(comb.Values), std::end(comb.Values), r.begin());
  return r;
}

TableComb tableComb(const TNumbersData& numbers) {
  // Zero-filled, then the first kNumbersPerDraw values are copied whatever Count holds.
  TableComb r{};
  std::copy(numbers.Values, numbers.Values + kNumbersPerDraw, r.begin());
  return r;
}

TNumbersData combNumbers(const TableComb& comb) {
  TNumbersData r;
  r.Count = kNumbersPerDraw;
  std::copy(comb.begin(), comb.end(), r.Values);
  return r;
}

std::optional<std::string> tableRecordFault(const RegularTableRecord& r) {
  // Checks run in this order and only the first fault found is reported.
  if (r.StartMode > static_cast<std::uint8_t>(TableStart::LastDraw)) return strf(Str::TablesBadMode, r.StartMode);
  if (r.Step < kTableStepMin || r.Step > kTableStepMax) return strf(Str::TablesBadStep, r.Step);
  // An all-zero combination is accepted only for a rule that starts from the draw.
  const auto sound = [&](const TableComb& c) { return validComb(c) || (r.startsFromDraw() && emptyComb(c)); };
  if (!sound(r.Start)) return str(Str::TablesBadStart);
  if (!sound(r.Current)) return str(Str::TablesBadCurrent);
  return std::nullopt;
}

std::string combText(const TableComb& comb) {
  // An all-zero combination shows as an empty cell rather than "0;0;0;0;0;0".
  if (emptyComb(comb)) return {};
  std::string r;
  for (std::size_t i = 0; i < comb.size(); ++i) {
    if (i) r += ';';
    r += std::to_string(comb[i]);
  }
  return r;
}

std::array<std::string, kTableColumns> tableCells(const RegularTableRecord& r) {
  return {r.name(), combText(r.Start), std::to_string(r.Step), combText(r.Current), std::to_string(r.Stakes)};
}

}  // namespace tombaro
