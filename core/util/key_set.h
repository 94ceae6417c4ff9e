#pragma once
// A set of 64-bit keys for the lookups made once per combination or per record of a long list:
// open addressing in one flat table kept at most a quarter full, so that an absent key is mostly
// told by a single empty slot.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tombaro {

class KeySet {
 public:
  KeySet() = default;
  explicit KeySet(const std::vector<std::uint64_t>& keys) {
    for (const std::uint64_t k : keys) insert(k);
  }

  void insert(std::uint64_t key) {
    if (key == 0) {
      hasZero_ = true;
      return;
    }
    if ((count_ + 1) * 4 > slots_.size()) grow();
    std::uint64_t& slot = slots_[slotOf(key)];
    if (slot == 0) ++count_;
    slot = key;
  }
  bool contains(std::uint64_t key) const {
    if (key == 0) return hasZero_;
    return !slots_.empty() && slots_[slotOf(key)] == key;
  }
  std::size_t size() const { return count_ + (hasZero_ ? 1 : 0); }

 private:
  // The slot of the key, or the empty slot where it would go (0 marks an empty slot).
  std::size_t slotOf(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
    while (slots_[s] != 0 && slots_[s] != key) s = (s + 1) & mask;
    return s;
  }
  void grow() {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    const std::size_t size = old.empty() ? 16 : old.size() * 2;
    slots_.assign(size, 0);
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    count_ = 0;
    for (const std::uint64_t k : old)
      if (k != 0) insert(k);
  }

  std::vector<std::uint64_t> slots_;
  int shift_ = 64;
  std::size_t count_ = 0;
  bool hasZero_ = false;
};

}  // namespace tombaro
