#pragma once
// The records every part of the program exchanges. Their layouts are file formats.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"

namespace tombaro {

static_assert(std::endian::native == std::endian::little,
              "the on-disk records are little-endian and are stored byte for byte");

// One draw, 24 bytes, as stored in the archive file.
struct TDrawData {
  std::int32_t Number = 0;                     // draw number, >= 1
  std::uint8_t Values[kNumbersPerDraw] = {};   // in drawn order
  std::uint8_t Extra = 0;                      // column "E"
  std::uint8_t DateLength = 0;                 // length-prefixed "dd/mm/yyyy"
  char DateChars[10] = {};
  std::uint8_t Padding[2] = {};

  std::string date() const;
  void setDate(std::string_view text);  // keeps at most 10 characters, zero-fills the rest
  int sum() const;
};
static_assert(sizeof(TDrawData) == 24);
static_assert(offsetof(TDrawData, Values) == 4);
static_assert(offsetof(TDrawData, Extra) == 10);
static_assert(offsetof(TDrawData, DateLength) == 11);
static_assert(offsetof(TDrawData, DateChars) == 12);

// One combination: six distinct numbers ascending, 6 bytes.
struct TCombData {
  std::uint8_t Values[kNumbersPerDraw] = {};
  friend bool operator==(const TCombData&, const TCombData&) = default;
};
static_assert(sizeof(TCombData) == 6);

// A set of up to eight numbers, 12 bytes. Count is -1 in the matches of an unchecked stake.
struct TNumbersData {
  std::int32_t Count = 0;
  std::uint8_t Values[kMaxNumbersInSet] = {};
  friend bool operator==(const TNumbersData&, const TNumbersData&) = default;
};
static_assert(sizeof(TNumbersData) == 12);

using TDrawsArray = std::vector<TDrawData>;
using TCombsArray = std::vector<TCombData>;
using TByteArray = std::vector<std::uint8_t>;
using TIntArray = std::vector<std::int32_t>;

TNumbersData toNumbers(const TCombData& comb);

}  // namespace tombaro
