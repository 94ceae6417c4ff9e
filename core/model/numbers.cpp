/*
 * Works on the fixed-size records: draws, combinations and number sets are scanned value by value,
 * and the Count of a TNumbersData is clamped to 0..8 before its array is touched, so a negative
 * Count reads as an empty set. Numbers are wrapped or range-checked before they index a per-number
 * table such as the segment map or the seen flags. Segment maps travel as text with one digit per
 * number and are read back one character at a time.
 */
#include "model/numbers.h"

#include <algorithm>
#include <functional>

namespace tombaro {

namespace {
constexpr std::uint32_t kGroupColours[20] = {
    0,          0x00AAFFAA, 0x00AAFFFF, 0x00FFFFAA, 0x00AAAAFF, 0x00FFAAAA, 0x00AAD5FF,
    0x00FFAAD5, 0x00D4D4D4, 0x00FFD5AA, 0x00D5AAFF, 0x00D5FFD5, 0x00D5FFFF, 0x00FFFFD5,
    0x00D5D5FF, 0x00FFD5D5, 0x00D5EAFF, 0x00FFD5EA, 0x00E9E9E9, 0x00FFEAD5};
}

std::uint32_t groupColour(int n, int channelSize) {
  // Inputs outside the range return pure red before group() could divide by a channel size below
  // 1.
  if (n < 1 || n > kHighestNumber || channelSize < 1) return kPureRed;
  int g = group(n, channelSize);
  while (g >= 20) g -= 19;
  return kGroupColours[g];
}

SegmentMap defaultSegmentMap() {
  SegmentMap m;
  m.fill(1);
  return m;
}

SegmentMap segmentMapFromText(std::string_view text) {
  SegmentMap m = defaultSegmentMap();
  // One segment per character (a letter of several UTF-8 bytes is one character).
  std::size_t i = 0;
  // Reading stops after 49 characters; a shorter text leaves the remaining numbers in segment 1.
  for (std::size_t b = 0; b < text.size() && i < m.size(); ++b) {
    const char c = text[b];
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a character
    // Segments run 1..9: "0", like any other character that is no segment, reads as 1.
    if (c >= '1' && c <= '9') m[i] = static_cast<std::uint8_t>(c - '0');
    ++i;
  }
  return m;
}

std::string segmentMapToText(const SegmentMap& map) {
  std::string s;
  s.reserve(map.size());
  // One character per number, so the text always has 49 characters; v % 10 keeps a single digit,
  // and segmentMapFromText reads a resulting '0' back as segment 1.
  for (std::uint8_t v : map) s.push_back(static_cast<char>('0' + v % 10));
  return s;
}

int shift(int n, int d) {
  // With no shift, n is returned as it is, even outside 1..49.
  if (d == 0) return n;
  // The sum is taken zero-based, and C++ % can give a negative result, hence the one correction:
  // shift(2, -3) gives (1-3) % 49 = -2, then 47, then 48.
  int r = (n - 1 + d) % kHighestNumber;
  if (r < 0) r += kHighestNumber;
  return r + 1;
}

TDrawData shifted(const TDrawData& draw, int d) {
  TDrawData r = draw;
  // Only the six values move; Number, Extra and the date are copied unchanged.
  for (auto& v : r.Values) v = static_cast<std::uint8_t>(shift(v, d));
  return r;
}

bool inDraw(int n, const TDrawData& draw) {
  return std::find(std::begin(draw.Values), std::end(draw.Values), n) != std::end(draw.Values);
}

bool inComb(int n, const TCombData& comb) {
  return std::find(std::begin(comb.Values), std::end(comb.Values), n) != std::end(comb.Values);
}

bool inBytes(int n, const TByteArray& list) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

bool groupMember(int g, const TDrawData& draw, int channelSize) {
  for (std::uint8_t v : draw.Values)
    if (group(v, channelSize) == g) return true;
  return false;
}

bool segmentMember(int s, const TDrawData& draw, const SegmentMap& map) {
  for (std::uint8_t v : draw.Values)
    if (v >= 1 && v <= kHighestNumber && map[v - 1] == s) return true;
  return false;
}

void addUnique(TByteArray& list, std::uint8_t n) {
  if (!inBytes(n, list)) list.push_back(n);
}

void append(TByteArray& list, std::uint8_t n) { list.push_back(n); }

int matchCount(const TDrawData& draw, const TCombData& comb) {
  // Every equal pair adds one, so with distinct values on both sides the result is the count of
  // shared numbers, 0..6.
  int total = 0;
  for (std::uint8_t d : draw.Values)
    for (std::uint8_t c : comb.Values) total += (d == c);
  return total;
}

int matchCount(const TDrawData& a, const TDrawData& b) {
  int total = 0;
  for (std::uint8_t x : a.Values)
    for (std::uint8_t y : b.Values) total += (x == y);
  return total;
}

TNumbersData intersection(const TDrawData& draw, const TNumbersData& set) {
  TNumbersData r;
  // A negative Count, as in an unchecked stake, gives an empty search range and so an empty
  // result.
  const int count = std::clamp(set.Count, 0, kMaxNumbersInSet);
  for (std::uint8_t v : draw.Values) {
    if (std::find(set.Values, set.Values + count, v) != set.Values + count &&
        r.Count < kMaxNumbersInSet)
      r.Values[r.Count++] = v;
  }
  sortAscending(r);
  return r;
}

bool sameSet(const TNumbersData& a, const TNumbersData& b) {
  // Values are compared regardless of order; two sets with the same negative Count compare equal,
  // as the loop then runs zero times.
  if (a.Count != b.Count) return false;
  const int count = std::clamp(a.Count, 0, kMaxNumbersInSet);
  for (int i = 0; i < count; ++i)
    if (std::find(b.Values, b.Values + count, a.Values[i]) == b.Values + count) return false;
  return true;
}

TByteArray distinctNumbers(const TCombData* combs, std::size_t k) {
  TByteArray list;
  bool seen[kHighestNumber + 1] = {};
  // Values above 49 are skipped because seen is indexed by value; the outer test ends the scan
  // once 49 values have been listed.
  for (std::size_t i = 0; i < k && list.size() < kHighestNumber; ++i)
    for (std::uint8_t v : combs[i].Values)
      if (v <= kHighestNumber && !seen[v]) {
        seen[v] = true;
        list.push_back(v);
      }
  return list;
}

int distinctNumberCount(const TCombData* combs, std::size_t k) {
  bool seen[kHighestNumber + 1] = {};
  int count = 0;
  // The same scan as distinctNumbers, counting instead of building the list.
  for (std::size_t i = 0; i < k && count < kHighestNumber; ++i)
    for (std::uint8_t v : combs[i].Values)
      if (v <= kHighestNumber && !seen[v]) {
        seen[v] = true;
        ++count;
      }
  return count;
}

void sortAscending(TCombData& comb) { std::sort(std::begin(comb.Values), std::end(comb.Values)); }

void sortAscending(TNumbersData& set) {
  // Only the first Count values are sorted, clamped to 0..8 so a negative or oversized Count
  // cannot run past the array.
  std::sort(set.Values, set.Values + std::clamp(set.Count, 0, kMaxNumbersInSet));
}

TDrawData sortedCopy(const TDrawData& draw) {
  TDrawData r = draw;
  std::sort(std::begin(r.Values), std::end(r.Values));
  return r;
}

void sortDescending(TIntArray& list) { std::sort(list.begin(), list.end(), std::greater<>()); }

}  // namespace tombaro
