// The statistics area: installed into the main window before the creation steps run.

#include "areas/areas.h"
#include "main/main_window.h"
#include "stats/stats_tab.h"
#include "stats/stats_table_model.h"

namespace tombaro::ui {

void installStatsArea(MainWindow& window) {
  auto* tab = new StatsTab(window);
  window.setTabContent(MainTab::Statistics, tab);
  AppController& controller = window.controller();
  Workspace& w = window.workspace();
  const LayoutFile& layout = controller.layout();

  QObject::connect(&window.events(), &UiEvents::methodListsChanged, tab, [tab] { tab->fillMethodList(); });
  controller.addViewRefresher([tab](bool force) { tab->refresh(force); });
  controller.addLayoutKeeper([tab](const LayoutFile& l) { tab->restoreLayout(l); },
                             [tab](const LayoutFile& l) { tab->saveLayout(l); });

  ActionRegistry& actions = window.actions();
  actions.setHandlers("DrawsStatCalc", {.enabled = [tab] { return tab->canCompute(); },
                                        .execute = [tab] { tab->compute(true); }});
  const auto canFilter = [tab, &w] { return !w.archive.empty() && !w.combs.list.empty() && tab->hasSelectedRows(); };
  actions.setHandlers("StatFilter_Include", {.enabled = canFilter, .execute = [tab] { tab->filterCombinations(true); }});
  actions.setHandlers("StatFilter_Exclude", {.enabled = canFilter, .execute = [tab] { tab->filterCombinations(false); }});
  actions.setHandlers("DrawsStatePrefetchsEnabled",
                      {.enabled = {},
                       .execute = [tab] { tab->togglePrefetchs(); },
                       .checked = [&layout] { return layout.flag(layout::PrefetchsEnabled); }});
  actions.setHandlers("DrawsStatShowTotalLine",
                      {.enabled = [&layout] { return layout.flag(layout::PrefetchsEnabled); },
                       .execute = [tab] { tab->toggleTotalLine(); },
                       .checked = [&layout] { return layout.flag(layout::ShowTotalLine); }});
  actions.setHandlers("DrawsStatExportToExcel", {.enabled = [tab] { return tab->model()->rowCount() > 0; },
                                                 .execute = [tab] { tab->exportTable(); }});
}

}  // namespace tombaro::ui
