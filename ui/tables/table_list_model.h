#pragma once
// The rules list ("lvTables") as a virtual table: one row per rule, in list order, five columns
// (name, start combination, step, current combination, stakes); not sortable.

#include <QAbstractTableModel>

#include "tables/tables.h"

namespace tombaro::ui {

class TableListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableListModel(const Tables& tables, QObject* parent = nullptr);

  // Designed widths of the columns (0: the list's default).
  static int designedWidth(int column);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows follow the rules (the selection is cleared).
  void reload();

 private:
  const Tables& tables_;
  int rows_ = 0;
};

}  // namespace tombaro::ui
