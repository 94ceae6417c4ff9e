/*
 * Builds the card tab, binds its commands and keeps the tab in step with the workspace's changes.
 * Its commands take their state from the controller's tab visibility and from flags in the layout
 * file. Filtering and export are enabled only while the tab is shown and the tab itself allows
 * them. buildTabs must run before bindCommands and followChanges, since their lambdas use tab_.
 */
#include "areas/card_area.h"

#include "views/card_tab.h"

namespace tombaro::ui {

void CardArea::buildTabs() {
  tab_ = new CardTab(window());
  window().setTabContent(MainTab::Card, tab_);
}

void CardArea::bindCommands() {
  ActionRegistry& a = actions();
  // The checked lambdas capture this reference, so each reads the controller's layout object at
  // the moment it is asked.
  const LayoutFile& f = layout();
  const auto visible = [this] { return controller().tabVisible(MainTab::Card); };
  // Both filter commands share this check: a hidden tab disables them, whatever the tab's own
  // state.
  const auto canFilter = [this, visible] { return visible() && tab_->canFilter(); };
  a.setHandlers("TabCard", {.execute = [this] { toggleTab(); }, .checked = visible});
  a.setHandlers("CardFilter_Include", {.enabled = canFilter, .execute = [this] { tab_->filter(true); }});
  a.setHandlers("CardFilter_Exclude", {.enabled = canFilter, .execute = [this] { tab_->filter(false); }});
  a.setHandlers("CardXlsExport",
                {.enabled = [this, visible] { return visible() && tab_->canExport(); }, .execute = [this] { tab_->exportGrid(); }});
  a.setHandlers("ViewColorCard", {.execute = [this] { toggleColours(layout::ColorCard); },
                                  .checked = [&f] { return f.flag(layout::ColorCard); }});
  a.setHandlers("ViewColorCardSequences", {.execute = [this] { toggleColours(layout::ColorCardSequences); },
                                           .checked = [&f] { return f.flag(layout::ColorCardSequences); }});
}

// "Вид" → the card tab: shown again, it is refilled and brought to the front.
void CardArea::toggleTab() {
  // The new state is the opposite of the current one: a shown tab is hidden, a hidden one is
  // shown.
  const bool visible = !controller().tabVisible(MainTab::Card);
  controller().setTabVisible(MainTab::Card, visible);
  // Hiding ends here; only a tab that has just been shown is refilled and made active.
  if (!visible) return;
  tab_->refill(true);
  window().activateTab(MainTab::Card);
}

// The colour options are written at once and the grid repainted.
void CardArea::toggleColours(const LayoutKey& key) {
  layout().setFlag(key, !layout().flag(key));
  tab_->repaint();
}

void CardArea::followChanges() {
  // The refresh passes on the change's force flag; a settings change only repaints.
  follow<ViewsRefresh>(tab_, [this](const ViewsRefresh& r) { tab_->refresh(r.force); });
  follow<SettingsChanged>(tab_, [this](const SettingsChanged&) { tab_->repaint(); });
}

}  // namespace tombaro::ui
