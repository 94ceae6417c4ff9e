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
#include <algorithm>
#include <climits>

#include "base/strings.h"
#include "graphs/chart_series.h"
#include "main/main_window.h"
#include "stats/action_button.h"

namespace tombaro::ui {

GraphsTab::GraphsTab(MainWindow& window) : window_(window) {
  setObjectName("pnlDrawsGraph");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* top = new QHBoxLayout;
  methods_ = new QComboBox(this);
  methods_->setObjectName("cbDrawsGraphType");
  methods_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  methods_->setMaxVisibleItems(30);
  methods_->setToolTip(qs(str(Str::DrawsGraphTypeHint)));
  methods_->setStatusTip(methods_->toolTip());
  top->addWidget(methods_, 1);
  length_ = new QSpinBox(this);
  length_->setObjectName("edDrawsGraphLen");
  length_->setRange(1, INT_MAX);
  length_->setValue(layout::DrawsGraphLen.defaultValue);
  length_->setToolTip(qs(str(Str::DrawsGraphLenHint)));
  length_->setStatusTip(length_->toolTip());
  top->addWidget(length_);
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

  connect(methods_, &QComboBox::currentIndexChanged, this, [this] { drawIfAvailable(); });
  onEnterKey(length_, [this] { drawIfAvailable(); });
  connect(marks_, &QCheckBox::toggled, this, [this](bool shown) { showMarks(shown); });
}

int GraphsTab::selectedEntry() const {
  const QVariant data = methods_->currentData(Qt::UserRole);
  return data.isValid() ? data.toInt() : -1;
}

bool GraphsTab::canDraw() const { return !window_.workspace().archive.empty() && selectedEntry() >= 0; }

void GraphsTab::drawIfAvailable() {
  if (!window_.host().notBusy() || !canDraw()) return;
  try {
    draw(false);
  } catch (const std::exception& e) {
    window_.host().error(e.what());
  }
}

void GraphsTab::fillMethodList() {
  const TStatList& registry = window_.workspace().registry;
  const int before = methods_->currentIndex();
  const int entryBefore = selectedEntry();
  {
    const QSignalBlocker block(methods_);
    methods_->clear();
    for (int entry : registry.methodList(true))
      methods_->addItem(qs(registry.displayTitle(static_cast<std::size_t>(entry), true)), entry);
    if (methods_->count() > 0) methods_->setCurrentIndex(before >= 0 && before < methods_->count() ? before : 0);
  }
  // Another method at that position: the chart must not go on showing the old one.
  if (selectedEntry() != entryBefore && !chart_->series().isEmpty()) drawIfAvailable();
}

void GraphsTab::refresh(bool force) {
  const bool shown = window_.controller().tabVisible(MainTab::Graphs) &&
                     window_.mainTabs()->currentWidget() == window_.tabPage(MainTab::Graphs);
  if (!shown) {
    if (force) memory_.reset();  // drawn afresh once the tab is shown again
    return;
  }
  draw(force);
}

void GraphsTab::draw(bool force) {
  Workspace& w = window_.workspace();
  const int entry = selectedEntry();
  if (!memory_.needsCompute(force, w.archive.size(), w.archive.offset(), length_->value(), entry)) return;
  BusyScope busy(window_.host(), str(Str::MsgDrawingGraphs));
  clearChart(chart_);
  if (entry < 0 || w.archive.empty()) return;
  const DrawGraph graph = computeDrawGraph({w.registry, w.archive.draws(), w.archive.offset(), length_->value(), entry,
                                            window_.controller().layout().flag(layout::SortedDraws),
                                            ss(methods_->currentText())});
  ++drawings_;
  fillChart(chart_, graph.series);
  showMarks(marks_->isChecked());
}

void GraphsTab::showMarks(bool shown) {
  const QList<QAbstractSeries*> series = chart_->series();
  if (series.isEmpty()) return;
  if (auto* main = qobject_cast<QXYSeries*>(series.first())) setValueLabels(main, shown);
}

void GraphsTab::restoreLayout(const LayoutFile& layout) {
  length_->setValue(std::clamp(layout.get(layout::DrawsGraphLen), 1, INT_MAX));
}

void GraphsTab::saveLayout(const LayoutFile& layout) const { layout.set(layout::DrawsGraphLen, length_->value()); }

}  // namespace tombaro::ui
