/*
 * Keeps stake keys in an open-addressing hash set stored as a flat vector whose size is a power of
 * two, so a mask picks the start slot. keyOf reduces a stake to its draw, count and numbers sorted
 * and packed into one 64-bit word, hash mixes that key, and slotOf probes linearly to the key or
 * the first free slot. add grows the table so it stays at most half full before inserting, and
 * contains only looks. Keys are removed only by clear.
 */
#include "stakes/stake_index.h"

#include <algorithm>
#include <bit>

namespace tombaro {

StakeIndex::Key StakeIndex::keyOf(std::int32_t draw, const TNumbersData& numbers) {
  // A damaged count keeps its value but no number past the eight bytes is read.
  std::uint8_t sorted[kMaxNumbersInSet] = {};
  // At most eight bytes fit the 64-bit word; a negative count reads no numbers.
  const int n = std::clamp(numbers.Count, 0, kMaxNumbersInSet);
  std::copy(numbers.Values, numbers.Values + n, sorted);
  std::sort(sorted, sorted + n);
  std::uint64_t packed = 0;
  for (int i = 0; i < n; ++i) packed |= std::uint64_t{sorted[i]} << (8 * i);
  // A count equal to kEmpty would read as a free slot, so it is stored as kEmpty + 1.
  return {draw, numbers.Count == kEmpty ? kEmpty + 1 : numbers.Count, packed};
}

std::uint64_t StakeIndex::hash(const Key& k) {
  std::uint64_t h = k.numbers * 0x9E3779B97F4A7C15ULL;
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.draw)) << 32 | static_cast<std::uint32_t>(k.count)) *
       0xC2B2AE3D27D4EB4FULL;
  return h ^ (h >> 29);
}

std::size_t StakeIndex::slotOf(const Key& k) const {
  // The mask works only because reserve makes the size a power of two.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash(k) & mask;
  while (slots_[i].count != kEmpty && !(slots_[i] == k)) i = (i + 1) & mask;
  return i;
}

void StakeIndex::clear() {
  slots_.clear();
  size_ = 0;
}

void StakeIndex::reserve(std::size_t stakes) {
  // For example 100 stakes give 200, rounded up to 256 slots; never fewer than 16.
  std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, stakes * 2));
  // The table never shrinks.
  if (wanted <= slots_.size()) return;
  std::vector<Key> old = std::move(slots_);
  slots_.assign(wanted, Key{0, kEmpty, 0});
  // Every kept key is placed again, since the larger mask moves its start slot.
  for (const Key& k : old)
    if (k.count != kEmpty) slots_[slotOf(k)] = k;
}

// An empty table gets 16 slots; otherwise the size doubles, 16 to 32.
void StakeIndex::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

void StakeIndex::add(std::int32_t draw, const TNumbersData& numbers) {
  // Kept at most half full, so a probe ends soon.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  const Key k = keyOf(draw, numbers);
  Key& slot = slots_[slotOf(k)];
  // A key already present is not stored again, so size_ counts distinct keys.
  if (slot.count != kEmpty) return;
  slot = k;
  ++size_;
}

bool StakeIndex::contains(std::int32_t draw, const TNumbersData& numbers) const {
  // slotOf needs at least one slot, since an empty vector gives no mask.
  if (slots_.empty()) return false;
  const Key k = keyOf(draw, numbers);
  return slots_[slotOf(k)].count != kEmpty;
}

}  // namespace tombaro
