/*
 * Serves the rating to Qt views without copying it. The row count comes from rows_, every cell is
 * built from the referenced Ratings each time it is asked for, and follow() brings the model back
 * in step after the rating changes. rows_ is kept apart from the rating's size so that follow()
 * can compare the two and choose between a reset and a repaint.
 */
#include "ratings/rating_list_model.h"

#include "base/strings.h"
#include "qt_host.h"
#include "ratings/rating_cells.h"

namespace tombaro::ui {

namespace {
// Center reaches Qt::AlignCenter by leaving the switch, and so does any value not listed.
Qt::Alignment alignmentOf(int column) {
  switch (ratingColumnAlign(column)) {
    case CellAlign::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Center:
      break;
  }
  return Qt::AlignCenter;
}
}  // namespace

RatingListModel::RatingListModel(const Ratings& ratings, QObject* parent)
    : QAbstractTableModel(parent), ratings_(ratings), rows_(static_cast<int>(ratings.size())) {}

// A flat table: only the invisible root has rows or columns.
int RatingListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int RatingListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRatingColumns; }

QVariant RatingListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(index.column()));
  if (role != Qt::DisplayRole) return {};
  const auto row = static_cast<std::size_t>(index.row());
  // A row the rating no longer holds (before follow() has run), or a cell whose building throws,
  // shows the bad-data text so the paint does not fail.
  if (row >= ratings_.size()) return qs(str(Str::RatingBadData));
  try {
    return qs(ratingCell(ratings_.rows()[row], index.column(), ratings_.effMode()));
  } catch (const std::exception&) {
    return qs(str(Str::RatingBadData));
  }
}

QVariant RatingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kRatingColumns) return {};
  if (role == Qt::DisplayRole) return qs(ratingColumnCaption(section));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(section));
  return {};
}

void RatingListModel::follow() {
  const int rows = static_cast<int>(ratings_.size());
  // A changed count resets the model, which drops the selection. An equal count only repaints: 5
  // rows signals cells (0,0) to (4, last column), and 0 rows signals nothing.
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  } else if (rows_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, kRatingColumns - 1));
  }
}

}  // namespace tombaro::ui
