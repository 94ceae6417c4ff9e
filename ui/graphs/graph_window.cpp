/*
 * A tool window whose chart grows one point at a time. addPoint records each point in
 * GraphWindowData, which reports its series index and whether that series is new. The window
 * mirrors each data series with a QLineSeries at the same index in series_. The bounds grow with
 * every point, and a single queued fitAxes per batch passes them to the FittedAxes built in the
 * constructor. Showing the window fits the axes at once and restores the saved placement the first
 * time.
 */
#include "graphs/graph_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "base/strings.h"
#include "graphs/chart_axes.h"
#include "graphs/chart_series.h"
#include "qt_host.h"
#include "window_placement.h"

namespace tombaro::ui {

namespace {
constexpr QSize kDesignedSize{760, 480};

}  // namespace

GraphWindow::GraphWindow(Host& host, const LayoutFile& layout, QWidget* parent)
    : QWidget(parent, Qt::Tool), host_(host), layout_(layout) {
  setObjectName(kSection);
  // The window deletes itself when closed, so a caller must not use its pointer after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(qs(str(Str::GraphWindowCaption)));
  resize(kDesignedSize);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 4);

  chart_ = makeChart();
  // The axes exist before any point, over 0..1, so each series created in addPoint can attach to
  // them at once.
  axes_ = new FittedAxes(chart_, {}, 0, 1, 0, 1, true);
  chartView_ = new QChartView(chart_, this);
  chartView_->setObjectName("Chart");
  chartView_->setRenderHint(QPainter::Antialiasing);
  box->addWidget(chartView_, 1);

  marks_ = new QCheckBox(qs(str(Str::GraphWindowShowMarks)), this);
  marks_->setObjectName("cbShowMarks");
  marks_->setChecked(true);
  box->addWidget(marks_);
  // Errors from the toggle are reported to the host instead of leaving the Qt slot.
  connect(marks_, &QCheckBox::clicked, this, [this](bool shown) {
    try {
      showMarks(shown);
    } catch (const std::exception& e) {
      host_.error(e.what());
    }
  });
}

void GraphWindow::addPoint(double x, const std::string& title, double y, bool showPointer, bool showMarks,
                           std::uint32_t colour) {
  // added.series indexes series_ as well, because each created data series is appended there in
  // the same order.
  const GraphWindowData::Added added = data_.addPoint(x, title, y, showPointer, showMarks, colour);
  if (added.created) {
    const GraphWindowSeries& s = data_.series()[added.series];
    auto* series = new QLineSeries;
    series->setName(qs(s.title));
    chart_->addSeries(series);
    // The chart's own colour for the series unless one is given.
    QPen pen = series->pen();
    // A colour of 0 keeps the colour the chart assigned in addSeries; the markers take the pen's
    // colour either way.
    if (s.colour != 0) pen.setColor(colourOf(s.colour));
    pen.setWidth(2);
    series->setPen(pen);
    setPointMarkers(series, s.pointer, pen.color(), kWindowMarker);
    setValueLabels(series, s.createdWithLabels);
    series->attachAxis(axes_->xAxis());
    series->attachAxis(axes_->yAxis());
    series_.push_back(series);
  }
  series_[added.series]->append(x, y);
  includePoint(x, y);
}

void GraphWindow::includePoint(double x, double y) {
  // The first point sets both bounds, so the initial 0..1 members do not widen the range.
  if (!hasPoints_) {
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
    hasPoints_ = true;
  }
  minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
  minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
  // One fractional y from any series, such as 0.5, makes the y ticks decimal from then on.
  wholeY_ = wholeY_ && y == std::floor(y);
  // The axes are fitted once the caller has added its points (or the window is shown).
  if (axesStale_) return;
  // The flag lets one queued call cover any number of points added before the event loop runs
  // again; fitAxes clears it.
  axesStale_ = true;
  QMetaObject::invokeMethod(this, &GraphWindow::fitAxes, Qt::QueuedConnection);
}

void GraphWindow::fitAxes() {
  // Skips the queued call when showEvent has already fitted the axes.
  if (!axesStale_) return;
  axesStale_ = false;
  // The x labels are the round numbers of the range; the y axis starts at 0 or below.
  axes_->setData({{minX_, QString()}}, minX_, maxX_, std::min(0.0, minY_), std::max(0.0, maxY_), wholeY_);
}

void GraphWindow::showMarks(bool shown) {
  for (std::size_t i = 0; i < series_.size(); ++i)
    if (data_.series()[i].createdWithLabels) setValueLabels(series_[i], shown);
}

void GraphWindow::showEvent(QShowEvent* event) {
  // Fitting before the first paint shows points added just before show() on fitted axes at once.
  fitAxes();
  // The placement is restored on the first show only, so hiding and showing again keeps where the
  // user moved the window.
  if (!placed_) {
    placed_ = true;
    restorePlacement();
  }
  QWidget::showEvent(event);
}

void GraphWindow::closeEvent(QCloseEvent* event) {
  try {
    savePlacement();
  } catch (const std::exception&) {
    // The placement is a convenience: the window closes all the same.
  }
  QWidget::closeEvent(event);
}

void GraphWindow::restorePlacement() { restoreWindowPlacement(this, layout_, kSection, true); }

void GraphWindow::savePlacement() const { saveWindowPlacement(this, layout_, kSection); }

}  // namespace tombaro::ui
