#pragma once
// The layout tab ("Схема"): the numbers of a stretch of recent draws placed by how often they came
// out (rows) and the draw they came out in last (columns), the next draw's numbers marked; below
// it the five compare lists of five stretch lengths. The numbers of the selected cells filter the
// combination list.

#include <QWidget>
#include <array>

#include "base/layout_file.h"
#include "views/draw_stats.h"
#include "views/number_layout.h"

class QSpinBox;
class QSplitter;
class QTableView;
class QTreeWidget;

namespace tombaro::ui {

class MainWindow;
class MethodPicker;
class NumberGridModel;

inline constexpr int kCompareLists = 5;

class LayoutTab : public QWidget {
  Q_OBJECT
 public:
  explicit LayoutTab(MainWindow& window);

  // "Построение схемы выпадения номеров..."; unforced, nothing happens when the archive length,
  // the offset and the stretch length are those of the last build.
  void buildGrid(bool force);
  // The five compare lists; unforced, skipped when the archive length and the offset did not change.
  void buildCompareLists(bool force);
  // The analysis views' refresh: both, while the tab is shown (else once it is shown again).
  void refresh(bool force);
  // ViewShemaGradient changed.
  void repaint();

  bool canCompute() const;
  bool canFilter() const;
  void filter(bool keep);
  bool canExport() const;
  void exportGrid();

  void restoreLayout(const LayoutFile& layout);
  void saveLayout(const LayoutFile& layout) const;

  QTableView* grid() const { return grid_; }
  const LayoutGrid& layoutGrid() const { return layoutGrid_; }
  QSpinBox* lengthField() const;
  QSpinBox* compareLengthField(int i) const { return compareLengths_[static_cast<std::size_t>(i)]; }
  QTreeWidget* compareView(int i) const { return compareLists_[static_cast<std::size_t>(i)]; }
  int gridBuilds() const { return gridBuilds_; }

 private:
  void showGrid();
  void fitColumns();

  MainWindow& window_;
  LayoutGrid layoutGrid_;
  bool gradient_ = true;
  MethodPicker* picker_ = nullptr;  // the stretch length, the grid's memory, refresh when shown
  DrawStatsMemory compareMemory_;
  NumberGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QSplitter* splitter_ = nullptr;
  std::array<QSpinBox*, kCompareLists> compareLengths_{};
  std::array<QTreeWidget*, kCompareLists> compareLists_{};
  int gridBuilds_ = 0;
};

}  // namespace tombaro::ui
