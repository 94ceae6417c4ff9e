#pragma once
// One regular table rule ("регуляр") as the rules file stores it: 280 bytes, little-endian, no
// file header. A rule shifts the six numbers of its last stake (or of the draw at the offset) by
// its step around the ring 1..49 to make the next stake.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace tombaro {

inline constexpr std::size_t kTableNameMax = 255;  // Windows-1251 characters of a name
inline constexpr int kTableStepMin = -49;
inline constexpr int kTableStepMax = 49;

// Where a rule's stakes start from.
enum class TableStart : std::uint8_t {
  Constant = 0,  // the rule's start combination, then each stake from the one before
  LastDraw = 1,  // the draw at the offset, every time
};

using TableComb = std::array<std::uint8_t, kNumbersPerDraw>;

struct RegularTableRecord {
  std::uint8_t NameLength = 0;      // Windows-1251 characters that follow
  char NameChars[kTableNameMax] = {};
  std::uint8_t StartMode = 0;       // TableStart
  TableComb Start = {};             // ascending
  TableComb Current = {};           // the numbers of the last stake made, ascending
  std::uint8_t Reserved[3] = {};
  std::int32_t Step = 1;            // -49..49
  std::int32_t Stakes = 0;          // stakes made from the rule

  // The name (the comment of its stakes) in UTF-8.
  std::string name() const;
  // Stores the name in Windows-1251 (at most 255 characters), the bytes after it zero.
  void setName(std::string_view utf8);
  bool startsFromDraw() const { return StartMode == static_cast<std::uint8_t>(TableStart::LastDraw); }
};
static_assert(sizeof(RegularTableRecord) == 280);
static_assert(offsetof(RegularTableRecord, StartMode) == 256);
static_assert(offsetof(RegularTableRecord, Start) == 257);
static_assert(offsetof(RegularTableRecord, Current) == 263);
static_assert(offsetof(RegularTableRecord, Reserved) == 269);
static_assert(offsetof(RegularTableRecord, Step) == 272);
static_assert(offsetof(RegularTableRecord, Stakes) == 276);

// Six different numbers 1..49.
bool validComb(const TableComb& comb);
bool emptyComb(const TableComb& comb);
TableComb tableComb(const TCombData& comb);
TableComb tableComb(const TNumbersData& numbers);  // the first six numbers
TNumbersData combNumbers(const TableComb& comb);

// What is wrong with a record that could only come from a damaged file: a start mode other than
// 0 or 1, a step outside -49..49, or a combination that is not six different numbers 1..49 (a rule
// that starts from the draw may hold zeros in both, as a new one does). nullopt for a sound record.
std::optional<std::string> tableRecordFault(const RegularTableRecord& record);

// The combination joined by ";" ("1;2;3;5;46;47"); empty for zeros.
std::string combText(const TableComb& comb);

// The five cells of the rules list: name, start combination, step, current combination, stakes.
inline constexpr int kTableColumns = 5;
std::array<std::string, kTableColumns> tableCells(const RegularTableRecord& record);

}  // namespace tombaro
