#pragma once
// The prime set of the number methods: 1 and the primes below 50 (16 numbers).

#include <array>
#include <cstdint>

#include "model/game.h"

namespace tombaro {

namespace detail {
constexpr std::array<bool, 256> makePrimeSet() {
  std::array<bool, 256> s{};
  for (int n : {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47}) s[static_cast<std::size_t>(n)] = true;
  return s;
}
inline constexpr std::array<bool, 256> kPrimeSet = makePrimeSet();
}  // namespace detail

constexpr bool inPrimeSet(std::uint8_t n) { return detail::kPrimeSet[n]; }

}  // namespace tombaro
