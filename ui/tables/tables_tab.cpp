/*
 * Wraps the rules list view and its popup menu without owning any commands. It turns selection,
 * current-row and model-reset changes into its single selectionChanged signal. The designed column
 * widths go to a ColumnFit, and columnWidths() reads back the widths the view actually has.
 */
#include "tables/tables_tab.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "column_fit.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

TablesTab::TablesTab(const Tables& tables, QWidget* parent) : QWidget(parent) {
  setObjectName("TablesTab");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  model_ = new TableListModel(tables, this);
  list_ = reportList("lvTables", model_, this);
  std::vector<int> widths;
  for (int c = 0; c < kTableColumns; ++c) widths.push_back(TableListModel::designedWidth(c));
  columnFit_ = new ColumnFit(list_, widths);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("pmTables");
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit selectionChanged(); });
  // A reset clears the selection, so listeners are told through this connection as well.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { emit selectionChanged(); });
}

std::vector<int> TablesTab::selectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // selectedRows() returns rows in selection order; sorting gives callers ascending rows.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TablesTab::focusedRow() const {
  const QModelIndex current = list_->currentIndex();
  // The row is also checked against the model's count, so a stale current index after the rules
  // shrank yields -1.
  return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

void TablesTab::reload() { model_->reload(); }

std::vector<int> TablesTab::columnWidths() const {
  std::vector<int> widths;
  // Read from the view, so widths the user dragged are included.
  for (int c = 0; c < kTableColumns; ++c) widths.push_back(list_->columnWidth(c));
  return widths;
}

}  // namespace tombaro::ui
