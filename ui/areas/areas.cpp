#include "areas/areas.h"

#include "main/main_window.h"

namespace tombaro::ui {

void installAreas(MainWindow& window) {
  // Shell steps that several areas follow: they become notifications.
  AreaSteps& steps = window.controller().steps();
  UiEvents* events = &window.events();
  steps.fillStatisticLists = [events](AppController&) { emit events->methodListsChanged(); };
  steps.rebuildFilterList = [events](AppController&) { emit events->methodListsChanged(); };
  steps.repaintLists = [events](AppController&) { emit events->listsRepaint(); };

  installDrawsArea(window);
  installCombsArea(window);
  installStatsArea(window);
  installFiltersArea(window);
  installGraphsArea(window);
  installUpdateArea(window);
}

}  // namespace tombaro::ui
