#pragma once
// The first five numbers of a record as one word, for the passes that keep what depends on them
// only: in the list's usual order most neighbours share their first five numbers.

#include <cstdint>
#include <cstring>

namespace tombaro {

// No value of it has a bit above 39 set.
constexpr std::uint64_t kNoFirstFive = ~std::uint64_t{0};

inline std::uint64_t firstFiveOf(const std::uint8_t* six) {
  std::uint32_t firstFour = 0;  // two loads of the record, no store to combine them
  std::memcpy(&firstFour, six, sizeof firstFour);
  return firstFour | std::uint64_t{six[4]} << 32;
}

}  // namespace tombaro
