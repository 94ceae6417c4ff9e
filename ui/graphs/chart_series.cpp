#include "graphs/chart_series.h"

#include <QGraphicsLayout>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "qt_host.h"

namespace tombaro::ui {

namespace {
// At most this many texts along the x axis; the others are left out so the texts stay readable.
constexpr int kMaxAxisTexts = 30;

struct Bounds {
  double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
  double minY = std::numeric_limits<double>::max(), maxY = std::numeric_limits<double>::lowest();
  bool empty() const { return minX > maxX; }
};

// A range that is never empty.
std::pair<double, double> widened(double lo, double hi) {
  if (lo < hi) return {lo, hi};
  return {lo - 1, hi + 1};
}

// True when every label is empty or the integer text of its x.
bool labelsAreNumbers(const std::map<double, std::string>& labels) {
  for (const auto& [x, label] : labels) {
    if (label.empty()) continue;
    if (x != std::floor(x) || label != std::to_string(static_cast<long long>(x))) return false;
  }
  return true;
}
}  // namespace

QColor colourOf(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

void setPointMarkers(QXYSeries* series, bool shown, const QColor& colour, qreal size) {
  series->setPointsVisible(shown);
  if (!shown) return;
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
  std::vector<QLineSeries*> made;
  for (const ChartSeries& s : all) {
    QLineSeries* series = makeLineSeries(s);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s.points.size()));
    for (const ChartPoint& p : s.points) {
      points.append(QPointF(p.x, p.y));
      b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
      b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
      auto& label = labels[p.x];
      if (label.empty()) label = p.label;
    }
    series->replace(points);
    chart->addSeries(series);
    made.push_back(series);
  }
  if (made.empty() || b.empty()) return;

  QAbstractAxis* xAxis = nullptr;
  const auto [x0, x1] = widened(b.minX, b.maxX);
  if (labelsAreNumbers(labels)) {
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setRange(x0, x1);
    xAxis = axis;
  } else {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(x0, x1);
    const int step = std::max<int>(1, static_cast<int>((labels.size() + kMaxAxisTexts - 1) / kMaxAxisTexts));
    int k = 0;
    std::set<QString> used;
    for (const auto& [x, label] : labels) {
      if (k++ % step != 0 || label.empty()) continue;
      const QString text = qs(label);
      if (used.insert(text).second) axis->append(text, x);
    }
    xAxis = axis;
  }
  auto* yAxis = new QValueAxis;
  const auto [y0, y1] = widened(std::min(0.0, b.minY), b.maxY);
  yAxis->setRange(y0, y1);
  yAxis->applyNiceNumbers();
  // Low charts: few labels, each whole, so that none is cut short.
  yAxis->setTickCount(chart->size().height() > 0 && chart->size().height() < 200 ? 3 : 5);
  yAxis->setLabelFormat(QStringLiteral("%g"));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  for (QLineSeries* series : made) {
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  }
}

QChart* makeChart() {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setTitle(QString());
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  return chart;
}

}  // namespace tombaro::ui
