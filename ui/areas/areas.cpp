#include "areas/areas.h"

namespace tombaro::ui {

void installAreas(MainWindow& window) {
  installDrawsArea(window);
  installCombsArea(window);
  installStatsArea(window);
  installFiltersArea(window);
  installGraphsArea(window);
}

}  // namespace tombaro::ui
