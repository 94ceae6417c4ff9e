#pragma once
// The week tab ("Неделя"): how often each number came out on each day of the week over a stretch
// of recent draws, as a colour-graded table, with a chart of the current cell's column (by days)
// or row (by numbers); the numbers of the selected columns filter the combination list.

#include <QWidget>
#include <array>
#include <string>

#include "base/layout_file.h"
#include "views/draw_stats.h"
#include "views/week_days.h"

class QChart;
class QChartView;
class QSpinBox;
class QSplitter;
class QTableView;

namespace tombaro::ui {

class MainWindow;
class MethodPicker;
class NumberGridModel;

class WeekTab : public QWidget {
  Q_OBJECT
 public:
  explicit WeekTab(MainWindow& window);

  // "Построение статистики по дням недели..."; unforced, nothing happens when the archive length,
  // the offset and the stretch length are those of the last build. Redraws the chart.
  void build(bool force);
  // The analysis views' refresh, while the tab is shown.
  void refresh(bool force);
  // The chart of the current cell, in the chart mode and type of the layout file.
  void drawChart();

  bool canCompute() const;
  bool canFilter() const;
  void filter(bool keep);

  void restoreLayout(const LayoutFile& layout);
  void saveLayout(const LayoutFile& layout) const;

  QTableView* grid() const { return grid_; }
  QSpinBox* lengthField() const;
  QChart* chart() const { return chart_; }
  const WeekTable& table() const { return table_; }
  int builds() const { return builds_; }
  int chartDrawings() const { return chartDrawings_; }

 private:
  void showTable();

  MainWindow& window_;
  WeekTable table_;
  MethodPicker* picker_ = nullptr;  // the stretch length, the table's memory, refresh when shown
  std::array<std::string, kWeekDays> dayNames_;
  NumberGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  int builds_ = 0;
  int chartDrawings_ = 0;
};

}  // namespace tombaro::ui
