/*
 * Places the layout tab in the main window and binds its commands. Computing, filtering and export
 * are enabled only while the tab is visible and the tab allows them. The gradient toggle flips a
 * layout-file flag and repaints. Showing the tab again rebuilds the grid and the compare lists.
 */
#include "areas/layout_area.h"

#include "views/layout_tab.h"

namespace tombaro::ui {

void LayoutArea::buildTabs() {
  tab_ = new LayoutTab(window());
  window().setTabContent(MainTab::Layout, tab_);
}

void LayoutArea::bindCommands() {
  ActionRegistry& a = actions();
  const LayoutFile& f = layout();
  const auto visible = [this] { return controller().tabVisible(MainTab::Layout); };
  // Each enabled predicate checks visibility first, so a hidden tab disables its commands whatever
  // the tab itself reports.
  const auto canCompute = [this, visible] { return visible() && tab_->canCompute(); };
  const auto canFilter = [this, visible] { return visible() && tab_->canFilter(); };
  a.setHandlers("TabLayout", {.execute = [this] { toggleTab(); }, .checked = visible});
  a.setHandlers("LayoutCalc", {.enabled = canCompute, .execute = [this] { tab_->buildGrid(true); }});
  a.setHandlers("LayoutCmpCalc", {.enabled = canCompute, .execute = [this] { tab_->buildCompareLists(true); }});
  a.setHandlers("LayoutFilter_Include", {.enabled = canFilter, .execute = [this] { tab_->filter(true); }});
  a.setHandlers("LayoutFilter_Exclude", {.enabled = canFilter, .execute = [this] { tab_->filter(false); }});
  a.setHandlers("LayoutXlsExport",
                {.enabled = [this, visible] { return visible() && tab_->canExport(); }, .execute = [this] { tab_->exportGrid(); }});
  a.setHandlers("ViewShemaGradient", {.execute =
                                          [this, &f] {
                                            // The gradient flag is read from and written straight
                                            // to the layout file, which also serves as the
                                            // command's checked state. The tab is repainted to
                                            // apply it.
                                            f.setFlag(layout::LayoutGradient, !f.flag(layout::LayoutGradient));
                                            tab_->repaint();
                                          },
                                      .checked = [&f] { return f.flag(layout::LayoutGradient); }});
}

// "Вид" → the layout tab: shown again, grid and compare lists are rebuilt and it comes to the front.
void LayoutArea::toggleTab() {
  const bool visible = !controller().tabVisible(MainTab::Layout);
  controller().setTabVisible(MainTab::Layout, visible);
  // Hiding ends here. A tab that is shown again gets both its grid and its compare lists rebuilt
  // before it is brought to the front.
  if (!visible) return;
  tab_->buildGrid(true);
  tab_->buildCompareLists(true);
  window().activateTab(MainTab::Layout);
}

void LayoutArea::followChanges() {
  follow<ViewsRefresh>(tab_, [this](const ViewsRefresh& r) { tab_->refresh(r.force); });
}

void LayoutArea::restoreLayout(const LayoutFile& layout) { tab_->restoreLayout(layout); }

void LayoutArea::saveLayout(const LayoutFile& layout) const { tab_->saveLayout(layout); }

}  // namespace tombaro::ui
