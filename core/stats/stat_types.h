#pragma once
// The records of the statistics engine: the value key, the value record and its list, the tally,
// the last-values list and the scratch area, method groups and flags.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/game.h"

namespace tombaro {

// Method flags (bits of the flag byte) and their letters S, N, D, P, G.
enum StatFlag : std::uint8_t {
  kFlagSorted = 1,   // S: the values follow the position order of the numbers
  kFlagNorm = 2,     // N: a norm can be counted over the full combination set
  kFlagDraw = 4,     // D: the values also depend on a reference draw
  kFlagPeriod = 8,   // P: period methods
  kFlagGraph = 16,   // G: graph class (added to the effective flags, never part of a class's own)
};
std::string flagLetters(std::uint8_t effectiveFlags);

inline constexpr int kStatGroups = 13;
// "num", "sum", ...; "#ERROR#" outside 0..12.
std::string groupCode(int group);
std::string groupTitle(int group);
// "{ %1:s } %0:s" with the group title and code, as the filters manager tree shows a group.
std::string groupNodeTitle(int group);

// The value key: four 16-bit components; two values are the same value when all four are equal.
// A count or distance as a key component: values beyond 65535 are kept as 65535.
constexpr std::uint16_t keyComponent(long long v) {
  return static_cast<std::uint16_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
}

struct TStatKey {
  std::uint16_t k[4] = {0, 0, 0, 0};

  constexpr TStatKey() = default;
  constexpr TStatKey(std::uint16_t k1, std::uint16_t k2 = 0, std::uint16_t k3 = 0, std::uint16_t k4 = 0)
      : k{k1, k2, k3, k4} {}
  // k1 and k2 as one 32-bit number, k1 the low half (the mask methods keep their pattern there).
  static constexpr TStatKey fromLow32(std::uint32_t v) {
    return TStatKey(static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(v >> 16));
  }
  constexpr std::uint32_t low32() const { return k[0] | (static_cast<std::uint32_t>(k[1]) << 16); }
  constexpr std::uint32_t high32() const { return k[2] | (static_cast<std::uint32_t>(k[3]) << 16); }
  // The eight key bytes in memory order, index 1..8.
  constexpr std::uint8_t byte(int index) const {
    const std::uint16_t c = k[(index - 1) / 2];
    return static_cast<std::uint8_t>((index - 1) % 2 == 0 ? c & 0xFF : c >> 8);
  }
  constexpr std::uint64_t packed() const {
    return k[0] | (static_cast<std::uint64_t>(k[1]) << 16) | (static_cast<std::uint64_t>(k[2]) << 32) |
           (static_cast<std::uint64_t>(k[3]) << 48);
  }
  friend constexpr bool operator==(const TStatKey& a, const TStatKey& b) { return a.packed() == b.packed(); }
  // Ascending by k1, then k2, k3, k4.
  friend constexpr bool keyLess(const TStatKey& a, const TStatKey& b) {
    for (int i = 0; i < 4; ++i)
      if (a.k[i] != b.k[i]) return a.k[i] < b.k[i];
    return false;
  }
};
static_assert(sizeof(TStatKey) == 8);

// One value with its statistics over a stretch.
struct TStatDrawItem {
  std::int32_t LastDraw = 0;   // number of the most recent draw that yielded the value
  std::int32_t Depth = 0;      // 1 for the last draw of the stretch, 2 one earlier ...; 0 never
  std::int32_t PrevSeen = 0;   // working field: number of the occurrence processed last
  std::uint16_t GapMin = 0;    // smallest difference of draw numbers between two occurrences
  std::uint16_t GapMax = 0;    // largest such difference
  std::int32_t Count = 0;      // occurrences in the stretch
  std::int32_t Norm = 0;       // expected count from the prefetch file
  TStatKey Key;
};
static_assert(sizeof(TStatDrawItem) == 32);

// The value records, one per distinct key, in order of first appearance unless sorted. A lookup
// index by key keeps "add value" fast; it follows every change of the list made through this class.
class TStatDrawArray {
 public:
  TStatDrawArray();

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const TStatDrawItem& operator[](std::size_t i) const { return items_[i]; }
  // Every field but the key may be changed in place.
  TStatDrawItem& at(std::size_t i) { return items_[i]; }
  const std::vector<TStatDrawItem>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void clear();
  void reserve(std::size_t n) { items_.reserve(n); }
  // Index of the record with the key, or -1.
  int find(const TStatKey& key) const {
    const std::uint64_t p = key.packed();
    const std::int64_t d = directSlot(p);
    if (d >= 0) return direct_[static_cast<std::size_t>(d)] - 1;
    return findHashed(p);
  }
  void append(const TStatDrawItem& item);
  // Adds n to the count of the key's record; an absent key is appended with count n and every
  // other field 0.
  void addCount(const TStatKey& key, std::int32_t n) {
    const int i = find(key);
    if (i >= 0) {
      items_[static_cast<std::size_t>(i)].Count += n;
      return;
    }
    TStatDrawItem item;
    item.Key = key;
    item.Count = n;
    append(item);
  }
  void sortByKey();  // stable, ascending by k1, k2, k3, k4
  // Keeps the records for which `keep` answers true, in order.
  template <class Pred>
  void keepIf(Pred keep) {
    std::vector<TStatDrawItem> kept;
    for (const auto& it : items_)
      if (keep(it)) kept.push_back(it);
    items_ = std::move(kept);
    rebuildIndex();
  }

 private:
  // Keys (k1 < 4096, 0, 0, 0), and pairs (k1 < 64, k2 < 64, 0, 0) after them, have a slot of their
  // own in the direct table; the others are hashed.
  static constexpr std::uint32_t kDirectSingles = 4096;
  static constexpr std::uint32_t kDirectSize = kDirectSingles + 64 * 64;
  static constexpr std::int64_t directSlot(std::uint64_t p) {
    if (p < kDirectSingles) return static_cast<std::int64_t>(p);
    if (p < (std::uint64_t{64} << 16) && (p & 0xFFC0) == 0) return kDirectSingles + ((p >> 16) << 6) + (p & 63);
    return -1;
  }
  int findHashed(std::uint64_t packed) const;
  void rebuildIndex();
  void indexInsert(std::uint64_t packed, std::int32_t index);
  void growHash();

  std::vector<TStatDrawItem> items_;
  std::vector<std::int32_t> direct_;             // item index + 1, 0 when absent
  std::vector<std::uint64_t> hashKeys_;          // open addressing for the other keys
  std::vector<std::int32_t> hashSlots_;          // item index + 1, 0 when empty
  std::size_t hashCount_ = 0;
};

// A private (key, count) tally for one draw.
struct TStatSimpleItem {
  std::int32_t Key = 0;
  std::int32_t Count = 0;
};
class TStatSimpleArray {
 public:
  void clear() { items_.clear(); }
  // Present and n > 0: count grows by n; present and n <= 0: unchanged; absent: appended as (key, n).
  void add(std::int32_t key, std::int32_t n);
  void sort();  // ascending by key
  std::size_t size() const { return items_.size(); }
  const TStatSimpleItem& operator[](std::size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<TStatSimpleItem> items_;
};

// Last appearance of a value (the period methods carry it from draw to draw of a stretch).
struct TLastValueItem {
  std::int32_t LastDraw = 0;
  TStatKey Key;
};
using TLastValueArray = std::vector<TLastValueItem>;

// The zero-filled work area of one stretch: one entry per number (the series methods).
struct TStatScratchEntry {
  std::int32_t RunLength = 0;
  std::int32_t LastDraw = 0;
  std::int32_t Depth = 0;
};
using TStatScratch = std::array<TStatScratchEntry, kHighestNumber>;

// Minimum and maximum count, largest depth and total of a value list.
struct StatSummary {
  std::int32_t minCount = 2147483647;
  std::int32_t maxCount = 0;
  std::int32_t maxDepth = 0;
  std::int64_t total = 0;
};

}  // namespace tombaro
