#pragma once
// The tabs of the main window's two page controls: "pcLists" on the left, "pcMain" on the right.

#include <array>

#include "shell/layout_file.h"
#include "shell/strings.h"

namespace tombaro {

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

inline const TabInfo& tabInfo(ListTab tab) {
  static const std::array<TabInfo, kListTabCount> tabs = {{
      {"tsDraws", Str::TabDraws, nullptr},
      {"tsCombs", Str::TabCombs, nullptr},
  }};
  return tabs[static_cast<int>(tab)];
}

inline const TabInfo& tabInfo(MainTab tab) {
  static const std::array<TabInfo, kMainTabCount> tabs = {{
      {"tsDrawsStat", Str::TabStatistics, nullptr},
      {"tsGraphs", Str::TabGraphsCaption, &layout::TabGraphs},
      {"tsCard", Str::TabCardCaption, &layout::TabCard},
      {"tsLayout", Str::TabLayoutCaption, &layout::TabLayout},
      {"tsWeek", Str::TabWeekCaption, &layout::TabWeek},
      {"tsStakes", Str::TabStakes, nullptr},
      {"tsRatings", Str::TabRatings, nullptr},
      {"tsTables", Str::TabTablesCaption, &layout::TabTables},
      {"tsSystems", Str::TabSystems, &layout::SystemsEnabled},
      {"tsScript", Str::TabScript, nullptr},
  }};
  return tabs[static_cast<int>(tab)];
}

}  // namespace tombaro
