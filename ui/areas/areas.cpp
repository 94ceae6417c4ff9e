#include "areas/areas.h"

#include "areas/combs_area.h"
#include "areas/draws_area.h"
#include "areas/filters_area.h"
#include "areas/graphs_area.h"
#include "areas/script_area.h"
#include "areas/shell_area.h"
#include "areas/stats_area.h"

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
  add<ScriptArea>(areas, window);   // the current script
  add<ShellArea>(areas, window);    // exit, help, settings, proxy, language, web pages
  return areas;
}

}  // namespace tombaro::ui
