#pragma once
// The constants of the game "6 of 49 plus one extra number".

#include <array>
#include <cstdint>

namespace tombaro {

inline constexpr int kNumbersPerDraw = 6;   // drawn numbers in a draw, a combination, a standard stake
inline constexpr int kHighestNumber = 49;   // numbers run 1..kHighestNumber
inline constexpr int kExtraNumbers = 1;     // column "E"
inline constexpr std::uint32_t kTotalCombinations = 13'983'816;  // C(49, 6)
inline constexpr int kMinSum = 21;          // 1+2+3+4+5+6
inline constexpr int kMaxSum = 279;         // 44+45+46+47+48+49
inline constexpr int kSumStep = (kMaxSum - kMinSum) / 10;  // 25
inline constexpr int kMaxNumbersInSet = 8;  // capacity of TNumbersData

inline constexpr int kDefaultMatrixCols = 7;
inline constexpr int kDefaultChannelSize = 7;
inline constexpr int kMinChannelSize = 3;
inline constexpr int kMaxSegment = 9;

// Counts of combinations sharing exactly k = 0..6 numbers with one draw, and their probabilities.
struct MatchesDistribution {
  std::array<std::uint32_t, kNumbersPerDraw + 1> counts{};
  std::array<double, kNumbersPerDraw + 1> probabilities{};
};

// The start-up computation: total combinations and the matches distribution.
const MatchesDistribution& matchesDistribution();

}  // namespace tombaro
