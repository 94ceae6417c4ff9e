#pragma once
// The stored spin values of the analysis views (layout, compare lists, week days, the repeats
// window). A hand-edited layout file may hold anything: values are clamped to the fields' range.

#include "base/layout_file.h"

namespace tombaro {

inline constexpr int kViewLengthMax = 2147483647;

// A stretch length of the main window's section (LayoutLen, LayoutCompareLen1..5, WeekLen), 1..max.
int storedViewLength(const LayoutFile& layout, const LayoutKey& key);

// Section "TFormRepeats".
struct RepeatsWindowSettings {
  static constexpr const char* kSection = "TFormRepeats";
  int drawsLength = 100;  // "DrawsLength", 1..max
  int drawsDeep = 100;    // "DrawsDeep", 1..max
  int graphHeight = 0;    // "GraphHeight", 0 when not stored (the window's own design)
};
RepeatsWindowSettings loadRepeatsSettings(const LayoutFile& layout);
void saveRepeatsSettings(const LayoutFile& layout, const RepeatsWindowSettings& s);

}  // namespace tombaro
