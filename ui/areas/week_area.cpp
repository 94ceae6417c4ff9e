/*
 * Builds the week tab and binds its build, filter and chart commands, each enabled only while the
 * tab is visible. Chart mode and type are stored in the layout file and redrawn without rebuilding
 * the table. ViewsRefresh notices pass their force flag on to the tab's refresh.
 */
#include "areas/week_area.h"

#include "views/week_tab.h"

namespace tombaro::ui {

void WeekArea::buildTabs() {
  tab_ = new WeekTab(window());
  window().setTabContent(MainTab::Week, tab_);
}

void WeekArea::bindCommands() {
  ActionRegistry& a = actions();
  // f is captured by reference in the handlers, so they rely on the object layout() returns living
  // as long as they do.
  const LayoutFile& f = layout();
  // Visibility is read from the controller at every check; WeekStatCalc and the filters add the
  // tab's own conditions on top.
  const auto visible = [this] { return controller().tabVisible(MainTab::Week); };
  const auto canFilter = [this, visible] { return visible() && tab_->canFilter(); };
  a.setHandlers("TabWeek", {.execute = [this] { toggleTab(); }, .checked = visible});
  a.setHandlers("WeekStatCalc", {.enabled = [this, visible] { return visible() && tab_->canCompute(); },
                                 .execute = [this] { tab_->build(true); }});
  a.setHandlers("WeekFilter_Include", {.enabled = canFilter, .execute = [this] { tab_->filter(true); }});
  a.setHandlers("WeekFilter_Exclude", {.enabled = canFilter, .execute = [this] { tab_->filter(false); }});
  // The chart's mode and type change the chart only; the table is not built again.
  a.setHandlers("ViewWeekChartMode", {.enabled = visible,
                                      .execute =
                                          [this, &f] {
                                            // The mode alternates between 0 and 1; any stored
                                            // value other than 1, say 2, becomes 1.
                                            f.set(layout::WeekChartMode, f.get(layout::WeekChartMode) == 1 ? 0 : 1);
                                            tab_->drawChart();
                                          },
                                      .checked = [&f] { return f.get(layout::WeekChartMode) == 1; }});
  a.setHandlers("ViewWeekChartType", {.enabled = visible,
                                      .execute =
                                          [this, &f] {
                                            f.setFlag(layout::WeekChartType, !f.flag(layout::WeekChartType));
                                            tab_->drawChart();
                                          },
                                      .checked = [&f] { return f.flag(layout::WeekChartType); }});
}

// "Вид" → the week tab: shown again, it is built and brought to the front.
void WeekArea::toggleTab() {
  // Hiding only stores the flag. Showing forces a build before the tab is brought to the front.
  const bool visible = !controller().tabVisible(MainTab::Week);
  controller().setTabVisible(MainTab::Week, visible);
  if (!visible) return;
  tab_->build(true);
  window().activateTab(MainTab::Week);
}

void WeekArea::followChanges() {
  follow<ViewsRefresh>(tab_, [this](const ViewsRefresh& r) { tab_->refresh(r.force); });
}

void WeekArea::restoreLayout(const LayoutFile& layout) { tab_->restoreLayout(layout); }

void WeekArea::saveLayout(const LayoutFile& layout) const { tab_->saveLayout(layout); }

}  // namespace tombaro::ui
