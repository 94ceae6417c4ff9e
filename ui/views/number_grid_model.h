#pragma once
// A number grid of the analysis views (card, layout, week days) as a Qt table model. The grid's
// fixed first row and column become the view's headers: model cell (r, c) is grid cell
// (r + 1, c + 1). Texts are centred; a data cell's colour comes from the core.

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "views/view_grid.h"

class QItemSelectionModel;

namespace tombaro::ui {

class NumberGridModel : public QAbstractTableModel {
 public:
  struct Grid {
    int rows = 1, columns = 1;  // with the fixed row and column
    std::function<std::string(int row, int column)> text;
    std::function<std::optional<std::uint32_t>(int row, int column)> colour;
  };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // A new grid (the model is reset).
  void setGrid(Grid grid);
  // The colours changed, the texts did not.
  void repaint();

 private:
  Grid grid_;
};

// The selection's bounding rectangle in grid coordinates; an empty rectangle (right < left)
// without a selection.
GridRect selectedGridRect(const QItemSelectionModel* selection);

}  // namespace tombaro::ui
