/*
 * Sorts rating rows with a stable sort whose comparator puts rows without stakes last and
 * otherwise compares one column exactly. The comment order comes from a 256-entry weight table
 * over Windows-1251 bytes. Each entry holds a primary weight shared by a letter's two cases and a
 * capital flag used only to break ties.
 */
#include "ratings/rating_order.h"

#include <algorithm>
#include <array>

namespace tombaro {

namespace {
struct Weight {
  std::uint16_t primary = 0;
  bool upper = false;
};

// The primary weights put every other byte at its own code (below 0x100), digits at 0x100 and up,
// Latin letters at 0x200 and up, and Cyrillic at 0x300 and up. So "!" sorts before "1", which
// sorts before "a", which sorts before "б".
constexpr std::array<Weight, 256> makeWeights() {
  std::array<Weight, 256> w{};
  for (int i = 0; i < 256; ++i) w[static_cast<std::size_t>(i)] = {static_cast<std::uint16_t>(i), false};
  for (int d = 0; d < 10; ++d) w[static_cast<std::size_t>('0' + d)] = {static_cast<std::uint16_t>(0x100 + d), false};
  for (int l = 0; l < 26; ++l) {
    w[static_cast<std::size_t>('a' + l)] = {static_cast<std::uint16_t>(0x200 + l), false};
    w[static_cast<std::size_t>('A' + l)] = {static_cast<std::uint16_t>(0x200 + l), true};
  }
  // А..Я and а..я two apart, so that Ё and ё fit right after Е and е.
  for (int l = 0; l < 32; ++l) {
    w[static_cast<std::size_t>(0xC0 + l)] = {static_cast<std::uint16_t>(0x300 + 2 * l), true};
    w[static_cast<std::size_t>(0xE0 + l)] = {static_cast<std::uint16_t>(0x300 + 2 * l), false};
  }
  w[0xA8] = {static_cast<std::uint16_t>(0x300 + 2 * 5 + 1), true};
  w[0xB8] = {static_cast<std::uint16_t>(0x300 + 2 * 5 + 1), false};
  return w;
}
constexpr std::array<Weight, 256> kWeights = makeWeights();

const Weight& weightOf(char c) { return kWeights[static_cast<unsigned char>(c)]; }

template <class T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// The exact comparison of a column for two rows that hold stakes; nullopt-like 0 for columns
// that do not order.
int compareColumn(const RatingRecord& a, const RatingRecord& b, int column) {
  switch (column) {
    case 0:
      return compareRatingComments(a, b);
    case 1:
      return threeWay(a.Stakes, b.Stakes);
    case 2:
      return threeWay(a.Hits, b.Hits);
    case 3:  // t(a)/s(a) against t(b)/s(b)
      // The fractions are compared by cross-multiplying: 3/4 against 2/3 gives 3 x 3 = 9 against 2
      // x 4 = 8, so a is greater. A product of two uint32 values always fits in 64 bits.
      return threeWay(std::uint64_t{a.Hits} * b.Stakes, std::uint64_t{b.Hits} * a.Stakes);
    case 4:
      return threeWay(a.Profit, b.Profit);
    case 5:  // P(a)/s(a) against P(b)/s(b)
      // Profit is a signed 64-bit value, so its product with a stake count needs 128 bits. The
      // stake counts here are nonzero, so the sign of the difference matches the order of the
      // averages.
      return threeWay(static_cast<__int128>(a.Profit) * b.Stakes, static_cast<__int128>(b.Profit) * a.Stakes);
    default:
      return threeWay(a.HitCounts[column - 6], b.HitCounts[column - 6]);
  }
}
}  // namespace

int compareRatingComments(const RatingRecord& a, const RatingRecord& b) {
  const std::string_view x = a.commentBytes(), y = b.commentBytes();
  const std::size_t n = std::min(x.size(), y.size());
  // Ties are broken in stages: primary weights over the common prefix, then length, then the
  // capital flags, then the raw bytes. Example: "ab" comes before "ABc" on length alone, and "abc"
  // comes before "Abc" because 'a' has no capital flag.
  for (std::size_t i = 0; i < n; ++i)
    if (const int c = threeWay(weightOf(x[i]).primary, weightOf(y[i]).primary)) return c;
  if (const int c = threeWay(x.size(), y.size())) return c;
  for (std::size_t i = 0; i < n; ++i)
    if (const int c = threeWay(weightOf(x[i]).upper, weightOf(y[i]).upper)) return c;
  return threeWay(x, y);
}

bool sortRatingRows(std::vector<RatingRecord>& rows, ColumnSort by) {
  if (by.column < 0 || by.column >= 13 || rows.size() < 2) return false;
  const bool descending = by.direction != 0;
  std::stable_sort(rows.begin(), rows.end(), [&](const RatingRecord& a, const RatingRecord& b) {
    // When both rows are empty this returns false both ways, so they keep their order. The test
    // ignores the direction, which keeps empty rows last when sorting descending.
    if (a.Stakes == 0 || b.Stakes == 0) return a.Stakes != 0 && b.Stakes == 0;  // empty rows last
    const int c = compareColumn(a, b, by.column);
    // Descending only flips the test on c, so equal rows still compare false and stable_sort
    // leaves them in place.
    return descending ? c > 0 : c < 0;
  });
  return true;
}

}  // namespace tombaro
