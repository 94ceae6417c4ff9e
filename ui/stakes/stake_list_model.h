#pragma once
// The stakes list ("sgStakes") as a virtual table: row r is record r of the stakes file, read by
// index when it is painted (the file's one-record cache serves the nine cells of a row with one
// read); nothing is kept in memory per row.

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>

#include "stakes/stake_record.h"

namespace tombaro {
class StakesFile;
}

namespace tombaro::ui {

class StakeListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StakeListModel(StakesFile& file, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The record of a row; nullopt outside the file or when it cannot be read (the row stays blank:
  // a paint shows no boxes).
  std::optional<StakeRecord> record(int row) const;

  // Brings the row count to `records` (which clears the selection) when it differs; otherwise
  // every row is painted again, since the check rewrites records in place.
  void follow(std::int64_t records);

 private:
  StakesFile& file_;
  int rows_ = 0;
};

// The colours of the list: matched numbers blue, the results of a winning stake green, of a
// losing one red.
QColor stakeMatchedColour();
QColor stakeResultColour(bool profitable);

}  // namespace tombaro::ui
