#pragma once
// Turning the values a method yields into counts, depths and gaps; the summary and the weight.

#include "stats/stat_types.h"

namespace tombaro {

// Adds the working record W to the list: mode 0 counts only, mode 1 also measures gaps.
inline void addValue(TStatDrawArray& list, const TStatDrawItem& w, int mode) {
  const int i = list.find(w.Key);
  if (i < 0) {
    TStatDrawItem item = w;
    item.Norm = 0;
    list.append(item);
    return;
  }
  TStatDrawItem& r = list.at(static_cast<std::size_t>(i));
  r.Count += w.Count;
  if (mode == 0 && w.Depth == 0 && w.LastDraw == 0) {  // a combination's value: only the count moves
    if (r.Depth == 0) r.LastDraw = 0;
    r.PrevSeen = 0;
    return;
  }
  if (r.Depth == 0 || (w.Depth > 0 && w.Depth <= r.Depth)) {
    r.LastDraw = w.LastDraw;
    r.Depth = w.Depth;
  }
  if (mode == 1 && w.LastDraw > 0 && r.PrevSeen > 0) {
    const std::int32_t d = r.PrevSeen > w.LastDraw ? r.PrevSeen - w.LastDraw : w.LastDraw - r.PrevSeen;
    if (d < r.GapMin || r.GapMin == 0) r.GapMin = static_cast<std::uint16_t>(d);
    if (d > r.GapMax || r.GapMax == 0) r.GapMax = static_cast<std::uint16_t>(d);
  }
  r.PrevSeen = w.LastDraw;
}

StatSummary summary(const TStatDrawArray& list);

// The coefficients and switches of the computed column "Вес".
struct WeightSettings {
  long double count = 0;       // Kc
  long double deviation = -1;  // Kd
  long double level = 1;       // Kl
  bool usePercents = false;
  bool useAbsValues = false;
  friend bool operator==(const WeightSettings&, const WeightSettings&) = default;
};

// Weight of one record: Kc*c' + Kd*v' + Kl*h' with the percentage and absolute-value switches.
long double weight(const WeightSettings& w, std::int64_t count, bool normsAvailable, std::int64_t norm,
                   std::int64_t depth, std::int64_t largestDepth, std::int64_t total);

// Narrower key tests over a value list.
bool hasValue(const TStatDrawArray& list, const TStatKey& key);
bool hasComponent(const TStatDrawArray& list, int index, std::uint16_t value);  // index 1..4
bool hasByte(const TStatDrawArray& list, int index, std::uint8_t value);        // index 1..8
bool hasHalf(const TStatDrawArray& list, int half, std::uint32_t value);        // half 1 or 2

}  // namespace tombaro
