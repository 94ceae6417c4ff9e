#pragma once
// The draw list ("lvDraws") as a virtual table: row r is the draw at position r (the newest at the
// top); every cell's text and colour is made from the archive when it is painted, nothing is
// copied per row.

#include <QAbstractTableModel>
#include <array>
#include <functional>

#include "archive/draw_list.h"

namespace tombaro::ui {

class DrawListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `style` is asked at every paint (sorted display, colouring, channel size).
  DrawListModel(const DrawArchive& archive, std::function<DrawListStyle()> style, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Brings the row count to the archive's length (which clears the selection) when it differs;
  // otherwise repaints every row when forced.
  void follow(bool force);
  // Every cell is painted again (offset row, colouring, sorted display).
  void repaint();

 private:
  const DrawArchive& archive_;
  std::function<DrawListStyle()> style_;
  std::array<DrawListColumn, kDrawColCount> columns_;
  int rows_ = 0;
};

}  // namespace tombaro::ui
