/*
 * Keeps one static table per page control, indexed by the tab's enum value. The rows must
 * therefore stay in the enum's order, and each array's size is the matching tab count. A row holds
 * the object name, the caption string and the layout key that shows the tab.
 */
#include "shell/main_tabs.h"

#include <array>

#include "base/strings.h"

namespace tombaro {

const TabInfo& tabInfo(ListTab tab) {
  // Built once on the first call; the references returned stay valid for the rest of the program.
  static const std::array<TabInfo, kListTabCount> tabs = {{
      {"tsDraws", Str::TabDraws, nullptr},
      {"tsCombs", Str::TabCombs, nullptr},
  }};
  // There is no range check, so the value must be a declared ListTab.
  return tabs[static_cast<int>(tab)];
}

const TabInfo& tabInfo(MainTab tab) {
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
  // The same holds here: only a declared MainTab may index the table.
  return tabs[static_cast<int>(tab)];
}

}  // namespace tombaro
