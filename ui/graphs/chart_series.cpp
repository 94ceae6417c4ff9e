/*
 * Turns the core's chart series into Qt Charts objects. fillChart and fillBarChart each start with
 * clearChart and build their series. They gather the x and y extent and one label per x. They then
 * hand these to a new FittedAxes parented to the chart, which keeps it until the next clearChart
 * deletes it. colourOf, setPointMarkers and setValueLabels also serve windows that build their
 * series point by point.
 */
#include "graphs/chart_series.h"

#include <QGraphicsLayout>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegend>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "graphs/chart_axes.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
// Starts inverted, with each min at the largest double and each max at the lowest, so the first
// point sets both ends; empty() stays true until a point is seen.
struct Bounds {
  double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
  double minY = std::numeric_limits<double>::max(), maxY = std::numeric_limits<double>::lowest();
  bool empty() const { return minX > maxX; }
};
}  // namespace

// Byte 0 is red, byte 1 green and byte 2 blue, so 0x008000 gives (0, 128, 0); the top byte is
// ignored.
QColor colourOf(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void setPointMarkers(QXYSeries* series, bool shown, const QColor& colour, qreal size) {
  series->setPointsVisible(shown);
  if (!shown) return;
  // An 8 x 8 image filled with the colour, so every point shows a solid square of it.
  QImage marker(8, 8, QImage::Format_ARGB32);
  marker.fill(colour);
  series->setLightMarker(marker);
  series->setMarkerSize(size);
}

void setValueLabels(QXYSeries* series, bool shown) {
  series->setPointLabelsFormat(QStringLiteral("@yPoint"));
  series->setPointLabelsClipping(false);
  series->setPointLabelsVisible(shown);
}

QLineSeries* makeLineSeries(const ChartSeries& s, qreal markerSize) {
  auto* series = new QLineSeries;
  series->setName(qs(s.name));
  QPen pen(colourOf(s.colour));
  pen.setWidth(std::max(1, s.lineWidth));
  series->setPen(pen);
  setPointMarkers(series, s.markers, colourOf(s.markerColour), markerSize);
  return series;
}

void clearChart(QChart* chart) {
  // Deleting the FittedAxes first stops its resize filter and queued refits from touching the axes
  // that are removed and deleted below.
  for (FittedAxes* axes : chart->findChildren<FittedAxes*>(Qt::FindDirectChildrenOnly)) delete axes;
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

void fillChart(QChart* chart, const std::vector<ChartSeries>& all) {
  clearChart(chart);
  Bounds b;
  std::map<double, std::string> labels;  // the first label given at each x
  bool wholeY = true;                     // the first series counts: whole-number ticks
  for (const ChartSeries& s : all) {
    QLineSeries* series = makeLineSeries(s);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s.points.size()));
    for (const ChartPoint& p : s.points) {
      points.append(QPointF(p.x, p.y));
      b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
      b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
      // labels[p.x] makes an empty entry on the first sight of an x; a later series fills it only
      // while it is still empty, so a first series with an empty label at x = 3 takes the second
      // series' label there.
      auto& label = labels[p.x];
      if (label.empty()) label = p.label;
      // Only the first series decides this: one fractional value there, such as 2.5, switches the
      // y ticks to decimals.
      if (&s == &all.front() && p.y != std::floor(p.y)) wholeY = false;
    }
    series->replace(points);
    chart->addSeries(series);
  }
  // No axes are built when there are no series or no points.
  if (chart->series().isEmpty() || b.empty()) return;
  std::vector<AxisLabel> axisLabels;
  axisLabels.reserve(labels.size());
  for (const auto& [x, label] : labels) axisLabels.push_back({x, qs(label)});
  // The y range is stretched down to 0 when every value is positive; values of 3..9 give 0..9.
  new FittedAxes(chart, std::move(axisLabels), b.minX, b.maxX, std::min(0.0, b.minY), b.maxY, wholeY);
}

void fillBarChart(QChart* chart, const ChartSeries& s) {
  clearChart(chart);
  auto* set = new QBarSet(qs(s.name));
  set->setColor(colourOf(s.colour));
  set->setBorderColor(colourOf(s.colour));
  std::vector<AxisLabel> labels;  // bar i stands at x = i
  labels.reserve(s.points.size());
  double top = 0;
  bool whole = true;
  for (const ChartPoint& p : s.points) {
    // Each bar's x is its index, so the labels line up with the bars as the bar series places
    // them.
    labels.push_back({static_cast<double>(labels.size()), qs(p.label)});
    *set << p.y;
    top = std::max(top, p.y);
    whole = whole && p.y == std::floor(p.y);
  }
  auto* bars = new QBarSeries;
  bars->append(set);
  bars->setLabelsVisible(false);
  chart->addSeries(bars);
  // With no points the empty bar series stays on the chart without axes.
  if (s.points.empty()) return;
  // Half a step beside the first and last bar: three bars span -0.5..2.5.
  new FittedAxes(chart, std::move(labels), -0.5, static_cast<double>(s.points.size()) - 0.5, 0, top, whole);
}

QChart* makeChart() {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setTitle(QString());
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  // Room on the right for half of the last x label, which is centred on the plot's edge.
  chart->setMargins(QMargins(4, 4, 18, 4));
  return chart;
}

}  // namespace tombaro::ui
