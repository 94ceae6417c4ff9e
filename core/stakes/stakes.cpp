/*
 * Loads and stores the stakes menu's log and scroll switches through the layout file, and formats
 * the stakes count.
 */
#include "stakes/stakes.h"

#include "base/strings.h"

namespace tombaro {

void Stakes::readSwitches(const LayoutFile& layout) {
  logEnabled_ = layout.flag(layout::StakesLogEnabled);
  scrollEnabled_ = layout.flag(layout::StakesScrollEnabled);
}

void Stakes::setLogEnabled(const LayoutFile& layout, bool on) {
  // The member changes first, then the layout file keeps the value for the next readSwitches.
  logEnabled_ = on;
  layout.setFlag(layout::StakesLogEnabled, on);
}

void Stakes::setScrollEnabled(const LayoutFile& layout, bool on) {
  scrollEnabled_ = on;
  layout.setFlag(layout::StakesScrollEnabled, on);
}

std::string stakesCountText(std::int64_t records) { return strf(Str::PanelStakes, records); }

}  // namespace tombaro
