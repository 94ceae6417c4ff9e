#pragma once
// The rows of the statistics table ("lvDrawsStat") as a Qt table model: the core's computed table,
// shown as it is (nothing copied per row), sorted by one column in one direction.

#include <QAbstractTableModel>
#include <vector>

#include "views/draw_stats.h"

namespace tombaro::ui {

class StatsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // A new table computed for the registry entry, put in the current order.
  void setTable(DrawStatsTable table, int entry);
  void clear();
  const DrawStatsTable& table() const { return table_; }
  // The registry entry the rows were computed for; -1 when there are none.
  int entry() const { return entry_; }
  const DrawStatsRow* row(int r) const;

  // Column and direction (0 ascending, 1 descending). Throws Error for a column outside -1..19.
  void setSort(int column, int direction);
  int sortColumn() const { return sortColumn_; }
  int sortDirection() const { return sortDirection_; }

 private:
  DrawStatsTable table_;
  int entry_ = -1;
  int sortColumn_ = kColCount;
  int sortDirection_ = 0;
};

}  // namespace tombaro::ui
