#pragma once
// A small prefetch file that passes for an entry's own: one value that holds every count the
// method gives over all combinations (so the tests need not compute the real files).

#include "combs/prefetch.h"
#include "model/game.h"

namespace tombaro::test {

inline PrefetchData standInPrefetch(const TStatList& registry, std::size_t entry) {
  const std::uint64_t total = expectedPrefetchTotal(registry, entry).value_or(kTotalCombinations);
  PrefetchData data;
  data.records = {{TStatKey(7), static_cast<std::uint32_t>(total)}};
  data.minCount = data.maxCount = static_cast<std::uint32_t>(total);
  return data;
}

}  // namespace tombaro::test
