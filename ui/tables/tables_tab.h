#pragma once
// The tab "Регуляры": the rules list ("lvTables", several rows selectable, no sorting) with its
// popup menu. The tab only shows; the tables area gives it its commands.

#include <QWidget>
#include <vector>

#include "tables/table_list_model.h"

class QMenu;
class QTableView;

namespace tombaro::ui {

class ColumnFit;

class TablesTab : public QWidget {
  Q_OBJECT
 public:
  explicit TablesTab(const Tables& tables, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  TableListModel* model() const { return model_; }
  QMenu* popupMenu() const { return popup_; }
  ColumnFit* columnFit() const { return columnFit_; }

  // Selected rows, ascending.
  std::vector<int> selectedRows() const;
  // The focused row, -1 when none.
  int focusedRow() const;
  // The rows follow the rules; nothing stays selected.
  void reload();

  std::vector<int> columnWidths() const;

 signals:
  // The selection or the focused row changed.
  void selectionChanged();

 private:
  QTableView* list_ = nullptr;
  TableListModel* model_ = nullptr;
  QMenu* popup_ = nullptr;
  ColumnFit* columnFit_ = nullptr;
};

}  // namespace tombaro::ui
