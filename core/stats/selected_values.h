#pragma once
// The values selected in a filter, prepared once for the tests that run per combination: every
// question a filter test asks (whole key, one component, one key byte, one 32-bit half) is a
// direct lookup instead of a walk over the selected values.

#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "stats/stat_types.h"
#include "util/key_set.h"

namespace tombaro {

class SelectedValues {
 public:
  SelectedValues() = default;
  explicit SelectedValues(const std::vector<TStatKey>& keys);
  explicit SelectedValues(const TStatDrawArray& list);

  // Different for every selection built (copies share it): objects that derive something from the
  // selection for a whole pass know by it when they are handed another one.
  std::uint64_t id() const { return id_; }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  const std::vector<TStatKey>& keys() const { return keys_; }

  bool has(const TStatKey& key) const {
    const std::uint64_t p = key.packed();
    if (p < kSmall) return small_[p];
    return others_.contains(p);
  }
  bool has(std::uint16_t k1, std::uint16_t k2 = 0, std::uint16_t k3 = 0, std::uint16_t k4 = 0) const {
    return has(TStatKey(k1, k2, k3, k4));
  }
  // Is any of the six numbers a selected value (n, 0, 0, 0)? Branch-free for the hot loops.
  bool hasAnyNumber(const std::uint8_t* six) const {
    const std::uint8_t* t = numberTable_.data();
    return (t[six[0]] | t[six[1]] | t[six[2]] | t[six[3]] | t[six[4]] | t[six[5]]) != 0;
  }
  bool hasComponent(int index, std::uint16_t value) const { return (*components_)[index - 1][value]; }
  // The places a byte value may take in a selected key: bit 6 * (j - 1) set when it is the j-th
  // component of some selected key (j = 1..4). Shifted left by a position p (0..5) and or-ed over
  // six values, bit 6 * (j - 1) + p tells whether the value at p may be a j-th component.
  std::uint32_t componentPlaces(std::uint8_t value) const { return componentPlaces_[value]; }
  bool hasByte(int index, std::uint8_t value) const { return bytes_[index - 1][value]; }
  bool hasHalf(int half, std::uint32_t value) const {
    return (half == 1 ? lowHalves_ : highHalves_).contains(value);
  }

 private:
  static constexpr std::uint64_t kSmall = 4096;
  std::uint64_t id_ = nextId();
  static std::uint64_t nextId();
  std::vector<TStatKey> keys_;
  std::array<std::uint8_t, 256> numberTable_{};  // 1 for a selected (n, 0, 0, 0)
  std::bitset<kSmall> small_;
  KeySet others_;
  std::shared_ptr<std::array<std::bitset<65536>, 4>> components_ =
      std::make_shared<std::array<std::bitset<65536>, 4>>();
  std::array<std::bitset<256>, 8> bytes_{};
  std::array<std::uint32_t, 256> componentPlaces_{};
  KeySet lowHalves_, highHalves_;
};

}  // namespace tombaro
