#pragma once
// The axes of the program's charts, built from the room the plot has: x labels on whole values,
// as many of them as fit without Qt Charts eliding them ("1…"), y ticks on round steps (whole
// numbers when the values are counts); rebuilt whenever the plot area changes size.

#include <QObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QChart;
class QCategoryAxis;
class QValueAxis;

namespace tombaro::ui {

// A text along the x axis, centred on its x.
struct AxisLabel {
  double x = 0;
  QString text;
  bool operator==(const AxisLabel&) const = default;
};

// The labels that fit an axis `width` pixels wide showing lo..hi, out of the labels the points
// carry (one per x, ascending). Labels that are the numbers of their x give way to the multiples
// of a round step; labels that are other numbers are thinned to the multiples of a round step of
// their values; other texts to every k-th one. No two chosen labels overlap, and each is narrower
// than Qt's share of the axis for one label.
std::vector<AxisLabel> fittingXLabels(const std::vector<AxisLabel>& labels, double lo, double hi, double width,
                                      const std::function<double(const QString&)>& textWidth);

// Ticks of a y axis `height` pixels high over lo..hi: a round step (1, 2 or 5 times a power of
// ten; at least 1 when `whole`), the range widened to multiples of it, as many ticks as labels
// `textHeight` high fit.
struct YTicks {
  double lo = 0, hi = 1, step = 1;
  int decimals = 0;
  bool operator==(const YTicks&) const = default;
};
YTicks fittingYTicks(double lo, double hi, bool whole, double height, double textHeight);

// Keeps the axes of a chart fitted to its plot area. Owned by the chart; clearChart() removes it.
// The axes are refitted as soon as the chart is resized, before it is painted at its new size (a
// chart first laid out by a grab or a tab switch shows fitted axes at once), and again once the
// layout that the new labels cause has settled. An axis of text labels (day names, masks) leaves
// half a step beside its first and last label, so that neither is cut at the plot's edge.
class FittedAxes : public QObject {
  Q_OBJECT
 public:
  // The axes are added to the chart and every series of it is attached to them.
  FittedAxes(QChart* chart, std::vector<AxisLabel> labels, double minX, double maxX, double minY, double maxY,
             bool wholeY);

  QCategoryAxis* xAxis() const { return x_; }
  QValueAxis* yAxis() const { return y_; }
  const std::vector<AxisLabel>& shownLabels() const { return shown_; }

  // Points added or replaced (a chart filled point by point): the new labels and bounds, refitted.
  void setData(std::vector<AxisLabel> labels, double minX, double maxX, double minY, double maxY, bool wholeY);

  // Builds both axes for the chart's present plot area (or an estimate before it is laid out).
  void fit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSizeF plotEstimate(QSizeF chartSize) const;
  void fitTo(double width, double height);

  QChart* chart_;
  QCategoryAxis* x_;
  QValueAxis* y_;
  std::vector<AxisLabel> labels_;
  double lo_ = 0, hi_ = 1, minY_ = 0, maxY_ = 1;
  bool wholeY_ = true;
  std::vector<AxisLabel> shown_;
  YTicks ticks_;
  bool fitted_ = false;
  // The room the axes, the legend and the margins took around the plot at the last layout.
  QSizeF decorations_;
};

}  // namespace tombaro::ui
