/*
 * Builds a WeekTable over a stretch of recent draws when its MethodPicker asks, shows it through
 * NumberGridModel with weekday names in the first column and charts the current cell. A build
 * keeps the current cell's position and redraws the chart once. Moving the current cell redraws
 * the chart through currentChanged. Filtering hands the numbers of the selection's rectangle to
 * filterByNumbers. restoreLayout and saveLayout keep the stretch length and the grid's height.
 */
#include "views/week_tab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>

#include "base/strings.h"
#include "combs/filtering.h"
#include "graphs/chart_series.h"
#include "main/main_window.h"
#include "views/number_grid_model.h"
#include "views/number_grid_view.h"
#include "widgets/action_button.h"
#include "widgets/method_picker.h"

namespace tombaro::ui {

WeekTab::WeekTab(MainWindow& window) : window_(window) {
  setObjectName("pnlWeek");
  ActionRegistry& a = window.actions();
  dayNames_ = weekDayNames();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  // The picker owns the length field, calls build with a force flag, and build asks it whether a
  // compute is needed.
  picker_ = new MethodPicker(window, MainTab::Week,
                             {nullptr, "edWeekLen", Str::DrawsStatLenHint, Str::DrawsStatLenHint, layout::WeekLen},
                             [this](bool force) { build(force); }, this);
  picker_->addTo(top);
  top->addWidget(actionButton(a.action("WeekStatCalc"), {}, this));
  top->addStretch(1);
  layout->addLayout(top);

  splitter_ = new QSplitter(Qt::Vertical, this);
  model_ = new NumberGridModel(this);
  // A column width of 0 makes the columns share the view's width. The null entry puts a separator
  // between the filter actions and the chart actions.
  grid_ = makeNumberGridView("sgWeek", model_,
                             {a.action("WeekFilter_Include"), a.action("WeekFilter_Exclude"), nullptr,
                              a.action("ViewWeekChartMode"), a.action("ViewWeekChartType")},
                             0, splitter_);
  splitter_->addWidget(grid_);
  chart_ = makeChart();
  chart_->legend()->hide();
  chartView_ = new QChartView(chart_, splitter_);
  chartView_->setObjectName("crtWeek");
  chartView_->setRenderHint(QPainter::Antialiasing);
  splitter_->addWidget(chartView_);
  // Extra height goes to the chart pane.
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_, 1);

  showTable();
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { drawChart(); });
}

void WeekTab::showTable() {
  model_->setGrid({table_.rowCount(), table_.columnCount(),
                   [this](int r, int c) { return c == 0 && r > 0 ? dayNames_[static_cast<std::size_t>(r - 1)] : table_.text(r, c); },
                   [this](int r, int c) { return table_.colour(r, c); }});
}

bool WeekTab::canCompute() const { return !window_.workspace().archive.empty(); }

void WeekTab::build(bool force) {
  const Workspace& w = window_.workspace();
  if (!picker_->needsCompute(force)) return;
  BusyScope busy(window_.host(), str(Str::MsgWeekBuild));
  // The current cell is taken before the model reset clears it.
  const QModelIndex current = grid_->currentIndex();
  // The second argument is size - 1 - offset: with 100 draws and offset 3 it is 96.
  table_ = WeekTable::build(w.archive.draws(), w.archive.size() - 1 - w.archive.offset(), picker_->length());
  ++builds_;
  // Blocks the selection model's signals during the reset and the restore, so that the chart is
  // drawn once below instead of once per currentChanged.
  const QSignalBlocker quiet(grid_->selectionModel());
  showTable();
  // The cell is restored by row and column, not by its content.
  if (current.isValid()) grid_->setCurrentIndex(model_->index(current.row(), current.column()));
  drawChart();
}

QSpinBox* WeekTab::lengthField() const { return picker_->lengthField(); }

void WeekTab::refresh(bool force) { picker_->refresh(force); }

void WeekTab::drawChart() {
  BusyScope busy(window_.host(), str(Str::MsgWeekBuild));
  const LayoutFile& layout = window_.controller().layout();
  const QModelIndex current = grid_->currentIndex();
  // Without a current cell, grid cell (1, 1) is charted.
  const int column = current.isValid() ? current.column() + 1 : 1;
  const int row = current.isValid() ? current.row() + 1 : 1;
  const bool line = layout.flag(layout::WeekChartType);
  // A WeekChartMode of 1 passes true, and any other value passes false. The WeekChartType flag
  // chooses between a line chart and a bar chart.
  const ChartSeries s = table_.chart(column, row, layout.get(layout::WeekChartMode) == 1, line, dayNames_);
  ++chartDrawings_;
  if (line) fillChart(chart_, {s});
  else fillBarChart(chart_, s);
  chart_->legend()->hide();
}

bool WeekTab::canFilter() const { return !window_.workspace().combs.list.empty(); }

void WeekTab::filter(bool keep) {
  Workspace& w = window_.workspace();
  filterByNumbers(window_.host(), w.combs, w.filterLog, w.registry,
                  weekSelectedNumbers(selectedGridRect(grid_->selectionModel())), str(Str::TabWeekCaption), keep,
                  w.newestInUse(), w.sortedDraws());
}

void WeekTab::restoreLayout(const LayoutFile& layout) {
  picker_->restoreLength(layout);
  // Never lower than the seven days.
  const int gridHeight = std::max(layout.get(layout::WeekHeight), gridHeightFor(grid_, kWeekDays));
  // The rest goes to the chart, never less than 1.
  splitter_->setSizes({gridHeight, std::max(splitter_->height() - gridHeight, 1)});
}

void WeekTab::saveLayout(const LayoutFile& layout) const {
  picker_->saveLength(layout);
  // Index 0 of the splitter is the grid pane, whose height restoreLayout reads back.
  layout.set(layout::WeekHeight, splitter_->sizes().value(0));
}

}  // namespace tombaro::ui
