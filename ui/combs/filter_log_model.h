#pragma once
// The log of applied filters ("lvFilters"): one row per step with its title, the values it used,
// the number of combinations left and a keep or delete icon.

#include <QAbstractTableModel>
#include <QIcon>

#include "combs/filtering.h"

namespace tombaro::ui {

class FilterLogModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FilterLogModel(const FilterLog& log, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void reload();

 private:
  const FilterLog& log_;
  QIcon keep_;
  QIcon delete_;
};

}  // namespace tombaro::ui
