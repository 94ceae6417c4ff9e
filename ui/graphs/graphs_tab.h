#pragma once
// The graphs tab ("Графики"): the per-draw measure of one graph method over a stretch of recent
// draws, with its average and its most frequent value.

#include <QWidget>

#include "base/layout_file.h"
#include "views/draw_graph.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QChart;
class QChartView;

namespace tombaro::ui {

class MainWindow;
class MethodPicker;

class GraphsTab : public QWidget {
  Q_OBJECT
 public:
  explicit GraphsTab(MainWindow& window);

  // Draws the graph: unforced, nothing happens when the archive length, the offset, the stretch
  // length and the graph method are those of the last drawing.
  void draw(bool force);
  // The analysis views' refresh: only while the tab is the one shown.
  void refresh(bool force);
  // Fills the graph method list again, keeping the selected position when it is still there.
  void fillMethodList();

  // The registry entry of the selected graph method, -1 when none is selected.
  int selectedEntry() const;
  // DrawsGraphDraw's availability (besides not busy).
  bool canDraw() const;
  // Value labels on the main series only, without drawing again.
  void showMarks(bool shown);

  void restoreLayout(const LayoutFile& layout);
  void saveLayout(const LayoutFile& layout) const;

  QComboBox* methodList() const;
  QSpinBox* lengthField() const;
  QCheckBox* marksBox() const { return marks_; }
  QChart* chart() const { return chart_; }
  QChartView* chartView() const { return chartView_; }
  // How many times the series were computed (the value labels never compute them).
  int drawings() const { return drawings_; }

 private:
  MainWindow& window_;
  MethodPicker* picker_ = nullptr;
  QCheckBox* marks_ = nullptr;
  QChartView* chartView_ = nullptr;
  QChart* chart_ = nullptr;
  int drawings_ = 0;
};

}  // namespace tombaro::ui
