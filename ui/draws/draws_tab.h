#pragma once
// The tab "Архив тиражей": the panel above the list ("pnlDraws") with the download button and the
// offset spin box ("edDrawsOffset", right-aligned), and the draw list ("lvDraws") with its popup
// menu. The tab only shows; the draws area gives it its commands.

#include <QWidget>
#include <vector>

#include "draws/draw_list_model.h"

class QLabel;
class QMenu;
class QSpinBox;
class QTableView;
class QToolButton;

namespace tombaro::ui {

class ColumnFit;

class DrawsTab : public QWidget {
  Q_OBJECT
 public:
  DrawsTab(const DrawArchive& archive, std::function<DrawListStyle()> style, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  DrawListModel* model() const { return model_; }
  QSpinBox* offsetBox() const { return offset_; }
  QToolButton* downloadButton() const { return download_; }
  QMenu* popupMenu() const { return popup_; }

  // Selected rows, top to bottom; the first one is the topmost (-1 when none is selected).
  std::vector<int> selectedRows() const;
  int firstSelectedRow() const;
  void clearSelection();

  // The spin box shows the offset and allows 0..maximum, without reporting the change.
  void showOffset(int offset, int maximum);

  std::vector<int> columnWidths() const;
  // The list's columns fit their texts until widths come from the layout file.
  ColumnFit* columnFit() const { return columnFit_; }
  // Wide enough to show every column of the list.
  QSize sizeHint() const override;

 signals:
  // The user changed the spin box.
  void offsetEdited(int value);
  // A row was double-clicked.
  void rowDoubleClicked();
  void selectionChanged();

 private:
  QToolButton* download_ = nullptr;
  QLabel* offsetLabel_ = nullptr;
  QSpinBox* offset_ = nullptr;
  QTableView* list_ = nullptr;
  DrawListModel* model_ = nullptr;
  QMenu* popup_ = nullptr;
  ColumnFit* columnFit_ = nullptr;
};

}  // namespace tombaro::ui
