// The statistics tab, driven offscreen on the real archive: choosing a method computes its table
// and chart, Enter in the length field recomputes, header clicks sort, the sort is kept in the
// layout file, and keep/delete with the selected rows cut the combination list.

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include "archive/archive_file.h"
#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "main/main_window.h"
#include "model/game.h"
#include "stats/stats_tab.h"
#include "stats/stats_table_model.h"
#include "support/change_counter.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;

namespace {

StatsTab* statsTab(MainWindow& window) { return window.findChild<StatsTab*>(); }

void chooseMethod(MainWindow& window, const std::string& code) {
  QComboBox* list = window.findChild<QComboBox*>("cbDrawsStatType");
  const int index = list->findData(window.workspace().registry.indexOfCode(code), Qt::UserRole);
  QVERIFY(index >= 0);
  list->setCurrentIndex(index);
}

int rowOfValue(const StatsTableModel& model, const std::string& value) {
  for (int r = 0; r < model.rowCount(); ++r)
    if (model.row(r)->cells[kColValue] == value) return r;
  return -1;
}

void clickHeader(QTableView* table, int column) {
  QHeaderView* header = table->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

std::vector<std::string> column(const StatsTableModel& model, int c) {
  std::vector<std::string> r;
  for (int i = 0; i < model.rowCount(); ++i) r.push_back(model.row(i)->cells[static_cast<std::size_t>(c)]);
  return r;
}
}  // namespace

class StatsTest : public QObject {
  Q_OBJECT

 private slots:
  void methodTableSortAndChart();
  void keepAndDeleteWithTheSelectedRows();
};

void StatsTest::methodTableSortAndChart() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  ScriptedHost dialogs;
  {
    auto window = openWindow(dir, dialogs);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
    StatsTab* tab = statsTab(*window);
    QVERIFY(tab);
    // The start-up refresh computed the first method over the default 1000 draws.
    QVERIFY(tab->model()->rowCount() > 0);
    QVERIFY(tab->table()->isColumnHidden(kColNorm));  // norms are off by default
    QVERIFY(tab->table()->isColumnHidden(kColDeviationPct));
    // The designed height, unless the plot would have no room at that height.
    QCOMPARE(tab->chartView()->height(), std::max(layout::DrawsStatHeight.defaultValue, tab->chartView()->minimumHeight()));

    chooseMethod(*window, "EVEN");
    StatsTableModel& model = *tab->model();
    QCOMPARE(model.rowCount(), 7);
    long long total = 0;
    for (const auto& count : column(model, kColCount)) total += std::stoll(count);
    QCOMPARE(total, 1000LL);  // one value per draw

    // Enter in the length field recomputes over the new stretch.
    tab->lengthField()->setValue(100);
    QTest::keyClick(tab->lengthField(), Qt::Key_Return);
    total = 0;
    for (const auto& count : column(model, kColCount)) total += std::stoll(count);
    QCOMPARE(total, 100LL);

    // The chart: one point per value, sorted by key, labelled by the value texts.
    QCOMPARE(tab->chart()->series().size(), 1);
    auto* actual = qobject_cast<QLineSeries*>(tab->chart()->series()[0]);
    QVERIFY(actual);
    QCOMPARE(actual->name(), QString("Фактические данные"));
    QCOMPARE(actual->count(), 7);
    QCOMPARE(actual->pen().color(), QColor(0, 128, 0));

    // Header clicks: ascending by the value text, then the same column descending.
    clickHeader(tab->table(), kColValue);
    QCOMPARE(column(model, kColValue).front(), std::string("0:6"));
    clickHeader(tab->table(), kColValue);
    QCOMPARE(column(model, kColValue).front(), std::string("6:0"));
    QCOMPARE(model.sortDirection(), 1);
    // Counts sort as numbers.
    clickHeader(tab->table(), kColCount);
    const auto counts = column(model, kColCount);
    for (std::size_t i = 1; i < counts.size(); ++i) QVERIFY(std::stoi(counts[i - 1]) <= std::stoi(counts[i]));
    clickHeader(tab->table(), kColDepth);
    clickHeader(tab->table(), kColDepth);

    // A refill of the method lists keeps the chosen position and the table.
    QComboBox* list = tab->methodList();
    const int position = list->currentIndex();
    window->workspace().changes.raise(RegistryChanged{});
    QCOMPARE(list->currentIndex(), position);
    QCOMPARE(list->count(), static_cast<int>(window->workspace().registry.methodList(false).size()));
    QCOMPARE(model.rowCount(), 7);
    QVERIFY(dialogs.boxes.empty());
  }
  // The last sort and the sample length are kept for the next start.
  const LayoutFile layout(DataPaths(dir.path(), dir.path()).layout());
  const auto sort = layout.loadSort(layout::kMainSection, "lvDrawsStat");
  QVERIFY(sort);
  QCOMPARE(sort->column, static_cast<int>(kColDepth));
  QCOMPARE(sort->direction, 1);
  QCOMPARE(layout.get(layout::DrawsStatLen), 100);
  QCOMPARE(*layout.loadColumnWidths(layout::kMainSection, "lvDrawsStat", kStatColumns)[kColNorm], 0);

  auto again = openWindow(dir, dialogs);
  QCOMPARE(statsTab(*again)->model()->sortColumn(), static_cast<int>(kColDepth));
  QCOMPARE(statsTab(*again)->lengthField()->value(), 100);
}

void StatsTest::keepAndDeleteWithTheSelectedRows() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
  StatsTab* tab = statsTab(*window);
  chooseMethod(*window, "EVEN");
  const CombList& list = window->workspace().combs.list;
  QCOMPARE(list.count(), std::size_t(kTotalCombinations));
  QAction* include = window->actions().action("StatFilter_Include");
  QAction* exclude = window->actions().action("StatFilter_Exclude");
  window->actions().updateAll();
  QVERIFY(!include->isEnabled());  // no row selected yet

  test::ChangeCounter<CombinationsChanged> combinationsChanged(window->workspace().changes);
  auto select = [&](const std::string& value) {
    const int row = rowOfValue(*tab->model(), value);
    QVERIFY(row >= 0);
    tab->table()->selectionModel()->select(tab->model()->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->actions().updateAll();
  };

  // Deleting the six-even value drops the C(24, 6) all-even combinations.
  select("6:0");
  QVERIFY(exclude->isEnabled());
  exclude->trigger();
  QCOMPARE(list.count(), std::size_t(kTotalCombinations - 134596));
  // Keeping the no-even value leaves the C(25, 6) all-odd combinations.
  select("0:6");
  include->trigger();
  QCOMPARE(list.count(), std::size_t(177100));
  QCOMPARE(combinationsChanged.count(), 2);

  const auto& log = window->workspace().filterLog.rows();
  QCOMPARE(log.size(), std::size_t(2));
  QCOMPARE(log[1].title, ss(tab->methodList()->currentText()));
  QCOMPARE(log[1].values, std::string("0:6"));
  QCOMPARE(log[1].count, std::size_t(177100));
  QVERIFY(dialogs.boxes.empty());
}

QTEST_MAIN(StatsTest)
#include "stats_test.moc"
