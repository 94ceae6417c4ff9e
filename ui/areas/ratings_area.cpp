/*
 * Connects the ratings model and the stakes to the ratings tab. buildTabs creates the tab and
 * wires its selection, header-sort and double-click signals, so it must run before the other
 * methods that dereference tab_. bindCommands registers the refresh, export, graph and
 * efficiency-mode commands, builds the popup from popupItems and links the ratings to the stakes.
 * Graph commands build a StakeGraph that showGraph opens in its own window, and RatingsChanged
 * events redisplay the list and the status panel.
 */
#include "areas/ratings_area.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "base/strings.h"
#include "column_fit.h"
#include "graphs/graph_window.h"
#include "ratings/rating_cells.h"
#include "ratings/rating_commands.h"
#include "ratings/rating_graphs.h"
#include "ratings/ratings_tab.h"
#include "shell/ratings_to_script.h"
#include "util/spreadsheet_export.h"
#include "widgets/list_keys.h"

namespace tombaro::ui {

void RatingsArea::buildTabs() {
  tab_ = new RatingsTab(ratings());
  window().setTabContent(MainTab::Ratings, tab_);
  QObject::connect(tab_, &RatingsTab::selectionChanged, tab_, [this] { actions().scheduleUpdate(); });
  QObject::connect(tab_, &RatingsTab::headerClicked, tab_, [this](int column) {
    // Sorting happens only when the host is not busy. The header indicator is set from the model's
    // actual sort state either way, so a refused click leaves it showing the real order.
    if (host().notBusy()) sortRatingsByHeader(host(), ratings(), column);
    tab_->showSort(ratings().sortState());
  });
  QObject::connect(tab_, &RatingsTab::rowDoubleClicked, tab_, [this] {
    actions().updateAll();
    // The enabled states are recomputed first, so the graph opens only when the current selection
    // allows it.
    if (QAction* graph = actions().action("RatingsGraphOverlap"); graph->isEnabled()) graph->trigger();
  });
}

bool RatingsArea::rowsSelected() const { return !tab_->selectedRows().empty(); }

std::vector<std::string> RatingsArea::selectedComments() const {
  std::vector<std::string> comments;
  for (std::size_t row : tab_->selectedRows())
    if (row < ratings().size()) comments.push_back(ratings().rows()[row].comment());
  return comments;
}

void RatingsArea::bindCommands() {
  ActionRegistry& a = actions();
  const auto stakesOpen = [this] { return stakes().file().isOpen(); };
  const auto notEmpty = [this] { return !ratings().empty(); };
  const auto selected = [this] { return rowsSelected(); };
  // The per-script stake graphs need both stakes in the stakes file and at least one selected
  // rating.
  const auto stakesAndSelected = [this] { return stakes().file().hasStakes() && rowsSelected(); };
  a.setHandlers("RatingsRefresh", {.enabled = stakesOpen, .execute = [this] { refreshRatings(host(), ratings(), stakes()); }});
  a.setHandlers("RatingsExport", {.enabled = notEmpty, .execute = [this] { chooseAndExportRatingsCsv(host(), ratings()); }});
  a.setHandlers("RatingsXlsExport",
                {.enabled = notEmpty, .execute = [this] { exportToSpreadsheet(host(), ratingsTable(ratings())); }});
  a.setHandlers("RatingsToScript", {.enabled = selected, .execute = [this] { toScript(); }});
  a.setHandlers("StakesGraphDraws", {.enabled = [this] { return stakes().file().hasStakes(); }, .execute = [this] {
                                       if (const auto g = profitByDrawGraph(host(), stakes())) showGraph(*g);
                                     }});
  // The two commands share one handler and differ only in the measure. The init-capture copies the
  // measure into each lambda.
  for (const auto& [name, measure] : {std::pair{"StakesGraphOverlap", StakeMeasure::Hits},
                                      std::pair{"StakesGraphProfits", StakeMeasure::Profit}})
    a.setHandlers(name, {.enabled = stakesAndSelected, .execute = [this, measure = measure] {
                           const auto comments = selectedComments();
                           if (const auto g = stakesByDrawGraph(host(), stakes(), comments, measure)) showGraph(*g);
                         }});
  a.setHandlers("RatingsGraphOverlap", {.enabled = selected, .execute = [this] {
                                          const auto rows = tab_->selectedRows();
                                          showGraph(hitDistributionGraph(ratings(), rows));
                                        }});
  // Modes 0 to 2 are cast to RatingsEffMode. A command is checked when the model's current mode
  // has the same number.
  for (int mode = 0; mode < 3; ++mode)
    a.setHandlers("RatingsEffMode" + std::to_string(mode),
                  {.execute = [this, mode] { setRatingsEffMode(ratings(), layout(), static_cast<RatingsEffMode>(mode)); },
                   .checked = [this, mode] { return static_cast<int>(ratings().effMode()) == mode; }});

  ownListKeys(tab_->list(), a, {"RatingsRefresh", "StakesGraphDraws", "StakesGraphOverlap", "StakesGraphProfits"});
  QMenu* modes = nullptr;
  // In popupItems an empty name adds a separator, ">" adds the efficiency-mode submenu with its
  // three mode commands, and any other name adds that action.
  for (const std::string& name : popupItems()) {
    if (name.empty()) {
      tab_->popupMenu()->addSeparator();
    } else if (name == ">") {
      modes = tab_->popupMenu()->addMenu(qs(str(Str::MenuRatingsEff)));
      modes->setObjectName("pmRatingsEff");
      for (int mode = 0; mode < 3; ++mode) modes->addAction(a.action("RatingsEffMode" + std::to_string(mode)));
    } else {
      tab_->popupMenu()->addAction(a.action(name));
    }
  }
  // The check of the stakes hands its stakes to the rating; StakeClear recomputes it.
  connectRatings(host(), ratings(), stakes());
}

std::vector<std::string> RatingsArea::popupItems() {
  return {"RatingsRefresh",     "RatingsExport",      "RatingsXlsExport",    "RatingsToScript", "",
          "StakesGraphDraws",   "StakesGraphOverlap", "StakesGraphProfits",  "RatingsGraphOverlap", "", ">"};
}

void RatingsArea::followChanges() {
  follow<RatingsChanged>(tab_, [this](const RatingsChanged&) { showRatings(); });
  follow<StakesChanged>(tab_, [this](const StakesChanged&) { actions().scheduleUpdate(); });
}

void RatingsArea::showRatings() {
  tab_->model()->follow();
  tab_->showSort(ratings().sortState());
  // Status panel 5 shows the number of ratings.
  window().setStatusPanel(5, strf(Str::PanelRatings, static_cast<int>(ratings().size())));
  actions().scheduleUpdate();
}

void RatingsArea::showGraph(const StakeGraph& graph) {
  // Each graph opens in a new window parented to the main window, which shows it without blocking.
  auto* window = new GraphWindow(host(), layout(), &this->window());
  window->setWindowTitle(qs(graph.title));
  for (const GraphPoint& p : graph.points) window->addPoint(p.x, p.series, p.y, p.pointer, p.labels, p.colour);
  window->show();
}

void RatingsArea::toScript() {
  const auto added = ratingsToScript(host(), workspace().script, selectedComments());
  // The script tab comes to the front only when at least one selected comment was added to the
  // script.
  if (std::any_of(added.begin(), added.end(), [](const auto& row) { return row.has_value(); }))
    window().activateTab(MainTab::Script);
}

void RatingsArea::registerSteps(Steps& steps) {
  steps.add(Step::LoadRatings, [this] { loadRatings(host(), ratings()); });
  steps.add(Step::EmptyRatingsAndTables, [this] {
    ratings().clear();
    // The model is told to follow after clearing, so the list drops its rows at once.
    tab_->model()->follow();
  });
}

void RatingsArea::restoreLayout(const LayoutFile& layout) {
  readRatingsLayout(ratings(), layout);
  tab_->showSort(ratings().sortState());
  // kRatingColumns tells loadColumnWidths how many widths to expect for the ratings list.
  tab_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kRatingsListName, kRatingColumns));
}

void RatingsArea::saveLayout(const LayoutFile& layout) const {
  // The sort state is saved together with the column widths under kRatingsListName.
  layout.saveColumns(layout::kMainSection, kRatingsListName, tab_->columnWidths(), ratings().sortState());
}

}  // namespace tombaro::ui
