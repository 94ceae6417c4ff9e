#pragma once
// The rating list ("lvRatings") as a virtual table: row r is row r of the rating, its cells made
// when they are painted (the E columns by the rating's mode); nothing is kept per row.

#include <QAbstractTableModel>

#include "ratings/ratings.h"

namespace tombaro::ui {

class RatingListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit RatingListModel(const Ratings& ratings, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows were sorted, added or emptied, or the mode changed: the row count follows the rating
  // (which clears the selection) when it differs; otherwise every row is painted again.
  void follow();

 private:
  const Ratings& ratings_;
  int rows_ = 0;
};

}  // namespace tombaro::ui
