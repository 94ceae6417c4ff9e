/*
 * Reads the stored view lengths and the repeats window's values from the layout file, raising any
 * value below its range to the bound, and writes the repeats values back under the same section
 * and keys.
 */
#include "views/view_settings.h"

#include <algorithm>

namespace tombaro {

int storedViewLength(const LayoutFile& layout, const LayoutKey& key) {
  return std::clamp(layout.get(key), 1, kViewLengthMax);
}

RepeatsWindowSettings loadRepeatsSettings(const LayoutFile& layout) {
  RepeatsWindowSettings s;
  const char* section = RepeatsWindowSettings::kSection;
  s.drawsLength = std::clamp(layout.readInt(section, "DrawsLength", s.drawsLength), 1, kViewLengthMax);
  s.drawsDeep = std::clamp(layout.readInt(section, "DrawsDeep", s.drawsDeep), 1, kViewLengthMax);
  // A negative graph height reads as 0, the value that leaves the window its own design; there is
  // no upper bound.
  s.graphHeight = std::max(layout.readInt(section, "GraphHeight", s.graphHeight), 0);
  return s;
}

void saveRepeatsSettings(const LayoutFile& layout, const RepeatsWindowSettings& s) {
  const char* section = RepeatsWindowSettings::kSection;
  layout.writeInt(section, "DrawsLength", s.drawsLength);
  layout.writeInt(section, "DrawsDeep", s.drawsDeep);
  layout.writeInt(section, "GraphHeight", s.graphHeight);
}

}  // namespace tombaro
