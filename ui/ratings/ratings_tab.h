#pragma once
// The tab "Рейтинг": the rating list ("lvRatings": twenty columns, whole rows, several rows
// selectable, sorted by the program on a header click) with its popup menu. The tab only shows;
// the ratings area gives it its commands.

#include <QWidget>
#include <vector>

#include "base/layout_file.h"
#include "ratings/rating_list_model.h"

class QMenu;
class QTableView;

namespace tombaro::ui {

class ColumnFit;

class RatingsTab : public QWidget {
  Q_OBJECT
 public:
  explicit RatingsTab(const Ratings& ratings, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  RatingListModel* model() const { return model_; }
  QMenu* popupMenu() const { return popup_; }
  ColumnFit* columnFit() const { return columnFit_; }

  // Selected rows, ascending (the list's order).
  std::vector<std::size_t> selectedRows() const;
  // The header shows the sort.
  void showSort(ColumnSort sort);
  std::vector<int> columnWidths() const;

 signals:
  void headerClicked(int column);
  void rowDoubleClicked();
  void selectionChanged();

 private:
  QTableView* list_ = nullptr;
  RatingListModel* model_ = nullptr;
  ColumnFit* columnFit_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace tombaro::ui
