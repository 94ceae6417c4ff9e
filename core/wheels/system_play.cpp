#include "wheels/system_play.h"

#include <algorithm>
#include <bit>

#include "model/game.h"

namespace tombaro {

namespace {

// A combination as the set of its numbers: bit n for number n, whatever their order.
inline std::uint64_t numberMask(const TCombData& c) {
  std::uint64_t m = 0;
  for (std::uint8_t v : c.Values) m |= std::uint64_t{1} << (v & 63);
  return m;
}

// An open-addressing set of the system's masks, sized to a power of two at least twice the
// system: a list item costs one hash and, nearly always, one probe in a table that stays in cache.
class MaskSet {
 public:
  explicit MaskSet(std::span<const std::uint64_t> masks) {
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, masks.size() * 2));
    slots_.assign(size, 0);
    shift_ = 64 - std::countr_zero(size);
    for (std::uint64_t m : masks) {
      std::size_t i = slot(m);
      while (slots_[i] != 0 && slots_[i] != m) i = (i + 1) & (size - 1);
      slots_[i] = m;
    }
  }
  // The slot of a mask present in the set; npos otherwise.
  std::size_t find(std::uint64_t m) const {
    for (std::size_t i = slot(m);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == m) return i;
      if (slots_[i] == 0) return npos;
    }
  }
  std::size_t size() const { return slots_.size(); }
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::size_t slot(std::uint64_t m) const { return static_cast<std::size_t>((m * 0x9E3779B97F4A7C15ull) >> shift_); }
  std::vector<std::uint64_t> slots_;
  int shift_ = 0;
};

// A combination's numbers as the bytes of one number, the first the highest: keys compare as the
// combinations do in lexicographic order.
inline std::uint64_t orderKey(const TCombData& c) {
  std::uint64_t k = 0;
  for (std::uint8_t v : c.Values) k = (k << 8) | v;
  return k;
}

// Each combination's numbers ascending and the combinations in strictly ascending order: the order
// every generation gives. One branch-free pass; the answer comes at the end. Numbers are below 128,
// so the five "next number above this one" tests run on the bytes of the key at once: a byte of
// (next | 0x80) - (this + 1) keeps its high bit exactly when next > this.
bool isAscendingList(std::span<const TCombData> list) {
  constexpr std::uint64_t kHigh = 0x8080808080ull;
  constexpr std::uint64_t kOnes = 0x0101010101ull;
  std::uint64_t previous = 0;
  std::uint64_t ordered = kHigh;
  unsigned increasing = 1;
  for (const TCombData& c : list) {
    const std::uint64_t key = orderKey(c);
    ordered &= ((key & 0xFFFFFFFFFFull) | kHigh) - ((key >> 8) + kOnes);
    increasing &= static_cast<unsigned>(key > previous);
    previous = key;
  }
  return increasing != 0 && (ordered & kHigh) == kHigh;
}

// The system combinations (numbers ascending) that an ascending list holds: a binary search each.
std::vector<char> heldInAscendingList(std::span<const TCombData> sortedSystem, std::span<const TCombData> list) {
  std::vector<char> held(sortedSystem.size(), 0);
  for (std::size_t i = 0; i < sortedSystem.size(); ++i) {
    const std::uint64_t key = orderKey(sortedSystem[i]);
    const auto it = std::lower_bound(list.begin(), list.end(), key,
                                     [](const TCombData& c, std::uint64_t k) { return orderKey(c) < k; });
    held[i] = it != list.end() && orderKey(*it) == key;
  }
  return held;
}

// The same for a list in any order: one walk of the list against a set of the system's
// combinations.
std::vector<char> heldInAnyList(std::span<const TCombData> system, std::span<const TCombData> list) {
  std::vector<std::uint64_t> masks(system.size());
  for (std::size_t i = 0; i < system.size(); ++i) masks[i] = numberMask(system[i]);
  const MaskSet set(masks);
  std::vector<char> slotHeld(set.size(), 0);
  std::size_t distinctHeld = 0;
  const std::size_t distinct = [&] {
    std::vector<std::uint64_t> sorted = masks;
    std::sort(sorted.begin(), sorted.end());
    return static_cast<std::size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
  }();
  for (const TCombData& c : list) {
    const std::size_t at = set.find(numberMask(c));
    if (at == MaskSet::npos || slotHeld[at]) continue;
    slotHeld[at] = 1;
    if (++distinctHeld == distinct) break;  // every system combination is found
  }
  std::vector<char> held(system.size(), 0);
  for (std::size_t i = 0; i < system.size(); ++i) held[i] = slotHeld[set.find(masks[i])];
  return held;
}

}  // namespace

std::vector<std::uint8_t> numbersInOrderOfAppearance(std::span<const TCombData> list) {
  std::vector<std::uint8_t> numbers;
  std::uint64_t seen = 0;
  for (const TCombData& c : list) {
    for (std::uint8_t v : c.Values) {
      const std::uint64_t bit = std::uint64_t{1} << (v & 63);
      if (seen & bit) continue;
      seen |= bit;
      numbers.push_back(v);
    }
    if (numbers.size() >= static_cast<std::size_t>(kHighestNumber)) break;
  }
  return numbers;
}

TCombsArray systemPlayCombinations(std::span<const TCombData> system, std::span<const TCombData> list,
                                   bool filtered) {
  TCombsArray sorted(system.begin(), system.end());
  for (TCombData& c : sorted) std::sort(std::begin(c.Values), std::end(c.Values));
  if (!filtered) return sorted;
  const std::vector<char> held =
      isAscendingList(list) ? heldInAscendingList(sorted, list) : heldInAnyList(system, list);
  TCombsArray result;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (held[i]) result.push_back(sorted[i]);
  return result;
}

}  // namespace tombaro
