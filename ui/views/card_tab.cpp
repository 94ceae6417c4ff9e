/*
 * The card tab owns a DrawCard built from the archive's draws and shows it through
 * NumberGridModel. The grid's callbacks read card_ and colours_ live, so a repaint only needs
 * fresh colour options. refresh() defers work while the tab is hidden and remembers forced
 * requests in stale_. refill() rebuilds only when cardNeedsRefill asks for it. The filter commands
 * turn the selected cells into numbers and hand them to filterByNumbers.
 */
#include "views/card_tab.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "base/strings.h"
#include "combs/filtering.h"
#include "main/main_window.h"
#include "util/spreadsheet_export.h"
#include "views/number_grid_model.h"
#include "views/number_grid_view.h"
#include "widgets/method_picker.h"

namespace tombaro::ui {

CardTab::CardTab(MainWindow& window) : window_(window) {
  setObjectName("pnlCard");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  model_ = new NumberGridModel(this);
  ActionRegistry& a = window.actions();
  grid_ = makeNumberGridView("sgCard", model_,
                             {a.action("CardFilter_Include"), a.action("CardFilter_Exclude"), nullptr,
                              a.action("CardXlsExport")},
                             0, this);
  layout->addWidget(grid_);
  readColourOptions();
  showCard();
}

void CardTab::showCard() {
  // The lambdas capture this and read card_ at paint time; this is called again after card_ is
  // replaced so the model learns the new row and column counts.
  model_->setGrid({card_.rowCount(), card_.columnCount(), [this](int r, int c) { return card_.text(r, c); },
                   [this](int r, int c) { return card_.colour(r, c, colours_); }});
}

void CardTab::readColourOptions() {
  const LayoutFile& layout = window_.controller().layout();
  // The colour switches come from the layout file and the channel size from the registry's config;
  // they are read again before each rebuild and repaint.
  colours_ = {layout.flag(layout::ColorCard), layout.flag(layout::ColorCardSequences),
              window_.workspace().registry.config().channelSize};
}

void CardTab::refill(bool force) {
  const Workspace& w = window_.workspace();
  if (!cardNeedsRefill(force, card_.rowCount(), w.archive.size())) return;
  // The busy indicator lasts for the scope, so it covers the rebuild and showCard.
  BusyScope busy(window_.host(), str(Str::MsgCardRefill));
  readColourOptions();
  card_ = DrawCard(w.archive.draws());
  ++refills_;
  stale_ = false;
  showCard();
}

void CardTab::refresh(bool force) {
  if (!tabShown(window_, MainTab::Card)) {
    // Forced requests are remembered until the tab is shown; unforced ones while hidden are
    // dropped.
    stale_ = stale_ || force;
    return;
  }
  // E.g. a forced refresh while hidden, then an unforced one once shown, calls refill(true) and
  // clears stale_.
  refill(force || stale_);
}

void CardTab::repaint() {
  readColourOptions();
  model_->repaint();
}

bool CardTab::canFilter() const {
  return !window_.workspace().combs.list.empty() && selectsNumberColumns(selectedGridRect(grid_->selectionModel()));
}

void CardTab::filter(bool keep) {
  Workspace& w = window_.workspace();
  // The selected rectangle is read column by column from the card, and its cells are turned into
  // the numbers to filter by.
  const std::vector<int> numbers = numbersOfCells(cellsColumnByColumn(card_, selectedGridRect(grid_->selectionModel())));
  filterByNumbers(window_.host(), w.combs, w.filterLog, w.registry, numbers, str(Str::TabCardCaption), keep,
                  w.newestInUse(), w.sortedDraws());
}

// More than two columns are needed before there is anything to export.
bool CardTab::canExport() const { return card_.columnCount() > 2; }

void CardTab::exportGrid() { exportToSpreadsheet(window_.host(), gridSpreadsheet(str(Str::TabCardCaption), card_)); }

}  // namespace tombaro::ui
