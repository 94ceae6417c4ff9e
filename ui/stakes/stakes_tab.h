#pragma once
// The tab "Ставки": the stakes list ("sgStakes": nine columns, whole rows, a range of rows may be
// selected) with its popup menu. The tab only shows; the stake commands give it its work.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "stakes/stake_list_model.h"
#include "stakes/stakes.h"

class QMenu;
class QTableView;

namespace tombaro::ui {

class ColumnFit;

class StakesTab : public QWidget {
  Q_OBJECT
 public:
  explicit StakesTab(StakesFile& file, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  StakeListModel* model() const { return model_; }
  QMenu* popupMenu() const { return popup_; }
  ColumnFit* columnFit() const { return columnFit_; }

  // The records from the topmost to the lowest selected row (0-based); nullopt when none is.
  std::optional<std::pair<std::int64_t, std::int64_t>> selectedRange() const;
  void clearSelection();

  // The list follows a change of the file: its `records` rows, then the last row scrolled into
  // view or selected as the change asks.
  void follow(std::int64_t records, StakesChanged::Follow follow);

  std::vector<int> columnWidths() const;

 signals:
  void selectionChanged();

 private:
  QTableView* list_ = nullptr;
  StakeListModel* model_ = nullptr;
  ColumnFit* columnFit_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace tombaro::ui
