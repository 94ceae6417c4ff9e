#pragma once
// Number groups (channels), the colour table, the 49-number matrix, segments, shifts,
// membership, matching and sorting.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.h"

namespace tombaro {

// A number of the game, 1..49 (a damaged archive may hold others).
constexpr bool isGameNumber(int n) { return n >= 1 && n <= kHighestNumber; }

// Channel group of n for channel size s: ceil(n / s).
constexpr int group(int n, int s) { return (n + s - 1) / s; }

// Colour 0x00BBGGRR of the channel group of n; pure red for n outside 1..49.
std::uint32_t groupColour(int n, int channelSize);
inline constexpr std::uint32_t kPureRed = 0x000000FF;

// The matrix of 49 numbers laid out row by row in `cols` columns (1-based rows and columns).
constexpr int matrixColumn(int n, int cols) { return (n - 1) % cols + 1; }
constexpr int matrixRow(int n, int cols) { return (n - 1) / cols + 1; }
constexpr int matrixRowCount(int cols) { return (kHighestNumber + cols - 1) / cols; }
// Number in zero-based row r and column c, or 0 for an empty cell.
constexpr int matrixNumberAt(int r, int c, int cols) {
  const int n = 1 + c + r * cols;
  return n <= kHighestNumber ? n : 0;
}

// Segment map: segment 1..9 of each number (index 0 is number 1).
using SegmentMap = std::array<std::uint8_t, kHighestNumber>;
SegmentMap defaultSegmentMap();
SegmentMap segmentMapFromText(std::string_view text);
std::string segmentMapToText(const SegmentMap& map);

// n + d wrapped into 1..49.
int shift(int n, int d);
TDrawData shifted(const TDrawData& draw, int d);

bool inDraw(int n, const TDrawData& draw);
bool inComb(int n, const TCombData& comb);
bool inBytes(int n, const TByteArray& list);
bool groupMember(int g, const TDrawData& draw, int channelSize);
bool segmentMember(int s, const TDrawData& draw, const SegmentMap& map);
void addUnique(TByteArray& list, std::uint8_t n);
void append(TByteArray& list, std::uint8_t n);

// Numbers guessed: for each of the draw's numbers, how many values of the other equal it.
int matchCount(const TDrawData& draw, const TCombData& comb);
int matchCount(const TDrawData& a, const TDrawData& b);

// The draw's numbers that occur in the set, sorted ascending.
TNumbersData intersection(const TDrawData& draw, const TNumbersData& set);
bool sameSet(const TNumbersData& a, const TNumbersData& b);

// Distinct numbers among the first k combinations, in order of first appearance (at most 49).
TByteArray distinctNumbers(const TCombData* combs, std::size_t k);
int distinctNumberCount(const TCombData* combs, std::size_t k);

void sortAscending(TCombData& comb);
void sortAscending(TNumbersData& set);
TDrawData sortedCopy(const TDrawData& draw);
void sortDescending(TIntArray& list);

}  // namespace tombaro
