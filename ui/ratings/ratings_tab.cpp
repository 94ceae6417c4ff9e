/*
 * Builds the ratings tab: a report list over a RatingListModel, a column fitter seeded with each
 * column's designed width, and a context menu. The tab neither sorts nor acts itself; header
 * clicks, double clicks and selection changes are passed on as the tab's own signals for its owner
 * to handle. showSort only draws the indicator the owner chose.
 */
#include "ratings/ratings_tab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "column_fit.h"
#include "ratings/rating_cells.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

RatingsTab::RatingsTab(const Ratings& ratings, QWidget* parent) : QWidget(parent) {
  setObjectName("RatingsTab");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  model_ = new RatingListModel(ratings, this);
  list_ = reportList("lvRatings", model_, this);
  list_->horizontalHeader()->setSortIndicatorShown(true);
  list_->horizontalHeader()->setSectionsClickable(true);
  std::vector<int> widths;
  for (int c = 0; c < kRatingColumns; ++c) widths.push_back(ratingColumnWidth(c));
  columnFit_ = new ColumnFit(list_, widths);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("pmRatings");
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { emit headerClicked(column); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  // A model reset drops the selection, so it is reported as a selection change as well.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { emit selectionChanged(); });
}

// One entry per selected row, sorted ascending whatever order the rows were selected in.
std::vector<std::size_t> RatingsTab::selectedRows() const {
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows())
    rows.push_back(static_cast<std::size_t>(index.row()));
  std::sort(rows.begin(), rows.end());
  return rows;
}

void RatingsTab::showSort(ColumnSort sort) {
  // A true direction means descending.
  list_->horizontalHeader()->setSortIndicator(sort.column, sort.direction ? Qt::DescendingOrder : Qt::AscendingOrder);
}

std::vector<int> RatingsTab::columnWidths() const {
  std::vector<int> widths;
  // The widths as the list shows them now, in column order.
  for (int c = 0; c < kRatingColumns; ++c) widths.push_back(list_->columnWidth(c));
  return widths;
}

}  // namespace tombaro::ui
