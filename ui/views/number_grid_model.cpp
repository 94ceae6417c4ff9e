/*
 * Adapts a NumberGridModel::Grid, whose row 0 and column 0 hold header texts, to a Qt table model.
 * The model has one row and one column fewer than the grid, and every model index is shifted by
 * one into grid coordinates before the grid's text and colour callbacks are asked. setGrid resets
 * the model for a new grid, and repaint only signals a colour change. selectedGridRect maps a
 * view's selection back into the same grid coordinates.
 */
#include "views/number_grid_model.h"

#include <QBrush>
#include <QItemSelectionModel>
#include <algorithm>

#include "graphs/chart_series.h"
#include "qt_host.h"

namespace tombaro::ui {

// The default grid of rows = 1 holds only its fixed row, so the model shows 0 rows; columns work
// the same way. Valid parents get 0 because the table is flat.
int NumberGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rows - 1; }

int NumberGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columns - 1; }

QVariant NumberGridModel::data(const QModelIndex& index, int role) const {
  // A default Grid has no text callback, so every cell stays empty until setGrid binds one.
  if (!index.isValid() || !grid_.text) return {};
  // Model cell (0, 0) is grid cell (1, 1), because grid row 0 and column 0 are the headers.
  const int row = index.row() + 1, column = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return qs(grid_.text(row, column));
    case Qt::TextAlignmentRole:
      return static_cast<int>(Qt::AlignCenter);
    case Qt::BackgroundRole:
      // The colour callback may be absent or return nullopt; either way the view keeps its own
      // background.
      if (const auto colour = grid_.colour ? grid_.colour(row, column) : std::nullopt)
        return QBrush(colourOf(*colour));
      return {};
    default:
      return {};
  }
}

QVariant NumberGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!grid_.text) return {};
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  // Horizontal section 2 reads grid cell (0, 3), and vertical section 2 reads grid cell (3, 0).
  return orientation == Qt::Horizontal ? qs(grid_.text(0, section + 1)) : qs(grid_.text(section + 1, 0));
}

void NumberGridModel::setGrid(Grid grid) {
  // A reset rather than dataChanged, because the new grid may have other row and column counts.
  beginResetModel();
  grid_ = std::move(grid);
  endResetModel();
}

void NumberGridModel::repaint() {
  // With no data cells, index(0, 0) would be invalid, so nothing is emitted. Listing only
  // BackgroundRole tells views that just the colours changed.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

GridRect selectedGridRect(const QItemSelectionModel* selection) {
  GridRect r;
  // A null selection model counts as no selection.
  const QModelIndexList cells = selection ? selection->selectedIndexes() : QModelIndexList{};
  if (cells.isEmpty()) return r;
  // Seeding from the first cell gives min and max a real starting point. Example: model cells (row
  // 2, column 3) and (row 4, column 1) give left 2, right 4, top 3, bottom 5.
  r = {cells.first().column() + 1, cells.first().row() + 1, cells.first().column() + 1, cells.first().row() + 1};
  for (const QModelIndex& i : cells) {
    r.left = std::min(r.left, i.column() + 1);
    r.right = std::max(r.right, i.column() + 1);
    r.top = std::min(r.top, i.row() + 1);
    r.bottom = std::max(r.bottom, i.row() + 1);
  }
  return r;
}

}  // namespace tombaro::ui
