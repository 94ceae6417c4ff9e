/*
 * Builds the graphs tab (a method picker with its stretch length, a draw button, a marks check box
 * and a chart view) and redraws the chart on request. The picker calls back into draw. Draw asks
 * the picker whether anything changed, clears the chart, computes the series from the workspace's
 * archive and the selected registry entry, fills the chart and reapplies the marks setting. The
 * marks box only toggles value labels on the first series, so it never triggers a computation.
 * Layout restore and save go through the picker's stored length.
 */
#include "graphs/graphs_tab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include "base/strings.h"
#include "graphs/chart_series.h"
#include "main/main_window.h"
#include "widgets/action_button.h"
#include "widgets/method_picker.h"

namespace tombaro::ui {

GraphsTab::GraphsTab(MainWindow& window) : window_(window) {
  setObjectName("pnlDrawsGraph");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* top = new QHBoxLayout;
  // The picker calls back through this lambda with its force flag; draw itself then asks the
  // picker whether a computation is needed.
  picker_ = new MethodPicker(window, MainTab::Graphs,
                             {"cbDrawsGraphType", "edDrawsGraphLen", Str::DrawsGraphTypeHint, Str::DrawsGraphLenHint,
                              layout::DrawsGraphLen, true},
                             [this](bool force) { draw(force); }, this);
  picker_->addTo(top);
  // The draw command is looked up by name in the window's action registry, so the button and the
  // chart's context menu share its handler and enabled state.
  QAction* drawAction = window.actions().action("DrawsGraphDraw");
  top->addWidget(actionButton(drawAction, {}, this));
  marks_ = new QCheckBox(qs(str(Str::DrawsGraphShowMarks)), this);
  marks_->setObjectName("cbDrawsGraphShowMarks");
  marks_->setMinimumWidth(kShrinkableWidth);
  top->addWidget(marks_);
  layout->addLayout(top);

  chart_ = makeChart();
  chartView_ = new QChartView(chart_, this);
  chartView_->setObjectName("crtDrawsGraph");
  chartView_->setRenderHint(QPainter::Antialiasing);
  // The chart's context menu offers the redraw.
  chartView_->setContextMenuPolicy(Qt::ActionsContextMenu);
  chartView_->addAction(drawAction);
  layout->addWidget(chartView_, 1);

  // Toggling the box only relabels the series already in the chart; drawings_ stays unchanged.
  connect(marks_, &QCheckBox::toggled, this, [this](bool shown) { showMarks(shown); });
}

QComboBox* GraphsTab::methodList() const { return picker_->methodList(); }
QSpinBox* GraphsTab::lengthField() const { return picker_->lengthField(); }
int GraphsTab::selectedEntry() const { return picker_->selectedEntry(); }

// Drawing needs both a non-empty archive and a selected method; selectedEntry is -1 when none is
// selected.
bool GraphsTab::canDraw() const { return !window_.workspace().archive.empty() && selectedEntry() >= 0; }

void GraphsTab::fillMethodList() {
  // Another method at that position: the chart must not go on showing the old one.
  if (picker_->fill() && !chart_->series().isEmpty()) picker_->computeNow();
}

void GraphsTab::refresh(bool force) { picker_->refresh(force); }

void GraphsTab::draw(bool force) {
  Workspace& w = window_.workspace();
  const int entry = selectedEntry();
  // An unforced call with nothing changed since the last drawing returns here and leaves the chart
  // as it is.
  if (!picker_->needsCompute(force)) return;
  // The busy scope is a local, so it lives until draw returns, on every path below including the
  // early return.
  BusyScope busy(window_.host(), str(Str::MsgDrawingGraphs));
  clearChart(chart_);
  // The chart is cleared before this check, so with no selection or an empty archive the tab shows
  // an empty chart rather than an old one.
  if (entry < 0 || w.archive.empty()) return;
  const DrawGraph graph = computeDrawGraph({w.registry, w.archive.draws(), w.archive.offset(), picker_->length(), entry,
                                            w.sortedDraws(), ss(methodList()->currentText())});
  // Counts only real computations; the early returns above never reach it.
  ++drawings_;
  fillChart(chart_, graph.series);
  // The fresh series get their value labels from the check box's current state.
  showMarks(marks_->isChecked());
}

void GraphsTab::showMarks(bool shown) {
  const QList<QAbstractSeries*> series = chart_->series();
  // Before the first drawing, or after a clear, there is nothing to label.
  if (series.isEmpty()) return;
  // Only the first series gets labels, and only when it is an XY series.
  if (auto* main = qobject_cast<QXYSeries*>(series.first())) setValueLabels(main, shown);
}

void GraphsTab::restoreLayout(const LayoutFile& layout) { picker_->restoreLength(layout); }

void GraphsTab::saveLayout(const LayoutFile& layout) const { picker_->saveLength(layout); }

}  // namespace tombaro::ui
