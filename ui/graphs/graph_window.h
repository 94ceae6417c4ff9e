#pragma once
// The general chart window ("График", TFormGraph): a sizeable tool window that the stake, rating
// and sum distribution commands fill point by point with named line series. The caller sets its
// title, fills it and shows it; the window keeps its placement in the layout file like every
// window of the program.
//
//   auto* graph = new GraphWindow(window.host(), window.controller().layout(), &window);
//   graph->setWindowTitle(caption);
//   for (...) graph->addPoint(x, "Профит", y, true, false, 0x008000);
//   graph->show();

#include <QWidget>
#include <vector>

#include "base/host.h"
#include "base/layout_file.h"
#include "views/graph_window_data.h"

class QCheckBox;
class QChart;
class QChartView;
class QLineSeries;

namespace tombaro::ui {

class FittedAxes;

class GraphWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kSection = "TFormGraph";

  // Errors go to the host; the placement to the layout file.
  GraphWindow(Host& host, const LayoutFile& layout, QWidget* parent = nullptr);

  // Adds (x, y) to the series of the title (letter case ignored), creating it on first use with
  // line width 2, 3 x 3 markers when `showPointer`, value labels when `showMarks` and the colour
  // (0x00BBGGRR) unless it is 0.
  void addPoint(double x, const std::string& title, double y, bool showPointer, bool showMarks, std::uint32_t colour);

  const GraphWindowData& data() const { return data_; }
  QChart* chart() const { return chart_; }
  QCheckBox* marksBox() const { return marks_; }
  QLineSeries* series(std::size_t i) const { return series_[i]; }
  const FittedAxes* axes() const { return axes_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void showMarks(bool shown);
  void includePoint(double x, double y);
  void fitAxes();
  void restorePlacement();
  void savePlacement() const;

  Host& host_;
  const LayoutFile& layout_;
  GraphWindowData data_;
  std::vector<QLineSeries*> series_;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  QCheckBox* marks_ = nullptr;
  FittedAxes* axes_ = nullptr;
  double minX_ = 0, maxX_ = 1, minY_ = 0, maxY_ = 1;
  bool wholeY_ = true;
  bool hasPoints_ = false;
  bool axesStale_ = false;
  bool placed_ = false;
};

}  // namespace tombaro::ui
