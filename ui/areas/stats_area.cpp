/*
 * Places the statistics tab in its main tab and binds its commands, each of which calls into
 * StatsTab. The layout file's PrefetchsEnabled and ShowTotalLine flags drive two checked states.
 * Two start-up steps prepare the method registry and register its methods again. A RegistryChanged
 * event refills the tab's method list, and ViewsRefresh refreshes it with the event's force flag.
 */
#include "areas/stats_area.h"

#include "stats/stats_tab.h"
#include "stats/stats_table_model.h"

namespace tombaro::ui {

void StatsArea::buildTabs() {
  tab_ = new StatsTab(window());
  window().setTabContent(MainTab::Statistics, tab_);
}

void StatsArea::bindCommands() {
  ActionRegistry& a = actions();
  // The lambdas capture this reference, so each check reads the flag's value at that moment.
  const LayoutFile& f = layout();
  a.setHandlers("DrawsStatCalc", {.enabled = [this] { return tab_->canCompute(); }, .execute = [this] { tab_->compute(true); }});
  const auto canFilter = [this] {
    const Workspace& w = workspace();
    // Filtering combinations needs a non-empty archive, a non-empty combination list and selected
    // rows in the table.
    return !w.archive.empty() && !w.combs.list.empty() && tab_->hasSelectedRows();
  };
  a.setHandlers("StatFilter_Include", {.enabled = canFilter, .execute = [this] { tab_->filterCombinations(true); }});
  a.setHandlers("StatFilter_Exclude", {.enabled = canFilter, .execute = [this] { tab_->filterCombinations(false); }});
  a.setHandlers("DrawsStatePrefetchsEnabled", {.execute = [this] { tab_->togglePrefetchs(); },
                                               .checked = [&f] { return f.flag(layout::PrefetchsEnabled); }});
  // The total line can be toggled only while PrefetchsEnabled is set.
  a.setHandlers("DrawsStatShowTotalLine", {.enabled = [&f] { return f.flag(layout::PrefetchsEnabled); },
                                           .execute = [this] { tab_->toggleTotalLine(); },
                                           .checked = [&f] { return f.flag(layout::ShowTotalLine); }});
  a.setHandlers("DrawsStatExportToExcel",
                {.enabled = [this] { return tab_->model()->rowCount() > 0; }, .execute = [this] { tab_->exportTable(); }});
}

void StatsArea::followChanges() {
  follow<RegistryChanged>(tab_, [this](const RegistryChanged&) { tab_->fillMethodList(); });
  follow<ViewsRefresh>(tab_, [this](const ViewsRefresh& r) { tab_->refresh(r.force); });
}

void StatsArea::registerSteps(Steps& steps) {
  // The registry is prepared in the controller's registry language.
  steps.add(Step::PrepareRegistry,
            [this] { workspace().prepareRegistry(controller().paths(), host(), controller().registryLanguage()); });
  steps.add(Step::RegisterMethodsAgain, [this] { workspace().registerMethodsAgain(controller().paths(), host()); });
}

void StatsArea::restoreLayout(const LayoutFile& layout) { tab_->restoreLayout(layout); }

void StatsArea::saveLayout(const LayoutFile& layout) const { tab_->saveLayout(layout); }

}  // namespace tombaro::ui
