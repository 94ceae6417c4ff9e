// The graphs area: installed into the main window before the creation steps run.

#include "areas/areas.h"
#include "graphs/graphs_tab.h"
#include "main/main_window.h"

namespace tombaro::ui {

void installGraphsArea(MainWindow& window) {
  auto* tab = new GraphsTab(window);
  window.setTabContent(MainTab::Graphs, tab);
  AppController& controller = window.controller();

  QObject::connect(&window.events(), &UiEvents::methodListsChanged, tab, [tab] { tab->fillMethodList(); });
  controller.addViewRefresher([tab](bool force) { tab->refresh(force); });
  controller.addLayoutKeeper([tab](const LayoutFile& l) { tab->restoreLayout(l); },
                             [tab](const LayoutFile& l) { tab->saveLayout(l); });

  ActionRegistry& actions = window.actions();
  actions.setHandlers("DrawsGraphDraw", {.enabled = [tab] { return tab->canDraw(); },
                                         .execute = [tab] { tab->draw(true); }});
  // "Вид" → the graphs tab: shown again, it is drawn and brought to the front.
  actions.setHandlers("TabGraps", {.enabled = {},
                                   .execute =
                                       [tab, &window, &controller] {
                                         const bool visible = !controller.tabVisible(MainTab::Graphs);
                                         controller.setTabVisible(MainTab::Graphs, visible);
                                         if (!visible) return;
                                         tab->draw(true);
                                         window.activateTab(MainTab::Graphs);
                                       },
                                   .checked = [&controller] { return controller.tabVisible(MainTab::Graphs); }});
}

}  // namespace tombaro::ui
