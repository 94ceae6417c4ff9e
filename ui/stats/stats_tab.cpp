/*
 * Builds the statistics tab: a MethodPicker for the method and sample length, a row of buttons
 * bound to registered actions, and a sortable table above a chart in a vertical splitter.
 * compute() is the picker's callback; it asks the core for a DrawStatsTable from the workspace's
 * registry and archive, with the prefetch flag, and hands the result to StatsTableModel and the
 * chart. The selected rows feed filterCombinations, which filters the workspace's combinations by
 * their values. restoreLayout and saveLayout carry the length, chart height, column widths, hidden
 * columns and sort order through the layout file, with a hidden column stored as width 0.
 */
#include "stats/stats_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>

#include "base/error.h"
#include "base/strings.h"
#include "column_fit.h"
#include "combs/filtering.h"
#include "combs/prefetch.h"
#include "graphs/chart_series.h"
#include "main/main_window.h"
#include "stats/stats_table_model.h"
#include "util/spreadsheet_export.h"
#include "widgets/action_button.h"
#include "widgets/method_picker.h"

namespace tombaro::ui {

namespace {
constexpr const char* kListName = "lvDrawsStat";
constexpr int kValueColumnWidth = 120;
constexpr int kColumnWidth = 80;
constexpr int kNormColumns[] = {kColNorm, kColDeviation, kColDeviationPct};
constexpr int kChartLines = 12;  // the chart's least height in lines of text

int defaultWidth(int column) { return column == kColValue ? kValueColumnWidth : kColumnWidth; }
}  // namespace

StatsTab::StatsTab(MainWindow& window) : window_(window) {
  setObjectName("pnlDrawsStat");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  // The method and the sample length.
  auto* top = new QHBoxLayout;
  // The picker drives compute through this callback, passing its force flag on unchanged.
  picker_ = new MethodPicker(window, MainTab::Statistics,
                             {"cbDrawsStatType", "edDrawsStatLen", Str::DrawsStatTypeHint, Str::DrawsStatLenHint,
                              layout::DrawsStatLen},
                             [this](bool force) { compute(force); }, this);
  picker_->addTo(top);
  layout->addLayout(top);

  // The buttons run the commands of the same names.
  ActionRegistry& actions = window.actions();
  auto* buttons = new QHBoxLayout;
  // Only the favourites button gets a caption of its own; the other buttons pass none.
  buttons->addWidget(actionButton(actions.action("FiltersManager"), qs(str(Str::DrawsStatFavoritesButton)), this));
  buttons->addWidget(actionButton(actions.action("StatFilter_Include"), {}, this));
  buttons->addWidget(actionButton(actions.action("StatFilter_Exclude"), {}, this));
  buttons->addWidget(actionButton(actions.action("FiltersInfo"), {}, this));
  buttons->addWidget(actionButton(actions.action("DrawsStatCalc"), {}, this));
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The table over the chart.
  model_ = new StatsTableModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(kListName);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionsClickable(true);
  // Sorting is done by the model: header clicks go to sortByColumn, and the header only shows the
  // indicator.
  header->setSortIndicatorShown(true);
  header->setHighlightSections(false);
  std::vector<int> designed;
  for (int c = 0; c < kStatColumns; ++c) designed.push_back(defaultWidth(c));
  // ColumnFit receives the designed widths: 120 for the value column and 80 for each other column.
  columnFit_ = new ColumnFit(table_, std::move(designed));
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) { sortByColumn(column); });

  chart_ = makeChart();
  chartView_ = new QChartView(chart_, this);
  chartView_->setObjectName("crtDrawsStat");
  chartView_->setRenderHint(QPainter::Antialiasing);
  // Never so low that the plot between the legend and the x labels has no room for y labels.
  chartView_->setMinimumHeight(kChartLines * fontMetrics().height());

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("spDrawsStat");
  splitter_->addWidget(table_);
  splitter_->addWidget(chartView_);
  // With these stretch factors, window resizes go to the table while the chart keeps its height.
  // Non-collapsible children keep either pane from being dragged shut.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_, 1);
  // Only a drag of the handle updates chartHeight_, so saveLayout stores the last dragged or
  // restored height, not one produced by resizing the window.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { chartHeight_ = splitter_->sizes().value(1); });
  // The model's initial sort (kColCount, ascending) is shown before any layout is restored.
  showSortIndicator();
}

QComboBox* StatsTab::methodList() const { return picker_->methodList(); }
QSpinBox* StatsTab::lengthField() const { return picker_->lengthField(); }
int StatsTab::selectedEntry() const { return picker_->selectedEntry(); }

// Needs both an archive with draws and a selected method. Whether the result would differ from the
// last computation is not considered here.
bool StatsTab::canCompute() const { return !window_.workspace().archive.empty() && selectedEntry() >= 0; }

void StatsTab::fillMethodList() {
  // Another method at that position: the table must not go on showing the old one's rows.
  if (picker_->fill() && model_->entry() >= 0) picker_->computeNow();
}

void StatsTab::refresh(bool force) { picker_->refresh(force); }

void StatsTab::compute(bool force) {
  Workspace& w = window_.workspace();
  const int entry = selectedEntry();
  // needsCompute decides first, so an unforced call with unchanged parameters leaves the old table
  // and chart in place. Once it passes, both are cleared, even if no table can be built below.
  if (!picker_->needsCompute(force)) return;
  if (methodList()->count() == 0) return;
  model_->clear();
  clearChart(chart_);
  // With no method or an empty archive, the tab stays empty rather than showing a stale table.
  if (entry < 0 || w.archive.empty()) return;

  AppController& c = window_.controller();
  Host& host = window_.host();
  BusyScope busy(host, str(Str::MsgAnalysingDraws));
  // Updates stay off while the model resets. They are turned back on in both paths: the catch
  // restores them before rethrowing, so an error does not leave the table frozen.
  table_->setUpdatesEnabled(false);
  try {
    // The prefetch flag goes to openPrefetchFile; when it yields nothing, computeDrawStats gets a
    // null pointer instead.
    const auto prefetch = openPrefetchFile(host, w.registry, static_cast<std::size_t>(entry), c.paths(),
                                           c.layout().flag(layout::PrefetchsEnabled));
    DrawStatsTable table = computeDrawStats({w.registry, w.archive.draws(), w.archive.offset(), picker_->length(), entry,
                                             w.sortedDraws(),
                                             c.layout().flag(layout::ShowTotalLine), prefetch ? &*prefetch : nullptr});
    // The model sorts the new rows by its current sort column before showing them. The chart is
    // then drawn from the chart data of the table now held by the model.
    model_->setTable(std::move(table), entry);
    fillChart(chart_, model_->table().chart);
  } catch (...) {
    table_->setUpdatesEnabled(true);
    throw;
  }
  table_->setUpdatesEnabled(true);
}

std::vector<int> StatsTab::selectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& i : table_->selectionModel()->selectedRows()) rows.push_back(i.row());
  // selectedRows() comes in selection order; sorting hands filterCombinations the rows top to
  // bottom, e.g. selecting row 4 and then row 1 yields 1, 4.
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool StatsTab::hasSelectedRows() const { return table_->selectionModel()->hasSelection() && model_->rowCount() > 0; }

void StatsTab::filterCombinations(bool keep) {
  Workspace& w = window_.workspace();
  const int entry = model_->entry();
  // Uses the entry the rows were computed for, not the method list's current one, so the filter
  // matches the rows shown even if the list has changed since.
  if (entry < 0) throw Error(strf(Str::NoMethodSelected, ss(methodList()->objectName())));
  std::vector<TStatDrawItem> records;
  std::vector<std::string> texts;
  for (int r : selectedRows()) {
    const DrawStatsRow* row = model_->row(r);
    records.push_back(row->item);
    // Each selected row adds its record and its value text at the same index of the two vectors.
    texts.push_back(row->cells[kColValue]);
  }
  // The title the method list shows for the method the rows belong to.
  const std::string title = w.registry.displayTitle(static_cast<std::size_t>(entry), true);
  // keep chooses between keeping the combinations that match the selected values and deleting
  // them.
  filterBySelectedValues(window_.host(), w.combs, w.filterLog, w.registry, static_cast<std::size_t>(entry), records,
                         texts, title, keep, w.newestInUse(), w.sortedDraws());
}

void StatsTab::togglePrefetchs() {
  AppController& c = window_.controller();
  // The flag is flipped and stored first, so the forced compute below reads the new value.
  const bool enabled = !c.layout().flag(layout::PrefetchsEnabled);
  c.layout().setFlag(layout::PrefetchsEnabled, enabled);
  createMissingPrefetchFiles(window_.host(), window_.workspace().registry, c.paths(), false, 0, enabled);
  // Norm columns show only while the option is on. compute(true) rebuilds the table even though
  // the method and length are unchanged.
  showNormColumns(enabled);
  compute(true);
}

void StatsTab::toggleTotalLine() {
  const LayoutFile& layout = window_.controller().layout();
  layout.setFlag(layout::ShowTotalLine, !layout.flag(layout::ShowTotalLine));
  BusyScope busy(window_.host(), str(Str::MsgCreatingCharts));
  clearChart(chart_);
  // The chart is cleared inside the busy scope, then the forced compute redraws it with the total
  // line switched.
  compute(true);
}

void StatsTab::exportTable() {
  SpreadsheetTable sheet;
  sheet.caption = str(Str::TabStatistics);
  std::vector<int> columns;  // the columns as shown: hidden ones stay out
  for (int c = 0; c < kStatColumns; ++c)
    if (!table_->isColumnHidden(c)) columns.push_back(c);
  for (int c : columns) sheet.titles.push_back(statColumnCaption(c));
  for (const DrawStatsRow& row : model_->table().rows) {
    std::vector<std::string> cells;
    // Rows are exported from the model's table in its current sorted order, with the cells of the
    // visible columns only.
    for (int c : columns) cells.push_back(row.cells[static_cast<std::size_t>(c)]);
    sheet.rows.push_back(std::move(cells));
  }
  exportToSpreadsheet(window_.host(), sheet);
}

void StatsTab::showNormColumns(bool shown) {
  for (int c : kNormColumns) {
    table_->setColumnHidden(c, !shown);
    // A norm column that was saved hidden comes back with width 0; when it is shown again it gets
    // a fitted width instead of appearing collapsed.
    if (shown && table_->columnWidth(c) <= 0) table_->setColumnWidth(c, columnFit_->fittedWidth(c));
  }
}

void StatsTab::sortByColumn(int column) {
  // Clicking the current sort column again flips the direction (1 - 0 = 1, 1 - 1 = 0); a different
  // column starts ascending. E.g. column 3 ascending, clicked again, becomes descending; then a
  // click on column 5 sorts it ascending.
  const int direction = column == model_->sortColumn() ? 1 - model_->sortDirection() : 0;
  model_->setSort(column, direction);
  showSortIndicator();
}

void StatsTab::showSortIndicator() {
  // Direction 1 maps to Qt's descending indicator and any other value to ascending.
  table_->horizontalHeader()->setSortIndicator(model_->sortColumn(),
                                               model_->sortDirection() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void StatsTab::restoreLayout(const LayoutFile& layout) {
  const char* section = layout::kMainSection;
  picker_->restoreLength(layout);
  // A negative stored height is clamped to 0. The table gets the rest of the tab's height, at
  // least 1, e.g. a 500-pixel tab with a stored 131 gives sizes 369 and 131.
  chartHeight_ = std::max(0, layout.get(layout::DrawsStatHeight));
  splitter_->setSizes({std::max(1, height() - chartHeight_), chartHeight_});

  const auto widths = layout.loadColumnWidths(section, kListName, kStatColumns);
  // A missing width counts as 1, so the column is shown; 0 or less hides it, matching the 0 that
  // saveLayout writes for hidden columns.
  for (int c = 0; c < kStatColumns; ++c) table_->setColumnHidden(c, widths[static_cast<std::size_t>(c)].value_or(1) <= 0);
  columnFit_->restore(widths);
  // The norm columns show exactly while the comparison with all combinations is on.
  showNormColumns(layout.flag(layout::PrefetchsEnabled));

  if (const auto sort = layout.loadSort(section, kListName)) {
    // If setSort throws for a stored column out of range, the error is reported and the model
    // keeps its previous sort column and direction. The indicator is refreshed either way.
    try {
      model_->setSort(sort->column, sort->direction);
    } catch (const std::exception& e) {
      window_.host().error(strf(Str::LayoutReadError, e.what()));
    }
  }
  showSortIndicator();
}

void StatsTab::saveLayout(const LayoutFile& layout) const {
  picker_->saveLength(layout);
  layout.set(layout::DrawsStatHeight, chartHeight_);
  std::vector<int> widths;
  // Hidden columns are saved as width 0, which restoreLayout reads back as hidden.
  for (int c = 0; c < kStatColumns; ++c) widths.push_back(table_->isColumnHidden(c) ? 0 : table_->columnWidth(c));
  layout.saveColumns(layout::kMainSection, kListName, widths, ColumnSort{model_->sortColumn(), model_->sortDirection()});
}

}  // namespace tombaro::ui
