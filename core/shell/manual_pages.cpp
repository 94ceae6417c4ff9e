/*
 * Maps each tab to its manual page through an array indexed by the enum value. The entries must
 * follow the order of ListTab and MainTab.
 */
#include "shell/manual_pages.h"

#include <array>

namespace tombaro {

const char* manualPage(ListTab tab) {
  static constexpr std::array<const char*, kListTabCount> pages = {"draws.html", "combinations.html"};
  return pages[static_cast<std::size_t>(tab)];
}

const char* manualPage(MainTab tab) {
  static constexpr std::array<const char*, kMainTabCount> pages = {
      "statistics.html", "graphs.html",  "card.html",   "layout.html",  "week.html",
      "stakes.html",     "ratings.html", "tables.html", "systems.html", "scripts.html"};
  return pages[static_cast<std::size_t>(tab)];
}

}  // namespace tombaro
