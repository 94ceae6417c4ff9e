#pragma once
// What the wheel system tests share: combinations written as number lists, and back. The tests
// name only the fields of an entry they set ({.id = 5, .nums = 7}); GCC's -Wextra would report
// the rest, which keep their defaults.

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <initializer_list>
#include <string>

#include "model/records.h"

namespace tombaro::test {

inline TCombData comb(std::initializer_list<int> values) {
  TCombData c;
  int i = 0;
  for (int n : values) c.Values[i++] = static_cast<std::uint8_t>(n);
  return c;
}

// "5;17;3;44;9;30": the numbers in their order.
inline std::string combText(const TCombData& c) {
  std::string s;
  for (auto v : c.Values) s += (s.empty() ? "" : ";") + std::to_string(v);
  return s;
}

}  // namespace tombaro::test
