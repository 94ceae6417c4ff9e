#include "graphs/graph_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>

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
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(qs(str(Str::GraphWindowCaption)));
  resize(kDesignedSize);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 4);

  chart_ = makeChart();
  chartView_ = new QChartView(chart_, this);
  chartView_->setObjectName("Chart");
  chartView_->setRenderHint(QPainter::Antialiasing);
  box->addWidget(chartView_, 1);

  marks_ = new QCheckBox(qs(str(Str::GraphWindowShowMarks)), this);
  marks_->setObjectName("cbShowMarks");
  marks_->setChecked(true);
  box->addWidget(marks_);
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
  const GraphWindowData::Added added = data_.addPoint(x, title, y, showPointer, showMarks, colour);
  if (added.created) {
    const GraphWindowSeries& s = data_.series()[added.series];
    auto* series = new QLineSeries;
    series->setName(qs(s.title));
    chart_->addSeries(series);
    // The chart's own colour for the series unless one is given.
    QPen pen = series->pen();
    if (s.colour != 0) pen.setColor(colourOf(s.colour));
    pen.setWidth(2);
    series->setPen(pen);
    setPointMarkers(series, s.pointer, pen.color(), kWindowMarker);
    setValueLabels(series, s.createdWithLabels);
    series_.push_back(series);
  }
  series_[added.series]->append(x, y);
  scheduleAxes();
}

void GraphWindow::scheduleAxes() {
  if (axesPending_) return;
  axesPending_ = true;
  QMetaObject::invokeMethod(this, &GraphWindow::fitAxes, Qt::QueuedConnection);
}

// New axes over every point so far, with a little room around them: x labelled with the points'
// texts, y from 0 or below, whole ticks when the first series holds whole numbers.
void GraphWindow::fitAxes() {
  axesPending_ = false;
  delete axes_;
  axes_ = nullptr;
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  std::map<double, std::string> labels;  // the first label given at each x
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false, wholeX = true, wholeY = true;
  for (const GraphWindowSeries& s : data_.series())
    for (const ChartPoint& p : s.points) {
      minX = any ? std::min(minX, p.x) : p.x, maxX = any ? std::max(maxX, p.x) : p.x;
      minY = any ? std::min(minY, p.y) : p.y, maxY = any ? std::max(maxY, p.y) : p.y;
      any = true;
      labels.try_emplace(p.x, p.label);
      if (p.x != std::floor(p.x)) wholeX = false;
      if (&s == &data_.series().front() && p.y != std::floor(p.y)) wholeY = false;
    }
  if (!any) return;
  std::vector<AxisLabel> axisLabels;
  axisLabels.reserve(labels.size());
  for (const auto& [x, label] : labels) axisLabels.push_back({x, qs(label)});
  // Room beyond the outer points for their markers, value labels and the end labels of x.
  const double padX = wholeX ? 0.5 : (maxX - minX) * 0.02;
  const double bottom = std::min(0.0, minY);
  const double top = maxY + (maxY - bottom) * 0.05;
  axes_ = new FittedAxes(chart_, std::move(axisLabels), minX - padX, maxX + padX, bottom, top, wholeY);
}

void GraphWindow::showMarks(bool shown) {
  for (std::size_t i = 0; i < series_.size(); ++i)
    if (data_.series()[i].createdWithLabels) setValueLabels(series_[i], shown);
}

void GraphWindow::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    restorePlacement();
  }
  if (axesPending_) fitAxes();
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
