#include "graphs/graph_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "base/strings.h"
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
  xAxis_ = new QValueAxis;
  yAxis_ = new QValueAxis;
  chart_->addAxis(xAxis_, Qt::AlignBottom);
  chart_->addAxis(yAxis_, Qt::AlignLeft);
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
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
    series_.push_back(series);
  }
  series_[added.series]->append(x, y);
  includePoint(x, y);
}

void GraphWindow::includePoint(double x, double y) {
  if (!hasPoints_) {
    xAxis_->setRange(x - 1, x + 1);
    yAxis_->setRange(std::min(0.0, y), std::max(0.0, y) + 1);
    hasPoints_ = true;
    return;
  }
  if (x < xAxis_->min() || x > xAxis_->max()) xAxis_->setRange(std::min(x, xAxis_->min()), std::max(x, xAxis_->max()));
  if (y < yAxis_->min() || y > yAxis_->max()) yAxis_->setRange(std::min(y, yAxis_->min()), std::max(y, yAxis_->max()));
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
