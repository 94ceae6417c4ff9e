#include "areas/stakes_area.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTableView>

#include "areas/combs_area.h"
#include "areas/draws_area.h"
#include "column_fit.h"
#include "combs/combs_tab.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_commands.h"
#include "stakes/stakes_commands.h"
#include "stakes/stakes_tab.h"
#include "widgets/list_keys.h"

namespace tombaro::ui {

namespace {
constexpr const char* kListName = "sgStakes";
}  // namespace

void StakesArea::buildTabs() {
  tab_ = new StakesTab(stakes().file());
  window().setTabContent(MainTab::Stakes, tab_);
  QObject::connect(tab_, &StakesTab::selectionChanged, tab_, [this] { actions().scheduleUpdate(); });
}

void StakesArea::bindCommands() {
  CombsTab* combsTab = window().area<CombsArea>().tab();
  StakeCombinations combinations{
      .list = &workspace().combs.list,
      .focusedRow = [combsTab] { return combsTab->focusedRow(); },
      .selectedRows = [combsTab] { return combsTab->selectedRows(); },
      .clearSelection = [combsTab] { combsTab->combs()->clearSelection(); }};
  commands_ = new StakesCommands(&window(), host(), stakes(), layout(), tab_, std::move(combinations));
  for (const StakeCommand& c : commands_->commands())
    actions().setHandlers(c.name, {.enabled = c.enabled, .execute = c.execute, .checked = c.checked});

  // Ctrl+Del and the other shared keys act on the stakes while their list has the focus.
  ownListKeys(tab_->list(), actions(),
              {"StakeAdd", "StakeAddRandom", "StakeDel", "StakeFilter", "StakeClear", "StakesCheckManual"});
  for (const std::string& name : StakesCommands::popupItems()) {
    if (name.empty())
      tab_->popupMenu()->addSeparator();
    else
      tab_->popupMenu()->addAction(actions().action(name));
  }
  // A double click on a combination places a stake on it.
  QObject::connect(combsTab->combs(), &QAbstractItemView::doubleClicked, tab_, [this] {
    actions().updateAll();
    if (QAction* add = actions().action("StakeAdd"); add->isEnabled()) add->trigger();
  });
  // The stakes on the newly downloaded draws are checked at once.
  window().area<DrawsArea>().downloader().setStakesCheck([this] { checkStakesAndRefresh(host(), stakes()); });
}

void StakesArea::followChanges() {
  follow<StakesChanged>(tab_, [this](const StakesChanged& change) { showStakes(change.follow); });
}

void StakesArea::showStakes(StakesChanged::Follow follow) {
  const std::int64_t records = stakes().records();
  tab_->follow(records, follow);
  window().setStatusPanel(4, stakesCountText(records));
  actions().scheduleUpdate();
}

// The controller opens the file before Step::OpenStakes (loading it raised StakesChanged, so the
// list shows it already); at shut-down the list lets go of the rows before the file is released.
void StakesArea::registerSteps(Steps& steps) {
  steps.add(Step::CloseStakes, [tab = QPointer<StakesTab>(tab_)] {
    if (tab) tab->follow(0, StakesChanged::Follow::Stay);
  });
}

void StakesArea::restoreLayout(const LayoutFile& layout) {
  tab_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kListName, kStakeColumns));
}

void StakesArea::saveLayout(const LayoutFile& layout) const {
  layout.saveColumns(layout::kMainSection, kListName, tab_->columnWidths());
}

}  // namespace tombaro::ui
