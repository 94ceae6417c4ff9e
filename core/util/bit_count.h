#pragma once
// The number of set bits of a 64-bit word. Without the processor's own instruction in the target
// (the default x86-64 build), std::popcount becomes a library call; the passes over every
// combination count bits several times per combination, so they use this inline form instead.

#include <bit>
#include <cstdint>

namespace tombaro {

inline int bitCount(std::uint64_t x) {
#if defined(__POPCNT__)
  return std::popcount(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

}  // namespace tombaro
