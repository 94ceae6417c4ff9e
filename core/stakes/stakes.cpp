#include "stakes/stakes.h"

#include "base/strings.h"

namespace tombaro {

void Stakes::readSwitches(const LayoutFile& layout) {
  logEnabled_ = layout.flag(layout::StakesLogEnabled);
  scrollEnabled_ = layout.flag(layout::StakesScrollEnabled);
}

void Stakes::setLogEnabled(const LayoutFile& layout, bool on) {
  logEnabled_ = on;
  layout.setFlag(layout::StakesLogEnabled, on);
}

void Stakes::setScrollEnabled(const LayoutFile& layout, bool on) {
  scrollEnabled_ = on;
  layout.setFlag(layout::StakesScrollEnabled, on);
}

void Stakes::refreshList(StakesListChange::Follow follow) const {
  if (listRefresh_) listRefresh_({file_.isOpen() ? file_.count() : 0, follow});
}

std::string stakesCountText(std::int64_t records) { return strf(Str::PanelStakes, records); }

}  // namespace tombaro
