/*
 * Reads value lists without changing them: a summary of their counts and depths, the weight of one
 * record, and tests of whether any record carries a key or a part of one.
 */
#include "stats/accumulation.h"

#include <cmath>

namespace tombaro {

StatSummary summary(const TStatDrawArray& list) {
  StatSummary s;
  for (const TStatDrawItem& r : list) {
    if (r.Count < s.minCount) s.minCount = r.Count;
    if (r.Count > s.maxCount) s.maxCount = r.Count;
    s.total += r.Count;
    // While maxDepth is still 0 any depth replaces it, even another 0; after that only a larger
    // positive depth does, so depths 0, 3, 5 give 5.
    if (s.maxDepth == 0 || (r.Depth > 0 && r.Depth > s.maxDepth)) s.maxDepth = r.Depth;
  }
  return s;
}

long double weight(const WeightSettings& w, std::int64_t count, bool normsAvailable, std::int64_t norm,
                   std::int64_t depth, std::int64_t largestDepth, std::int64_t total) {
  // Without norms the deviation is 0. With percents, count 10 of total 100, norm 8 and depth 4 of
  // largest depth 8 give c 10, d 25 and h 50, which the default coefficients 0, -1 and 1 weigh to
  // 25.
  const long double v = normsAvailable ? static_cast<long double>(count - norm) : 0.0L;
  long double c = static_cast<long double>(count), d = v, h = static_cast<long double>(depth);
  if (w.usePercents) {
    c = total != 0 ? static_cast<long double>(count) * 100 / total : 0;
    d = (normsAvailable && norm != 0) ? v * 100 / norm : 0;
    h = largestDepth != 0 ? static_cast<long double>(depth) * 100 / largestDepth : 0;
  }
  if (w.useAbsValues) {
    c = std::fabs(c);
    d = std::fabs(d);
    h = std::fabs(h);
  }
  return w.count * c + w.deviation * d + w.level * h;
}

bool hasValue(const TStatDrawArray& list, const TStatKey& key) { return list.find(key) >= 0; }

bool hasComponent(const TStatDrawArray& list, int index, std::uint16_t value) {
  for (const auto& r : list)
    if (r.Key.k[index - 1] == value) return true;
  return false;
}

bool hasByte(const TStatDrawArray& list, int index, std::uint8_t value) {
  for (const auto& r : list)
    if (r.Key.byte(index) == value) return true;
  return false;
}

bool hasHalf(const TStatDrawArray& list, int half, std::uint32_t value) {
  for (const auto& r : list)
    if ((half == 1 ? r.Key.low32() : r.Key.high32()) == value) return true;
  return false;
}

}  // namespace tombaro
