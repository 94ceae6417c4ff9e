#pragma once
// Numbers seen through a grouping of 1..49 (channels, matrix columns or rows, segments): the group
// of each number, how many of six numbers fall into each group, and the ordered tuples of the
// groups of their positions. Everything here is a fixed-size table: the combination passes call
// these 13,983,816 times and must not allocate.

#include <array>
#include <cstdint>
#include <string>

#include "model/game.h"
#include "stats/selected_values.h"
#include "stats/stat_types.h"
#include "util/bit_count.h"

namespace tombaro {

// The group index (1..count) of every number; 0 for anything that is not a number 1..49 (the
// all-zero draw outside the archive, a damaged record).
class GroupMap {
 public:
  GroupMap() = default;
  // groupOfNumber(n) for n = 1..49 gives the group index, 1..kHighestNumber.
  template <class F>
  static GroupMap of(F groupOfNumber) {
    GroupMap m;
    for (int n = 1; n <= kHighestNumber; ++n) {
      const int g = groupOfNumber(n);
      if (g < 1 || g > kHighestNumber) continue;
      m.groupOf_[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(g);
      m.present_[static_cast<std::size_t>(g)] = true;
      if (g > m.count_) m.count_ = g;
    }
    return m;
  }

  int operator()(std::uint8_t n) const { return groupOf_[n]; }
  // The highest group index any number has.
  int count() const { return count_; }
  // True when some number lies in group g.
  bool present(int g) const { return g >= 1 && g <= kHighestNumber && present_[static_cast<std::size_t>(g)]; }
  // How many of the numbers 1..49 lie in group g.
  int numbersIn(int g) const {
    int c = 0;
    for (int n = 1; n <= kHighestNumber; ++n) c += groupOf_[static_cast<std::size_t>(n)] == g ? 1 : 0;
    return c;
  }

 private:
  std::array<std::uint8_t, 256> groupOf_{};  // indexed by any byte, so a bad number cannot read past it
  std::array<bool, kHighestNumber + 1> present_{};
  int count_ = 0;
};

// How many of six numbers lie in each group (index 0 collects what is not a number).
struct GroupTally {
  std::array<std::uint8_t, kHighestNumber + 1> counts{};

  GroupTally(const GroupMap& map, const std::uint8_t* six) {
    for (int i = 0; i < kNumbersPerDraw; ++i) ++counts[static_cast<std::size_t>(map(six[i]))];
  }
  int operator[](int g) const { return counts[static_cast<std::size_t>(g)]; }
};

// Number of distinct groups among six numbers.
inline int distinctGroups(const GroupMap& map, const std::uint8_t* six) {
  std::uint64_t seen = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) {
    const int g = map(six[i]);
    if (g > 0) seen |= std::uint64_t{1} << g;
  }
  return bitCount(seen);
}

// How many of six numbers lie in group g.
inline int numbersInGroup(const GroupMap& map, const std::uint8_t* six, int g) {
  int c = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) c += map(six[i]) == g ? 1 : 0;
  return c;
}

// The six groups in position order.
inline std::array<std::uint8_t, kNumbersPerDraw> groupsOf(const GroupMap& map, const std::uint8_t* six) {
  std::array<std::uint8_t, kNumbersPerDraw> g{};
  for (int i = 0; i < kNumbersPerDraw; ++i) g[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(map(six[i]));
  return g;
}

// Ordered tuples of positions: every choice of `size` positions out of six in position order
// (Mix: 15 pairs, 20 triples, 15 quadruples), or only runs of neighbouring positions (Seq: 5, 4, 3).
enum class TupleKind { Mix, Seq };

struct PositionTuples {
  int count = 0;
  int size = 0;
  std::array<std::array<std::uint8_t, 4>, 20> at{};  // zero-based positions
  // Bit 6 * j + at[i][j] for every place j of tuple i, to be matched against componentFits.
  std::array<std::uint32_t, 20> places{};
};

namespace detail {
constexpr PositionTuples makeTuples(TupleKind kind, int size) {
  PositionTuples t;
  t.size = size;
  if (kind == TupleKind::Seq) {
    for (int first = 0; first + size <= kNumbersPerDraw; ++first, ++t.count)
      for (int j = 0; j < size; ++j) {
        t.at[t.count][j] = static_cast<std::uint8_t>(first + j);
        t.places[t.count] |= std::uint32_t{1} << (6 * j + first + j);
      }
    return t;
  }
  // Every increasing choice of positions, in lexicographic order.
  std::array<int, 4> p{};
  for (int j = 0; j < size; ++j) p[j] = j;
  while (true) {
    for (int j = 0; j < size; ++j) t.at[t.count][j] = static_cast<std::uint8_t>(p[j]);
    ++t.count;
    int j = size - 1;
    while (j >= 0 && p[j] == kNumbersPerDraw - size + j) --j;
    if (j < 0) break;
    ++p[j];
    for (int k = j + 1; k < size; ++k) p[k] = p[k - 1] + 1;
  }
  return t;
}
inline constexpr PositionTuples kMixTuples[3] = {makeTuples(TupleKind::Mix, 2), makeTuples(TupleKind::Mix, 3),
                                                  makeTuples(TupleKind::Mix, 4)};
inline constexpr PositionTuples kSeqTuples[3] = {makeTuples(TupleKind::Seq, 2), makeTuples(TupleKind::Seq, 3),
                                                  makeTuples(TupleKind::Seq, 4)};
}  // namespace detail

// The tuples of the kind for size 2, 3 or 4.
constexpr const PositionTuples& positionTuples(TupleKind kind, int size) {
  return (kind == TupleKind::Mix ? detail::kMixTuples : detail::kSeqTuples)[size - 2];
}

// The key of tuple i: the values at its positions as k1..k(size), the rest 0.
inline TStatKey tupleKey(const PositionTuples& t, int i, const std::uint8_t* values) {
  TStatKey key;
  for (int j = 0; j < t.size; ++j) key.k[j] = values[t.at[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]];
  return key;
}

// Whether a key of several components is selected: the component bit sets turn most keys away
// before the lookup of the whole key.
inline bool isSelected(const SelectedValues& selected, const TStatKey& key) {
  return selected.hasComponent(1, key.k[0]) && selected.hasComponent(2, key.k[1]) && selected.has(key);
}

// Which of six values may stand at which place of a selected key: bit 6 * j + p set when the value
// at position p is the (j + 1)-th component of some selected key.
inline std::uint32_t componentFits(const SelectedValues& selected, const std::uint8_t* values) {
  std::uint32_t fits = 0;
  for (int p = 0; p < kNumbersPerDraw; ++p) fits |= selected.componentPlaces(values[p]) << p;
  return fits;
}

// True when some tuple of the values is selected. With many tuples (every choice of positions),
// only the tuples whose every component fits its place reach the lookup of the whole key; the few
// runs of neighbouring positions are tested one by one.
inline bool anyTupleSelected(const PositionTuples& t, const std::uint8_t* values, const SelectedValues& selected) {
  if (t.count <= kNumbersPerDraw) {
    for (int i = 0; i < t.count; ++i)
      if (isSelected(selected, tupleKey(t, i, values))) return true;
    return false;
  }
  const std::uint32_t fits = componentFits(selected, values);
  for (int j = 0; j < t.size; ++j)
    if (((fits >> (6 * j)) & 63) == 0) return false;
  for (int i = 0; i < t.count; ++i) {
    const std::uint32_t places = t.places[static_cast<std::size_t>(i)];
    if ((fits & places) == places && selected.has(tupleKey(t, i, values))) return true;
  }
  return false;
}

// The first `size` key components in decimal joined by ":" ("2:5:7").
inline std::string joinedComponents(const TStatKey& key, int size) {
  std::string s;
  for (int j = 0; j < size; ++j) {
    if (j > 0) s += ':';
    s += std::to_string(key.k[j]);
  }
  return s;
}

}  // namespace tombaro
