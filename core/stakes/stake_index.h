#pragma once
// The stakes of the file by draw and numbers, for the duplicate test of script runs: a flat
// open-addressing set of (draw, count, numbers ascending), one 16-byte slot per stake.

#include <cstdint>
#include <vector>

#include "stakes/stake_record.h"

namespace tombaro {

class StakeIndex {
 public:
  void clear();
  void reserve(std::size_t stakes);
  void add(const StakeRecord& stake) { add(stake.Draw, stake.Numbers); }
  void add(std::int32_t draw, const TNumbersData& numbers);
  // Some stake on that draw has the same count and the same numbers in any order.
  bool contains(std::int32_t draw, const TNumbersData& numbers) const;
  std::size_t size() const { return size_; }

 private:
  struct Key {
    std::int32_t draw;
    std::int32_t count;  // kEmpty marks a free slot
    std::uint64_t numbers;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static constexpr std::int32_t kEmpty = INT32_MIN;
  static Key keyOf(std::int32_t draw, const TNumbersData& numbers);
  static std::uint64_t hash(const Key& k);
  std::size_t slotOf(const Key& k) const;
  void grow();

  std::vector<Key> slots_;
  std::size_t size_ = 0;
};

}  // namespace tombaro
