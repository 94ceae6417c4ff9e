#pragma once
// The tabs of the main window's two page controls: "pcLists" on the left, "pcMain" on the right.

#include <cstdint>

#include "base/layout_file.h"

namespace tombaro {

enum class Str : std::uint16_t;  // base/strings.h

// The left page control, in tab order.
enum class ListTab { Draws, Combs };
inline constexpr int kListTabCount = 2;

// The right page control, in tab order.
enum class MainTab { Statistics, Graphs, Card, Layout, Week, Stakes, Ratings, Tables, Systems, Script };
inline constexpr int kMainTabCount = 10;

struct TabInfo {
  const char* objectName;        // "tsDraws"
  Str caption;
  const LayoutKey* visibleKey;   // the layout key that shows or hides the tab; nullptr: always shown
};

const TabInfo& tabInfo(ListTab tab);
const TabInfo& tabInfo(MainTab tab);

}  // namespace tombaro
