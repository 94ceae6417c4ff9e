#pragma once
// The short strings of the fixed records (a stake's comment, a rule's name): a length byte and up
// to `capacity` characters in Windows-1251, zeros after them; UTF-8 in memory.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/codec.h"

namespace tombaro {

inline std::string shortStringText(const char* chars, std::uint8_t length) {
  return cp1251ToUtf8(std::string_view(chars, length));
}

// Stores Windows-1251 bytes as they are: at most `capacity` of them (more are cut off), zeros after.
inline void storeShortStringBytes(std::string_view bytes, char* chars, std::size_t capacity, std::uint8_t& length) {
  const std::size_t n = std::min(bytes.size(), capacity);
  std::memset(chars, 0, capacity);
  std::memcpy(chars, bytes.data(), n);
  length = static_cast<std::uint8_t>(n);
}

// Stores at most `capacity` characters (more are cut off) and zero-fills the rest.
inline void storeShortString(std::string_view utf8, char* chars, std::size_t capacity, std::uint8_t& length) {
  storeShortStringBytes(utf8ToCp1251(utf8), chars, capacity, length);
}

}  // namespace tombaro
