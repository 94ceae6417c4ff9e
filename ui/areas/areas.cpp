#include "areas/areas.h"

#include "areas/analyses_area.h"
#include "areas/card_area.h"
#include "areas/combs_area.h"
#include "areas/draws_area.h"
#include "areas/filters_area.h"
#include "areas/graphs_area.h"
#include "areas/help_area.h"
#include "areas/layout_area.h"
#include "areas/library_area.h"
#include "areas/ratings_area.h"
#include "areas/runner_area.h"
#include "areas/script_area.h"
#include "areas/shell_area.h"
#include "areas/stakes_area.h"
#include "areas/stats_area.h"
#include "areas/systems_area.h"
#include "areas/tables_area.h"
#include "areas/update_area.h"
#include "areas/week_area.h"

namespace tombaro::ui {

namespace {
template <class A>
void add(std::vector<std::unique_ptr<Area>>& areas, MainWindow& window) {
  areas.push_back(std::make_unique<A>(window));
}
}  // namespace

std::vector<std::unique_ptr<Area>> makeAreas(MainWindow& window) {
  std::vector<std::unique_ptr<Area>> areas;
  add<DrawsArea>(areas, window);    // draw list, draw dialogs, import/export, download
  add<CombsArea>(areas, window);    // combination list, generation, files, precomputed files
  add<StatsArea>(areas, window);    // statistics tab, keep/delete, the method registry
  add<FiltersArea>(areas, window);  // favourites manager, method description
  add<GraphsArea>(areas, window);   // graphs tab
  add<CardArea>(areas, window);     // number card tab
  add<LayoutArea>(areas, window);   // layout tab and its compare lists
  add<WeekArea>(areas, window);     // week-day tab
  add<AnalysesArea>(areas, window); // repeats window, sum distribution
  add<ScriptArea>(areas, window);   // script tab, its line commands and files, the current script
  add<LibraryArea>(areas, window);  // the online script catalogue under the script list
  add<RunnerArea>(areas, window);   // forecast and test of the script, their switches and logs
  add<StakesArea>(areas, window);   // stakes tab, stake commands, the check after a download
  add<RatingsArea>(areas, window);  // rating tab, its exports, graphs and rows to script lines
  add<TablesArea>(areas, window);   // regular tables tab, its rules, stakes and test
  add<SystemsArea>(areas, window);  // the wheel systems catalogue
  add<ShellArea>(areas, window);    // exit, settings, proxy, language, web pages
  add<HelpArea>(areas, window);     // the manual in the help window
  add<UpdateArea>(areas, window);   // self-update commands and the check at start-up
  return areas;
}

}  // namespace tombaro::ui
