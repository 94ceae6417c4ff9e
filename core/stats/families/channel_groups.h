#pragma once
// Channels: the numbers 1..49 cut into blocks of the channel width, channel k holding
// (k-1)*w+1 .. k*w; the last channel may be short.

#include <string>

#include "stats/families/group_tally.h"

namespace tombaro {

struct ChannelFunction {
  // A width below 1 is taken as 1 (the settings keep it within 3..49).
  explicit ChannelFunction(int channelWidth);

  int operator()(std::uint8_t n) const { return map(n); }
  // The channel count: the channel of 49.
  int count() const { return map.count(); }
  // "%.2d [%s-%s]" with the channel and its bounds; the upper bound is not clipped to 49.
  std::string label(int channel) const;

  int width;
  GroupMap map;
};

}  // namespace tombaro
