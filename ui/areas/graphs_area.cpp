/*
 * Places the graphs tab in the main window and binds its draw command and its show/hide toggle.
 * Registry changes refill the tab's method list, and view refreshes pass their force flag on to
 * the tab.
 */
#include "areas/graphs_area.h"

#include "graphs/graphs_tab.h"

namespace tombaro::ui {

void GraphsArea::buildTabs() {
  tab_ = new GraphsTab(window());
  window().setTabContent(MainTab::Graphs, tab_);
}

void GraphsArea::bindCommands() {
  ActionRegistry& a = actions();
  // Drawing is enabled only while the tab reports that it can draw. The command always draws with
  // true.
  a.setHandlers("DrawsGraphDraw", {.enabled = [this] { return tab_->canDraw(); }, .execute = [this] { tab_->draw(true); }});
  a.setHandlers("TabGraps", {.execute = [this] { toggleTab(); },
                             .checked = [this] { return controller().tabVisible(MainTab::Graphs); }});
}

// "Вид" → the graphs tab: shown again, it is drawn and brought to the front.
void GraphsArea::toggleTab() {
  const bool visible = !controller().tabVisible(MainTab::Graphs);
  controller().setTabVisible(MainTab::Graphs, visible);
  // Hiding ends here. Only a tab that is shown again is redrawn and brought to the front.
  if (!visible) return;
  tab_->draw(true);
  window().activateTab(MainTab::Graphs);
}

void GraphsArea::followChanges() {
  follow<RegistryChanged>(tab_, [this](const RegistryChanged&) { tab_->fillMethodList(); });
  follow<ViewsRefresh>(tab_, [this](const ViewsRefresh& r) { tab_->refresh(r.force); });
}

void GraphsArea::restoreLayout(const LayoutFile& layout) { tab_->restoreLayout(layout); }

void GraphsArea::saveLayout(const LayoutFile& layout) const { tab_->saveLayout(layout); }

}  // namespace tombaro::ui
