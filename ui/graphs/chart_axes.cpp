#include "graphs/chart_axes.h"

#include <QFontMetricsF>
#include <QGraphicsSceneResizeEvent>
#include <QSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tombaro::ui {

namespace {
// Qt Charts keeps this much room on either side of an axis label and elides a label that is wider
// than the axis length divided by (number of labels + 1), less twice this padding.
constexpr double kLabelPadding = 4;
// The least room between two neighbouring x labels.
constexpr double kLabelGap = 6;
// The plot size assumed before the chart is first laid out.
constexpr double kUnlaidWidth = 600, kUnlaidHeight = 200;

enum class LabelKind {
  Positions,  // every label is empty or the number of its x: the labels are made from the x values
  Numbers,    // the labels are other whole numbers (sums, counts)
  Texts,      // anything else (masks, ranges)
};

struct Candidate {
  double x;
  QString text;
  double width;
};

std::optional<long long> wholeNumber(const QString& text) {
  bool ok = false;
  const long long v = text.toLongLong(&ok);
  return ok ? std::optional<long long>(v) : std::nullopt;
}

LabelKind kindOf(const std::vector<AxisLabel>& labels) {
  bool positions = true;
  for (const AxisLabel& l : labels) {
    if (l.text.isEmpty()) continue;
    const auto v = wholeNumber(l.text);
    if (!v) return LabelKind::Texts;
    if (static_cast<double>(*v) != l.x || l.text != QString::number(*v)) positions = false;
  }
  return positions ? LabelKind::Positions : LabelKind::Numbers;
}

// The least of 1, 2, 5, 10, 20, 50, ... (or 0.1, 0.2, 0.5, ...) that is at least `raw`.
double roundStepAtLeast(double raw, bool whole) {
  if (!(raw > 0) || !std::isfinite(raw)) raw = whole ? 1 : 1e-6;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * power;
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * (1 - 1e-9)) {
      step = m * power;
      break;
    }
  return whole ? std::max(step, 1.0) : step;
}

double nextRoundStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double m = step / power;
  return (m < 1.5 ? 2 : m < 3.5 ? 5 : 10) * power;
}

// Drops every candidate that would overlap the one kept before it.
std::vector<Candidate> withoutOverlaps(const std::vector<Candidate>& candidates, double lo, double scale) {
  std::vector<Candidate> kept;
  double lastRight = -std::numeric_limits<double>::infinity();
  for (const Candidate& c : candidates) {
    const double left = (c.x - lo) * scale - c.width / 2;
    if (!kept.empty() && left < lastRight + kLabelGap) continue;
    kept.push_back(c);
    lastRight = left + c.width;
  }
  return kept;
}

// True when Qt Charts shows every label whole.
bool fitsQtShare(const std::vector<Candidate>& chosen, double width) {
  const double share = width / static_cast<double>(chosen.size() + 1) - 2 * kLabelPadding;
  return std::all_of(chosen.begin(), chosen.end(), [share](const Candidate& c) { return c.width <= share; });
}

std::vector<AxisLabel> labelsOf(const std::vector<Candidate>& chosen) {
  std::vector<AxisLabel> r;
  r.reserve(chosen.size());
  for (const Candidate& c : chosen) r.push_back({c.x, c.text});
  return r;
}

// The labels of the first round step whose labels all fit, none overlapping another; `chooser`
// gives the candidates of the next larger step each time, nothing when there is none.
template <class Chooser>
std::optional<std::vector<Candidate>> firstFitting(Chooser chooser, double lo, double scale, double width) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::optional<std::vector<Candidate>> candidates = chooser();
    if (!candidates) return std::nullopt;
    if (withoutOverlaps(*candidates, lo, scale).size() == candidates->size() && fitsQtShare(*candidates, width))
      return candidates;
  }
  return std::nullopt;
}
}  // namespace

std::vector<AxisLabel> fittingXLabels(const std::vector<AxisLabel>& labels, double lo, double hi, double width,
                                      const std::function<double(const QString&)>& textWidth) {
  if (labels.empty() || !(hi > lo) || !(width > 0)) return {};
  const double scale = width / (hi - lo);
  const LabelKind kind = kindOf(labels);

  if (kind == LabelKind::Positions) {
    // Multiples of a round step, the first guess from the widest number of the range.
    const double widest = std::max(textWidth(QString::number(std::ceil(lo), 'f', 0)),
                                   textWidth(QString::number(std::floor(hi), 'f', 0)));
    const double first = roundStepAtLeast((widest + kLabelGap + 2 * kLabelPadding) / scale, true);
    const auto chosen = firstFitting(
        [&, step = first]() mutable -> std::optional<std::vector<Candidate>> {
          std::vector<Candidate> c;
          for (double x = std::ceil(lo / step) * step; x <= hi + 1e-9; x += step) {
            const QString text = QString::number(x, 'f', 0);
            c.push_back({x, text, textWidth(text)});
          }
          step = nextRoundStep(step);
          return c;
        },
        lo, scale, width);
    return chosen ? labelsOf(*chosen) : std::vector<AxisLabel>{};
  }

  std::vector<Candidate> all;  // one per text: an axis shows a text once
  all.reserve(labels.size());
  QSet<QString> seen;
  for (const AxisLabel& l : labels)
    if (!l.text.isEmpty() && !seen.contains(l.text)) {
      seen.insert(l.text);
      all.push_back({l.x, l.text, textWidth(l.text)});
    }
  if (all.empty()) return {};

  if (kind == LabelKind::Numbers) {
    const auto chosen = firstFitting(
        [&, step = 1LL]() mutable -> std::optional<std::vector<Candidate>> {
          std::vector<Candidate> c;
          for (const Candidate& a : all)
            if (*wholeNumber(a.text) % step == 0) c.push_back(a);
          step = static_cast<long long>(nextRoundStep(static_cast<double>(step)));
          if (c.size() < 2 && all.size() >= 2) return std::nullopt;  // too sparse: thinned as texts
          return c;
        },
        lo, scale, width);
    if (chosen) return labelsOf(*chosen);
  }

  // Every k-th text, k from the share the widest text needs.
  double widest = 0;
  for (const Candidate& a : all) widest = std::max(widest, a.width);
  const auto fitting = static_cast<std::size_t>(std::max(1.0, width / (widest + 2 * kLabelPadding) - 1));
  std::size_t k = std::max<std::size_t>(1, all.size() / fitting);
  for (; k <= all.size(); ++k) {
    std::vector<Candidate> c;
    for (std::size_t i = 0; i < all.size(); i += k) c.push_back(all[i]);
    std::vector<Candidate> chosen = withoutOverlaps(c, lo, scale);
    if (fitsQtShare(chosen, width)) return labelsOf(chosen);
  }
  return {};
}

YTicks fittingYTicks(double lo, double hi, bool whole, double height, double textHeight) {
  if (!(hi > lo)) hi = lo + 1;
  const int maxTicks = std::max(2, static_cast<int>(height / (textHeight + 2 * kLabelPadding)));
  YTicks t;
  t.step = roundStepAtLeast((hi - lo) / (maxTicks - 1), whole);
  for (;; t.step = nextRoundStep(t.step)) {
    t.lo = std::floor(lo / t.step + 1e-9) * t.step;
    t.hi = std::ceil(hi / t.step - 1e-9) * t.step;
    if (t.hi <= t.lo) t.hi = t.lo + t.step;
    if (std::llround((t.hi - t.lo) / t.step) + 1 <= maxTicks) break;
  }
  t.decimals = t.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(t.step) - 1e-9));
  return t;
}

namespace {
// Text labels get half their spacing beside the first and the last, so that neither is cut.
void widenForTexts(const std::vector<AxisLabel>& labels, double& lo, double& hi) {
  if (labels.empty() || kindOf(labels) != LabelKind::Texts) return;
  const double half = labels.size() > 1 ? (labels[1].x - labels[0].x) / 2 : 0.5;
  lo = std::min(lo, labels.front().x - half);
  hi = std::max(hi, labels.back().x + half);
}
}  // namespace

FittedAxes::FittedAxes(QChart* chart, std::vector<AxisLabel> labels, double minX, double maxX, double minY,
                       double maxY, bool wholeY)
    : QObject(chart), chart_(chart), x_(new QCategoryAxis), y_(new QValueAxis) {
  x_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  y_->setTickType(QValueAxis::TicksDynamic);
  chart->addAxis(x_, Qt::AlignBottom);
  chart->addAxis(y_, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(x_);
    series->attachAxis(y_);
  }
  setData(std::move(labels), minX, maxX, minY, maxY, wholeY);
  chart->installEventFilter(this);
  // Refitted once the layout that the new labels cause has settled.
  connect(chart, &QChart::plotAreaChanged, this, [this] { QMetaObject::invokeMethod(this, &FittedAxes::fit, Qt::QueuedConnection); });
}

void FittedAxes::setData(std::vector<AxisLabel> labels, double minX, double maxX, double minY, double maxY,
                         bool wholeY) {
  labels_ = std::move(labels);
  lo_ = minX, hi_ = maxX, minY_ = minY, maxY_ = maxY, wholeY_ = wholeY;
  if (!(hi_ > lo_)) lo_ -= 1, hi_ += 1;
  widenForTexts(labels_, lo_, hi_);
  fitted_ = false;
  fit();
}

QSizeF FittedAxes::plotEstimate(QSizeF chartSize) const {
  // Room for the axes and the legend as the last layout left it, or a guess before the first.
  const QSizeF room = decorations_.width() >= 40 && decorations_.height() >= 40 ? decorations_ : QSizeF(80, 80);
  const double width = chartSize.width() - room.width(), height = chartSize.height() - room.height();
  return {width >= 40 ? width : kUnlaidWidth, height >= 40 ? height : kUnlaidHeight};
}

void FittedAxes::fit() {
  const QRectF area = chart_->plotArea();
  const QSizeF size = chart_->size();
  if (area.width() >= 40 && area.height() >= 40) {
    decorations_ = QSizeF(size.width() - area.width(), size.height() - area.height());
    fitTo(area.width(), area.height());
    return;
  }
  // Not laid out yet, or squeezed into a widget that has not got its size yet.
  const QSizeF estimate = plotEstimate(size);
  fitTo(estimate.width(), estimate.height());
}

bool FittedAxes::eventFilter(QObject* watched, QEvent* event) {
  // Fitted to the new size before the layout places the axes and the chart is painted.
  if (watched == chart_ && event->type() == QEvent::GraphicsSceneResize) {
    const QSizeF estimate = plotEstimate(static_cast<QGraphicsSceneResizeEvent*>(event)->newSize());
    fitTo(estimate.width(), estimate.height());
  }
  return QObject::eventFilter(watched, event);
}

void FittedAxes::fitTo(double width, double height) {
  const QFontMetricsF xFont(x_->labelsFont()), yFont(y_->labelsFont());
  // Qt measures a label with half a pixel of margin on either side.
  std::vector<AxisLabel> shown =
      fittingXLabels(labels_, lo_, hi_, width, [&xFont](const QString& t) { return xFont.horizontalAdvance(t) + 2; });
  const YTicks ticks = fittingYTicks(minY_, maxY_, wholeY_, height, yFont.height() + 2);
  if (fitted_ && shown == shown_ && ticks == ticks_) return;
  const bool first = !fitted_;
  fitted_ = true;

  if (first || shown != shown_) {
    for (const QString& label : x_->categoriesLabels()) x_->remove(label);
    for (const AxisLabel& l : shown) x_->append(l.text, l.x);
    x_->setStartValue(lo_);
    x_->setRange(lo_, hi_);
    shown_ = std::move(shown);
  }
  if (first || ticks != ticks_) {
    y_->setRange(ticks.lo, ticks.hi);
    y_->setTickAnchor(ticks.lo);
    y_->setTickInterval(ticks.step);
    y_->setLabelFormat(QStringLiteral("%.%1f").arg(ticks.decimals));
    ticks_ = ticks;
  }
}

}  // namespace tombaro::ui
