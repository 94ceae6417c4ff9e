/*
 * Builds the stakes tab around a StakeListModel over the stakes file and a table view that selects
 * whole rows in one contiguous range and is never edited in place. The numbers and drawn columns
 * share one StakeNumbersDelegate, and ColumnFit sizes the columns from kStakeColumnWidths. A
 * right-click pops the tab's menu at the clicked point. Both a selection change and a model reset
 * are forwarded as selectionChanged, so listeners learn of a reload as well as of a user's
 * selection. follow() is how a file change reaches the view: the model first takes the new record
 * count, then the last row is scrolled to or selected.
 */
#include "stakes/stakes_tab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "column_fit.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_numbers_delegate.h"

namespace tombaro::ui {

StakesTab::StakesTab(StakesFile& file, QWidget* parent) : QWidget(parent) {
  setObjectName("StakesTab");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  model_ = new StakeListModel(file, this);
  list_ = new QTableView(this);
  list_->setObjectName("sgStakes");
  list_->setModel(model_);
  list_->setShowGrid(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // ContiguousSelection is what lets selectedRange describe the whole selection by just its lowest
  // and highest row.
  list_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSortingEnabled(false);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  list_->horizontalHeader()->setHighlightSections(false);
  list_->horizontalHeader()->setStretchLastSection(false);
  list_->horizontalHeader()->setMinimumSectionSize(16);
  auto* numbers = new StakeNumbersDelegate(*model_, list_);
  list_->setItemDelegateForColumn(kStakeColNumbers, numbers);
  list_->setItemDelegateForColumn(kStakeColDrawn, numbers);
  columnFit_ = new ColumnFit(list_, std::vector<int>(kStakeColumnWidths.begin(), kStakeColumnWidths.end()));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("pmStakes");
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { emit selectionChanged(); });
}

std::optional<std::pair<std::int64_t, std::int64_t>> StakesTab::selectedRange() const {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::nullopt;
  // No order of selectedRows() is relied on; minmax_element finds the top and bottom rows, e.g.
  // selected rows 7, 5, 6 give (5, 7).
  const auto [low, high] = std::minmax_element(rows.begin(), rows.end(),
                                               [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  return std::pair<std::int64_t, std::int64_t>(low->row(), high->row());
}

void StakesTab::clearSelection() { list_->clearSelection(); }

void StakesTab::follow(std::int64_t records, StakesChanged::Follow follow) {
  // The model is updated before rowCount is read, so last is the new last row; on an empty file it
  // is -1 and nothing is scrolled or selected.
  model_->follow(records);
  const int last = model_->rowCount() - 1;
  if (last < 0) return;
  const QModelIndex lastRow = model_->index(last, 0);
  switch (follow) {
    case StakesChanged::Follow::Stay:
      break;
    case StakesChanged::Follow::ScrollToLast:
      list_->scrollTo(lastRow);
      break;
    case StakesChanged::Follow::SelectLast:
      // The current index is moved to the last row as well as the selection, then the row is
      // brought into view.
      list_->setCurrentIndex(lastRow);
      list_->selectRow(last);
      list_->scrollTo(lastRow);
      break;
  }
}

std::vector<int> StakesTab::columnWidths() const {
  std::vector<int> widths;
  for (int c = 0; c < kStakeColumns; ++c) widths.push_back(list_->columnWidth(c));
  return widths;
}

}  // namespace tombaro::ui
