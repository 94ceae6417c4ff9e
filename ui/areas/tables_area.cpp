/*
 * Binds the tab of table rules to commands that create rules from the combination list's
 * selection, delete them, place a stake from a rule and test rules over past draws. The rules live
 * in workspace().tables. buildTabs must run before bindCommands and restoreLayout, since both use
 * tab_. restoreLayout and toggleTab tell the tables whether the tab shows, and TablesChanged
 * notices reload the tab and schedule an action update.
 */
#include "areas/tables_area.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "areas/combs_area.h"
#include "column_fit.h"
#include "combs/combs_tab.h"
#include "dialogs/test_count_dialog.h"
#include "stakes/stake_dialog.h"
#include "tables/table_commands.h"
#include "tables/table_dialog.h"
#include "tables/tables_tab.h"
#include "widgets/list_keys.h"

namespace tombaro::ui {

namespace {
// Key under which this list's column widths are stored in the layout file.
constexpr const char* kListName = "lvTables";

// While the test steps through past draws, the views stay as they are.
class SuspendedViews {
 public:
  explicit SuspendedViews(AppController& controller) : controller_(controller), was_(controller.viewsSuspended()) {
    controller_.setViewsSuspended(true);
  }
  ~SuspendedViews() { controller_.setViewsSuspended(was_); }
  SuspendedViews(const SuspendedViews&) = delete;
  SuspendedViews& operator=(const SuspendedViews&) = delete;

 private:
  AppController& controller_;
  bool was_;
};
}  // namespace

void TablesArea::buildTabs() {
  tab_ = new TablesTab(tables());
  window().setTabContent(MainTab::Tables, tab_);
  QObject::connect(tab_, &TablesTab::selectionChanged, tab_, [this] { actions().scheduleUpdate(); });
}

bool TablesArea::shown() const { return controller().tabVisible(MainTab::Tables); }

void TablesArea::bindCommands() {
  ActionRegistry& a = actions();
  // Shared by Del and Test: the tab shows and at least one rule is selected.
  const auto selected = [this] { return shown() && !tab_->selectedRows().empty(); };
  const auto stakesOpen = [this] { return workspace().stakes.file().isOpen(); };
  a.setHandlers("TablesAdd", {.enabled = [this] { return shown(); }, .execute = [this] { add(); }});
  a.setHandlers("TablesDel", {.enabled = selected, .execute = [this] { remove(); }});
  a.setHandlers("TablesStakeAdd", {.enabled = [this, stakesOpen] { return shown() && tab_->focusedRow() >= 0 && stakesOpen(); },
                                   .execute = [this] { stake(); }});
  // More than one archived draw is required because askTestCount gets the archive size minus one
  // as its limit, which would be 0 with a single draw.
  a.setHandlers("TablesStakeTest",
                {.enabled = [this, selected, stakesOpen] { return selected() && stakesOpen() && workspace().archive.size() > 1; },
                 .execute = [this] { test(); }});
  a.setHandlers("TabTables", {.execute = [this] { toggleTab(); }, .checked = [this] { return shown(); }});

  ownListKeys(tab_->list(), a, {"TablesAdd", "TablesDel", "TablesStakeAdd", "TablesStakeTest"});
  // An empty name stands for a separator, giving the popup Add, Del, a separator, then the two
  // stake commands.
  for (const char* name : {"TablesAdd", "TablesDel", "", "TablesStakeAdd", "TablesStakeTest"}) {
    if (*name) tab_->popupMenu()->addAction(a.action(name));
    else tab_->popupMenu()->addSeparator();
  }
  // updateAll runs first because enabled states are otherwise refreshed only by a scheduled
  // update, which may not yet reflect the focus the click just set; the stake command fires only
  // if it is enabled.
  QObject::connect(tab_->list(), &QAbstractItemView::doubleClicked, tab_, [this] {
    actions().updateAll();
    if (QAction* make = actions().action("TablesStakeAdd"); make->isEnabled()) make->trigger();
  });
}

void TablesArea::followChanges() {
  follow<TablesChanged>(tab_, [this](const TablesChanged&) {
    tab_->reload();
    actions().scheduleUpdate();
  });
}

void TablesArea::registerSteps(Steps& steps) {
  steps.add(Step::LoadTables, [this] { loadTables(host(), tables()); });
  // Only the held rules are emptied; nothing is written.
  steps.add(Step::EmptyRatingsAndTables, [this] { tables().rules().clear(); });
}

// The rules are held only while the tab shows (TabTables, read before the areas' layout).
void TablesArea::restoreLayout(const LayoutFile& layout) {
  tables().setShown(shown());
  // Columns without a stored width keep the width ColumnFit gives them.
  tab_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kListName, kTableColumns));
}

void TablesArea::saveLayout(const LayoutFile& layout) const {
  layout.saveColumns(layout::kMainSection, kListName, tab_->columnWidths());
}

// "Вид" → "Вкладка \"Регуляры\"": shown, the rules are read again and the tab comes to the front;
// hidden, they are dropped.
void TablesArea::toggleTab() {
  const bool visible = !shown();
  controller().setTabVisible(MainTab::Tables, visible);
  showTables(host(), tables(), visible);
  if (visible) window().activateTab(MainTab::Tables);
}

// TablesAdd: the rule dialog over the focused or selected combinations of the list.
void TablesArea::add() {
  // Rules are made from the combination tab's selection and focus, not from this tab. Example:
  // focus on row 3 with rows {1,3,5} selected gives prepareTable(list, {1,3,5}, 3), and the count
  // 3 goes to the form; no focus (-1) becomes nullopt.
  CombsTab* combs = window().area<CombsArea>().tab();
  const CombList& list = workspace().combs.list;
  const std::vector<std::size_t> selected = combs->selectedRows();
  const int focusedRow = combs->focusedRow();
  const std::optional<std::size_t> focused =
      focusedRow >= 0 ? std::optional(static_cast<std::size_t>(focusedRow)) : std::nullopt;
  const RegularTableRecord prepared = prepareTable(list, selected, focused);
  TableDialog dialog(host(), tableFormOf(prepared, static_cast<int>(selected.size())), tables().rules(), &window());
  if (dialog.exec() != QDialog::Accepted) return;
  addTables(host(), tables(), dialog.form(), prepared, list, selected);
}

void TablesArea::remove() { deleteTables(host(), tables(), tab_->selectedRows()); }

// TablesStakeAdd: the focused rule's next stake through the stake dialog.
void TablesArea::stake() {
  // The focused row is passed as is; the enabled check keeps it at 0 or above.
  const auto proposal = proposeTableStake(host(), tables(), tab_->focusedRow(), workspace().stakes, workspace().archive,
                                          static_cast<std::int32_t>(workspace().combs.list.count()));
  if (!proposal) return;
  // A cancelled stake dialog yields nothing, and no stake is placed.
  const auto chosen = runStakeDialog(&window(), host(), proposal->stake, 1);
  if (!chosen) return;
  placeTableStake(host(), tables(), workspace().stakes, *proposal, chosen->stake, chosen->draws);
}

// TablesStakeTest: the selected rules over the last N draws, the other views left as they are.
void TablesArea::test() {
  // At most the archive size minus one draws can be tested; for example, 50 draws allow up to 49.
  // A cancelled dialog or a count below 1 ends the command.
  const auto tests = askTestCount(workspace().archive.size() - 1, &window());
  if (!tests || *tests < 1) return;
  const std::vector<int> rows = tab_->selectedRows();
  // The views stay suspended only while testTables runs and resume when the guard leaves scope at
  // the end of the function.
  SuspendedViews suspended(controller());
  testTables(host(), tables(), workspace().stakes, workspace().archive, rows, *tests,
             static_cast<std::int32_t>(workspace().combs.list.count()));
}

}  // namespace tombaro::ui
