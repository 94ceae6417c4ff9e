#pragma once
// Text forms of numbers, combinations, draws and integer lists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace tombaro {

std::string numberText(int n);
// "5;12;23;34;40;49"
std::string valuesText(const std::uint8_t* values, int count = kNumbersPerDraw, std::string_view sep = ";");
std::string numbersText(const TNumbersData& set, std::string_view separator);
// Clipboard form "05 12 23 34 40 49".
std::string combinationText(const TCombData& comb);
// Six words separated by tab, blank , - . : ; or |; a word that is not a number reads as 0.
// Throws ConvertError "Некорректная комбинация..." when there are not exactly six words.
TCombData textToCombination(std::string_view text);
// The numbers typed into a dialog's numbers box: the text split at ";" and ",", exactly `count`
// words, each trimmed and read as an integer (0 when it is not one) from 1 to 49, the first
// `distinct` of them all different. nullopt otherwise.
std::optional<std::vector<int>> readBoxNumbers(std::string_view text, std::size_t count, std::size_t distinct);
// "Тираж № 12 от 01/02/2003, значения: 5;12;23;34;40;49 e:7"
std::string drawText(const TDrawData& draw);
// What an integer list may hold: every value within lo..hi, at most maxValues of them. A list
// beyond its domain is refused like a text that does not read.
struct IntListDomain {
  std::int32_t lo;
  std::int32_t hi;
  std::size_t maxValues;
};
// No statistic has more distinct values than a 16-bit key component can take.
inline constexpr std::size_t kMaxListValues = 65536;
// Sample lengths: numbers of draws.
inline constexpr IntListDomain kDrawCountList{0, INT32_MAX, kMaxListValues};
// Selection values of a filter: cells of the statistics list (deviations may be negative).
inline constexpr IntListDomain kSelectionValueList{INT32_MIN, INT32_MAX, kMaxListValues};

// "3,8,11" or the range form "5-20;5"; an empty list when neither form reads or the list lies
// beyond its domain.
TIntArray textToIntList(std::string_view text, const IntListDomain& domain);
// The two forms on their own, unexpanded: integers separated by "," or ";" (nullopt when a word is
// not one or there is none), and "a-b;s" (or "a-b,s"), whose values are a, a + s, ... not
// passing b (nullopt when the text is not of that form).
std::optional<TIntArray> readIntWords(std::string_view text);
struct IntRange {
  std::int64_t first = 0, last = 0, step = 0;
  // ((last - first) div step) + 1, 0 when that is not positive or the step is 0.
  std::int64_t count() const;
};
std::optional<IntRange> readIntRange(std::string_view text);
std::string intListText(const TIntArray& list, std::string_view separator);
// "-" when t is not an integer >= 0, "+d" for a positive difference t - x, else the difference.
std::string differenceText(std::string_view t, long long x);
std::string stakeSourceName(int source);

}  // namespace tombaro
