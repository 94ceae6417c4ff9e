/*
 * Builds the combinations tab with toolbar buttons and a list menu taken from the registered
 * actions. It binds the tab's commands, whose enabled checks all require the controller to be in
 * the Running phase. It redraws the list and its count on every combinations change, and adds the
 * start-up steps that empty, size and generate the lists and create or rebuild the precomputed
 * files. It also keeps the exclude count, the log height and the column widths in the layout file.
 * buildTabs must run first, because the other methods use tab_.
 */
#include "areas/combs_area.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSplitter>
#include <QTableView>

#include "base/strings.h"
#include "combs/comb_commands.h"
#include "combs/combs_tab.h"
#include "combs/gen_dialog.h"
#include "combs/prefetch.h"
#include "draws/info_dialog.h"
#include "model/game.h"

namespace tombaro::ui {

namespace {

// Paste stays disabled when the clipboard holds no data, no text or only empty text.
bool clipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

// Only widths that are present and not negative are applied; the other columns keep their current
// width.
void restoreColumns(const LayoutFile& f, const char* list, QTableView* view) {
  const int columns = view->model()->columnCount();
  const auto widths = f.loadColumnWidths(layout::kMainSection, list, columns);
  for (int c = 0; c < columns; ++c)
    if (const auto& w = widths[static_cast<std::size_t>(c)]; w && *w >= 0) view->setColumnWidth(c, *w);
}

// Every model column's current width is saved in order, under the list's name.
void saveColumns(const LayoutFile& f, const char* list, QTableView* view) {
  std::vector<int> widths;
  for (int c = 0; c < view->model()->columnCount(); ++c) widths.push_back(view->columnWidth(c));
  f.saveColumns(layout::kMainSection, list, widths);
}

}  // namespace

void CombsArea::buildTabs() {
  CombsTab::Actions buttons;
  for (const char* name : {"CombsGen", "CombsOpen", "CombsSave", "CombsUndo"}) buttons.buttons.push_back(action(name));
  buttons.removeLastDraws = action("CombsDelExists");
  // An empty name leaves a null entry at that place in the list menu.
  for (const char* name : {"CombsDelSelected", "", "CombsCopy", "CombsPaste", "CombsSelectAll", "", "CombsInfo",
                           "CombsFindInDraws", "CombsCheckNums"})
    buttons.listMenu.push_back(*name ? action(name) : nullptr);
  // Both lambdas are read at paint time, so a later colouring toggle or channel size change shows
  // without building the model again.
  CombListModel::Colouring colour{[this] { return colouring(); }, [this] { return workspace().registry.config().channelSize; }};
  tab_ = new CombsTab(combs().list, log(), std::move(colour), buttons);
  window().setTabContent(ListTab::Combs, tab_);
  // The actions are updated first so that the enabled state matches the value just typed. The
  // command then runs only if it is enabled: for example, with a value of 0 Enter does nothing.
  QObject::connect(tab_->exclude(), &ExcludeSpinBox::enterPressed, tab_, [this] {
    actions().updateAll();
    if (QAction* a = action("CombsDelExists"); a->isEnabled()) a->trigger();
  });
  // Several commands depend on the selection or the focused row, so each change schedules an
  // update of their state.
  QObject::connect(tab_->combs()->selectionModel(), &QItemSelectionModel::selectionChanged, tab_,
                   [this] { actions().scheduleUpdate(); });
  QObject::connect(tab_->combs()->selectionModel(), &QItemSelectionModel::currentChanged, tab_,
                   [this] { actions().scheduleUpdate(); });
  // The height is tracked as the splitter moves, so saveLayout writes the last dragged height
  // rather than reading the widget.
  QObject::connect(tab_->splitter(), &QSplitter::splitterMoved, tab_, [this] { logHeight_ = tab_->logHeight(); });
  // Filled once here, so the list and status panel show the current lists before any change
  // arrives.
  showList();
}

void CombsArea::bindCommands() {
  ActionRegistry& a = actions();
  a.setHandlers("CombsGen", {.enabled = [this] { return ready(); }, .execute = [this] { generate(); }});
  a.setHandlers("CombsOpen", {.enabled = [this] { return ready(); }, .execute = [this] { open(); }});
  a.setHandlers("CombsSave", {.enabled = [this] { return ready(); }, .execute = [this] { save(); }});
  a.setHandlers("CombsUndo", {.enabled = [this] { return ready() && combs().canUndo(); },
                              .execute = [this] { undoCombinations(host(), combs(), log()); }});
  a.setHandlers("CombsDelExists",
                {.enabled = [this] { return ready() && !combs().list.empty() && tab_->exclude()->value() > 0; },
                 .execute = [this] { removeLastDraws(); }});
  a.setHandlers("CombsDelSelected",
                {.enabled = [this] { return ready() && tab_->hasSelection(); }, .execute = [this] { removeSelected(); }});
  a.setHandlers("CombsCopy",
                {.enabled = [this] { return ready() && !combs().list.empty(); }, .execute = [this] { copy(); }});
  a.setHandlers("CombsPaste", {.enabled = [this] { return ready() && clipboardHasText(); }, .execute = [this] { paste(); }});
  a.setHandlers("CombsSelectAll", {.enabled = [this] { return ready(); }, .execute = [this] { tab_->combs()->selectAll(); }});
  a.setHandlers("CombsInfo", {.enabled = [this] { return ready() && focused(); },
                              .execute = [this] {
                                // Focus is checked again because the enabled state may be stale
                                // while a scheduled update is pending.
                                if (focused()) showDrawInfo(window(), combs().list[focusedRow()]);
                              }});
  a.setHandlers("CombsFindInDraws", {.enabled = [this] { return ready() && focused(); }, .execute = [this] { findInDraws(); }});
  a.setHandlers("CombsCheckNums", {.enabled = [this] { return ready(); },
                                   .execute = [this] { host().information(distinctNumbersText(combs().list)); }});
  a.setHandlers("ViewColorCombs", {.execute = [this] { toggleColouring(); }, .checked = [this] { return colouring(); }});
}

// The list, its counter and the log follow every change, whichever area made it; the channel size
// colours the numbers.
void CombsArea::followChanges() {
  follow<CombinationsChanged>(tab_, [this](const CombinationsChanged&) { showList(); });
  follow<FilterLogChanged>(tab_, [this](const FilterLogChanged&) { tab_->reloadLog(); });
  follow<SettingsChanged>(tab_, [this](const SettingsChanged&) { tab_->combsModel()->repaint(); });
}

void CombsArea::showList() {
  tab_->reloadList();
  // The count goes to status panel 3 with every reload.
  window().setStatusPanel(3, strf(Str::CombsPanelCount, combs().list.count()));
  actions().scheduleUpdate();
}

void CombsArea::registerSteps(Steps& steps) {
  steps.add(Step::EmptyCombinationLists, [this] { emptyCombinationLists(combs(), log()); });
  // Room for every possible combination is reserved before the list is generated.
  steps.add(Step::SizeCombinationArrays, [this] { combs().list.reserve(kTotalCombinations); });
  steps.add(Step::GenerateCombinations, [this] {
    const GenerationSettings& g = workspace().registry.generation();
    generateCommand(host(), combs(), log(), g.mode, g.parameters);
  });
  // Shared by the three precomputed-file steps; they differ only in the forced flag and the groups
  // they pass.
  const auto prefetch = [this](bool forced, unsigned groups) {
    createMissingPrefetchFiles(host(), workspace().registry, controller().paths(), forced, groups, prefetchsEnabled());
  };
  steps.add(Step::RecreateAllPrecomputed, [prefetch] { prefetch(true, kAllGroups); });
  // Forced only when the command line asks for a full refresh; no groups are named.
  steps.add(Step::CreateMissingPrecomputed, [this, prefetch] { prefetch(controller().commandLine().fullRefresh, 0); });
  // Not forced; the groups come from the last configuration change.
  steps.add(Step::RebuildPrecomputed,
            [this, prefetch] { prefetch(false, groupsOfConfigChange(controller().lastConfigChange())); });
}

void CombsArea::restoreLayout(const LayoutFile& f) {
  // The exclude count, log height and column widths are read back in the same keys saveLayout
  // writes.
  tab_->exclude()->setValue(f.get(layout::DrawsExclude));
  logHeight_ = f.get(layout::FiltersHeight);
  tab_->setLogHeight(logHeight_);
  restoreColumns(f, "lvCombs", tab_->combs());
  restoreColumns(f, "lvFilters", tab_->filters());
}

void CombsArea::saveLayout(const LayoutFile& f) const {
  f.set(layout::DrawsExclude, tab_->exclude()->value());
  f.set(layout::FiltersHeight, logHeight_);
  saveColumns(f, "lvCombs", tab_->combs());
  saveColumns(f, "lvFilters", tab_->filters());
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CombsArea::focused() const {
  // For example, with 5 combinations a focused row of 5, or of -1 when nothing has focus, is not a
  // row of the list.
  const int row = tab_->focusedRow();
  return row >= 0 && static_cast<std::size_t>(row) < combs().list.count();
}

// Meaningful only after focused() has returned true; every caller here checks it first.
std::size_t CombsArea::focusedRow() const { return static_cast<std::size_t>(tab_->focusedRow()); }

void CombsArea::generate() {
  TStatList& registry = workspace().registry;
  GenDialog dialog(registry.generation(), host(), &window());
  if (dialog.exec() != QDialog::Accepted) return;
  const GenerationSettings chosen = dialog.settings();
  // Only then are the chosen settings kept in the registry and the settings file; otherwise they
  // apply to this generation only.
  if (dialog.saveParameters()) {
    registry.setGeneration(chosen);
    controller().settings().saveGeneration(chosen);
  }
  // A generation cannot be undone: the command discards the undo copy.
  generateCommand(host(), combs(), log(), chosen.mode, chosen.parameters);
}

void CombsArea::open() {
  if (const auto file = host().chooseOpenFile(combinationFileChoice())) openCombinationFile(host(), combs(), log(), *file);
}

void CombsArea::save() {
  if (const auto file = host().chooseSaveFile(combinationFileChoice())) saveCombinationFile(host(), combs().list, *file);
}

void CombsArea::removeLastDraws() {
  const DrawArchive& archive = workspace().archive;
  tab_->combs()->clearSelection();
  ::tombaro::removeLastDraws(host(), combs(), log(), archive.draws(), archive.offset(), tab_->exclude()->value());
}

void CombsArea::removeSelected() {
  // The rows are read before the selection is cleared, since clearing it would leave none to
  // remove.
  const std::vector<std::size_t> rows = tab_->selectedRows();
  tab_->combs()->clearSelection();
  removeSelectedRows(host(), combs(), log(), rows);
}

void CombsArea::copy() {
  BusyScope busy(host(), str(Str::MsgPleaseWait));
  // Only the selected rows are turned into text and put on the clipboard, behind a wait message.
  QGuiApplication::clipboard()->setText(qs(copyRowsText(combs().list, tab_->selectedRows())));
}

void CombsArea::paste() {
  const std::string text = ss(QGuiApplication::clipboard()->text());
  // The selection is cleared only when the paste reports success.
  if (pasteCombinations(host(), combs(), log(), text)) tab_->combs()->clearSelection();
}

void CombsArea::findInDraws() {
  if (!focused()) return;
  std::string text;
  {
    // The search runs under the busy message, which ends before the result box opens.
    BusyScope busy(host(), str(Str::MsgFindingInDraws));
    text = findInDrawsText(workspace().archive.draws(), combs().list[focusedRow()]);
  }
  host().information(text);
}

void CombsArea::toggleColouring() {
  // The flag is written as the opposite of its current value, then the list is repainted to show
  // it.
  layout().setFlag(layout::ColorCombs, !colouring());
  tab_->combsModel()->repaint();
}

}  // namespace tombaro::ui
