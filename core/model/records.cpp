/*
 * Gives the draw record's length-prefixed date field as text and turns a six-number combination
 * into a number set.
 */
#include "model/records.h"

#include <algorithm>
#include <cstring>

namespace tombaro {

std::string TDrawData::date() const {
  // DateLength comes from the stored record, so it is capped at the field size before copying.
  const std::size_t n = std::min<std::size_t>(DateLength, sizeof(DateChars));
  return std::string(DateChars, n);
}

void TDrawData::setDate(std::string_view text) {
  const std::size_t n = std::min(text.size(), sizeof(DateChars));
  std::memset(DateChars, 0, sizeof(DateChars));
  std::memcpy(DateChars, text.data(), n);
  DateLength = static_cast<std::uint8_t>(n);
}

int TDrawData::sum() const {
  int s = 0;
  for (std::uint8_t v : Values) s += v;
  return s;
}

TNumbersData toNumbers(const TCombData& comb) {
  TNumbersData n;
  n.Count = kNumbersPerDraw;
  // Count becomes 6; the last two values keep their zero.
  std::memcpy(n.Values, comb.Values, kNumbersPerDraw);
  return n;
}

}  // namespace tombaro
