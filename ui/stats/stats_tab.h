#pragma once
// The statistics tab ("Статистика"): one method over a stretch of past draws as a table of its
// values with the chart of their counts; the selected rows are what the keep and delete
// commands filter the combination list with.

#include <QWidget>
#include <vector>

#include "base/layout_file.h"
#include "views/draw_stats.h"

class QComboBox;
class QSpinBox;
class QSplitter;
class QTableView;
class QChart;
class QChartView;

namespace tombaro::ui {

class ColumnFit;
class MainWindow;
class MethodPicker;
class StatsTableModel;

class StatsTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatsTab(MainWindow& window);

  // Computes the table: unforced, nothing happens when the archive length, the offset, the sample
  // length and the method are those of the last computation.
  void compute(bool force);
  // The analysis views' refresh: only while the tab is the one shown.
  void refresh(bool force);
  // Fills the method list again, keeping the selected position when it is still in the list.
  void fillMethodList();

  // The method list's selection: the registry entry of the selected method, -1 when none is.
  int selectedEntry() const;
  MethodPicker* picker() const { return picker_; }
  bool canCompute() const;
  bool hasSelectedRows() const;
  // "Оставить выделенные" (keep) and "Удалить выделенные".
  void filterCombinations(bool keep);
  // "Использовать сравнение с полным набором комбинаций" and "График идеального распределения".
  void togglePrefetchs();
  void toggleTotalLine();
  void exportTable();

  void restoreLayout(const LayoutFile& layout);
  void saveLayout(const LayoutFile& layout) const;

  QComboBox* methodList() const;
  QSpinBox* lengthField() const;
  QTableView* table() const { return table_; }
  StatsTableModel* model() const { return model_; }
  QChart* chart() const { return chart_; }
  QChartView* chartView() const { return chartView_; }

 private:
  void showNormColumns(bool shown);
  void sortByColumn(int column);
  void showSortIndicator();
  std::vector<int> selectedRows() const;

  MainWindow& window_;
  MethodPicker* picker_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTableView* table_ = nullptr;
  StatsTableModel* model_ = nullptr;
  ColumnFit* columnFit_ = nullptr;
  QChartView* chartView_ = nullptr;
  QChart* chart_ = nullptr;
  int chartHeight_ = 131;
};

}  // namespace tombaro::ui
