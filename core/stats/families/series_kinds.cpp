/*
 * Builds, for one series kind, the map from each number to its value, then derives the range of
 * values the methods walk, the numbers behind a value and its text. Channels take their map from
 * ChannelFunction, segments read the settings' segment table, and numbers map to themselves.
 */
#include "stats/families/series_kinds.h"

#include "base/format.h"
#include "model/settings.h"
#include "stats/families/channel_groups.h"

namespace tombaro {

namespace {

GroupMap mapOf(SeriesKind kind, const TConfigData& config) {
  switch (kind) {
    case SeriesKind::Channel: return ChannelFunction(config.channelSize).map;
    case SeriesKind::Segment:
      // Number n reads entry n-1, so number 1 takes the first table entry.
      return GroupMap::of([&](int n) { return static_cast<int>(config.segments[static_cast<std::size_t>(n - 1)]); });
    case SeriesKind::Number: break;
  }
  return GroupMap::of([](int n) { return n; });
}

}  // namespace

KindValues::KindValues(SeriesKind kind, const TConfigData& config) : kind_(kind), map_(mapOf(kind, config)) {
  if (kind == SeriesKind::Segment) {
    // Segments run from the lowest to the highest segment the map holds.
    first_ = kHighestNumber + 1;
    for (int n = 1; n <= kHighestNumber; ++n)
      if (const int s = map_(static_cast<std::uint8_t>(n)); s > 0 && s < first_) first_ = s;
    last_ = map_.count();
    // With no segments the range becomes 1..0, which is empty.
    if (last_ == 0) first_ = 1;
  } else {
    first_ = 1;
    last_ = map_.count();
  }
}

ValueSet KindValues::numbersOf(int v) const {
  ValueSet s = 0;
  for (int n = 1; n <= kHighestNumber; ++n)
    if (map_(static_cast<std::uint8_t>(n)) == v) s |= ValueSet{1} << n;
  return s;
}

std::string KindValues::text(int v) const {
  // Channel 4 shows as "04", segment 4 as "4".
  return kind_ == SeriesKind::Channel ? fmt("%.2d", v) : std::to_string(v);
}

}  // namespace tombaro
