/*
 * Builds a selection's lookup tables in one pass over its keys. Each key marks its packed value,
 * its four components, its eight bytes and both 32-bit halves, so the header's tests need no
 * search.
 */
#include "stats/selected_values.h"

#include <atomic>

namespace tombaro {

std::uint64_t SelectedValues::nextId() {
  // One counter serves every selection ever built, and the first id handed out is 1.
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

SelectedValues::SelectedValues(const std::vector<TStatKey>& keys) : keys_(keys) {
  for (const TStatKey& k : keys_) {
    const std::uint64_t p = k.packed();
    if (p < kSmall) small_[p] = true;
    else others_.insert(p);
    if (p < 256) numberTable_[p] = 1;
    for (int i = 0; i < 4; ++i) {
      (*components_)[i][k.k[i]] = true;
      if (k.k[i] < 256) componentPlaces_[k.k[i]] |= std::uint32_t{1} << (6 * i);
    }
    for (int i = 1; i <= 8; ++i) bytes_[i - 1][k.byte(i)] = true;
    lowHalves_.insert(k.low32());
    highHalves_.insert(k.high32());
  }
}

namespace {
std::vector<TStatKey> keysOf(const TStatDrawArray& list) {
  std::vector<TStatKey> keys;
  keys.reserve(list.size());
  for (const auto& r : list) keys.push_back(r.Key);
  return keys;
}
}  // namespace

SelectedValues::SelectedValues(const TStatDrawArray& list) : SelectedValues(keysOf(list)) {}

}  // namespace tombaro
