/*
 * Helpers shared by the analysis grids: hex text for a colour, the test for a selection within the
 * number columns, and joining numbers into one string.
 */
#include "views/view_grid.h"

#include "model/game.h"

namespace tombaro {

std::string colourHex(std::uint32_t colour) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Red comes from the low byte, so 0x00BBGGRR prints as RRGGBB; e.g. rgb(255, 0, 16) gives
  // "FF0010".
  const unsigned parts[3] = {colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF};
  std::string text;
  for (unsigned p : parts) {
    text.push_back(kDigits[p >> 4]);
    text.push_back(kDigits[p & 15]);
  }
  return text;
}

bool selectsNumberColumns(const GridRect& r) { return r.left >= 1 && r.right <= kHighestNumber && r.left <= r.right; }

std::string joinNumbers(const std::vector<int>& numbers, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i) text += separator;
    text += std::to_string(numbers[i]);
  }
  return text;
}

}  // namespace tombaro
