// The card, layout and week tabs, the repeats window and the sum distribution, driven offscreen on
// the real archive.

#include <QAction>
#include <QBrush>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QtCharts/QChart>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>

#include "base/files.h"
#include "graphs/chart_axes.h"
#include "graphs/graph_window.h"
#include "main/main_window.h"
#include "support/zip_members.h"
#include "support/screenshot.h"
#include "ui/window_driver.h"
#include "views/card_tab.h"
#include "views/layout_tab.h"
#include "views/repeats_dialog.h"
#include "views/week_tab.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::shoot;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;

namespace {
QColor background(QTableView* view, int row, int column) {
  return view->model()->data(view->model()->index(row, column), Qt::BackgroundRole).value<QBrush>().color();
}
QString text(QTableView* view, int row, int column) {
  return view->model()->data(view->model()->index(row, column)).toString();
}
// Selects grid rows and columns (grid coordinates: from 1) of a number grid.
void select(QTableView* view, int top, int left, int bottom, int right) {
  view->clearSelection();
  view->selectionModel()->select(
      QItemSelection(view->model()->index(top - 1, left - 1), view->model()->index(bottom - 1, right - 1)),
      QItemSelectionModel::Select);
}
// The main window at 1366 x 768 on a folder holding the real archive, after its start-up step.
struct SampleWindow {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;
  SampleWindow() {
    test::prepareSampleFolder(dir);
    window = openWindow(dir, dialogs, {}, QSize(1366, 768));
    window->resize(1366, 768);
    QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
  }
};

// The fitted axes of a chart: the x labels shown, and how many y ticks.
FittedAxes* axesOf(QChart* chart) { return chart->findChild<FittedAxes*>(QString(), Qt::FindDirectChildrenOnly); }
QString xLabels(QChart* chart) {
  QStringList r;
  for (const AxisLabel& l : axesOf(chart)->shownLabels()) r << l.text;
  return r.join(' ');
}
int yTicks(QChart* chart) {
  const QValueAxis* y = axesOf(chart)->yAxis();
  return static_cast<int>(std::lround((y->max() - y->min()) / y->tickInterval())) + 1;
}
}  // namespace

class ViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void cardColoursAndFilter();
  void layoutBracketsCheckerboardAndCompareLists();
  void weekChartModeRedrawsOnlyTheChart();
  void repeatsWindowComputesAndKeepsItsFields();
  void sumDistributionFillsTheChartWindow();
  void weekChartAxesFitFromTheFirstPaint();
  void cardAndLayoutExportWorkbooks();
};

void ViewsTest::cardColoursAndFilter() {
  SampleWindow sample;
  auto& window = sample.window;
  ScriptedHost& dialogs = sample.dialogs;
  CardTab* tab = window->findChild<CardTab*>();
  QVERIFY(tab);
  window->activateTab(MainTab::Card);
  QTableView* grid = tab->grid();
  QCOMPARE(grid->model()->rowCount(), 3622);
  QCOMPARE(grid->model()->columnCount(), 50);
  QCOMPARE(grid->model()->headerData(49, Qt::Horizontal).toString(), QString("E"));
  QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QString("3622"));
  // Draws 3622 and 3621 both hold 42 without 41 or 43: a lime repeat in the newest row; 14 of
  // draw 3622 has no repeat nor neighbour: its channel colour.
  QCOMPARE(text(grid, 0, 41), QString("42"));
  QCOMPARE(background(grid, 0, 41), QColor(0, 255, 0));
  QCOMPARE(background(grid, 0, 13), QColor(0xFF, 0xFF, 0xAA));  // channel 2 of 7
  // Without sequences: the channel colour; without channels either: no colour of its own.
  window->actions().action("ViewColorCardSequences")->trigger();
  QCOMPARE(background(grid, 0, 41), QColor(0xFF, 0xD5, 0xAA));  // channel 6
  window->actions().action("ViewColorCard")->trigger();
  QVERIFY(!grid->model()->data(grid->model()->index(0, 41), Qt::BackgroundRole).isValid());
  QVERIFY(!window->controller().layout().flag(layout::ColorCard));
  window->actions().action("ViewColorCardSequences")->trigger();
  window->actions().action("ViewColorCard")->trigger();
  shoot(window.get(), "card");

  // Keep the combinations holding a number of the newest draw's row.
  QAction* keep = window->actions().action("CardFilter_Include");
  QVERIFY(grid->actions().contains(keep));
  select(grid, 1, 1, 1, 49);
  window->actions().updateAll();
  QVERIFY(keep->isEnabled());
  keep->trigger();
  const Workspace& w = window->workspace();
  QCOMPARE(w.filterLog.rows().size(), std::size_t{1});
  QCOMPARE(w.filterLog.rows()[0].title, std::string("Карта"));
  QVERIFY(w.combs.list.count() < kTotalCombinations);
  // Only empty cells: the message, nothing changes.
  select(grid, 1, 1, 1, 5);
  keep->trigger();
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(dialogs.boxes[0].text, std::string("В выделенном диапазоне нет значений для фильтра!"));
  QCOMPARE(w.filterLog.rows().size(), std::size_t{1});
  // The extra number's column is no number of the filter.
  select(grid, 1, 45, 1, 50);
  window->actions().updateAll();
  QVERIFY(!keep->isEnabled());
}

void ViewsTest::layoutBracketsCheckerboardAndCompareLists() {
  SampleWindow sample;
  auto& window = sample.window;
  ScriptedHost& dialogs = sample.dialogs;
  LayoutTab* tab = window->findChild<LayoutTab*>();
  QVERIFY(tab);
  window->activateTab(MainTab::Layout);
  QCOMPARE(tab->gridBuilds(), 1);
  QTableView* grid = tab->grid();
  QVERIFY(grid->model()->columnCount() > 1);
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    for (int c = 0; c < grid->model()->columnCount(); ++c) QVERIFY(!text(grid, r, c).contains('['));
  QCOMPARE(tab->compareView(0)->headerItem()->text(1), QString("3573 - 3622"));
  QVERIFY(tab->compareView(4)->topLevelItemCount() > 0);

  // One draw back: the newest draw's numbers are bracketed, their cells lime.
  window->workspace().archive.setOffset(1);
  QCOMPARE(tab->gridBuilds(), 2);
  int bracketed = 0;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (text(grid, r, c).contains('[')) {
        ++bracketed;
        QCOMPARE(background(grid, r, c), QColor(0, 255, 0));
      }
  QVERIFY(bracketed > 0);
  QCOMPARE(tab->compareView(0)->headerItem()->text(1), QString("3572 - 3621"));
  shoot(window.get(), "layout");

  // Without the gradient: the checkerboard of 5 x 5 blocks.
  window->actions().action("ViewShemaGradient")->trigger();
  QVERIFY(!window->controller().layout().flag(layout::LayoutGradient));
  for (int r = 0; r < std::min(grid->model()->rowCount(), 6); ++r)
    for (int c = 0; c < std::min(grid->model()->columnCount(), 6); ++c) {
      if (text(grid, r, c).contains('[')) continue;
      const bool rowInBand = r < 5, columnInBand = c < 5;
      QCOMPARE(background(grid, r, c), rowInBand != columnInBand ? QColor(255, 234, 234) : QColor(234, 255, 234));
    }
  // Enter in the length field rebuilds with the new length; unchanged, nothing is built.
  tab->lengthField()->setValue(1);
  QTest::keyClick(tab->lengthField(), Qt::Key_Return);
  QCOMPARE(tab->gridBuilds(), 3);
  QCOMPARE(grid->model()->rowCount(), 1);
  QCOMPARE(grid->model()->columnCount(), 1);
  QTest::keyClick(tab->lengthField(), Qt::Key_Return);
  QCOMPARE(tab->gridBuilds(), 3);
  // The cell's numbers filter the list, logged under the tab's caption.
  select(grid, 1, 1, 1, 1);
  window->actions().updateAll();
  window->actions().action("LayoutFilter_Exclude")->trigger();
  QCOMPARE(window->workspace().filterLog.rows().back().title, std::string("Схема"));
  QVERIFY(dialogs.boxes.empty());
}

void ViewsTest::weekChartModeRedrawsOnlyTheChart() {
  SampleWindow sample;
  auto& window = sample.window;
  ScriptedHost& dialogs = sample.dialogs;
  WeekTab* tab = window->findChild<WeekTab*>();
  QVERIFY(tab);
  window->activateTab(MainTab::Week);
  QCOMPARE(tab->builds(), 1);
  QTableView* grid = tab->grid();
  QCOMPARE(grid->model()->rowCount(), 7);
  QCOMPARE(grid->model()->columnCount(), 49);
  // The largest count is pure red.
  const WeekTable& table = tab->table();
  for (int d = 1; d <= 7; ++d)
    for (int n = 1; n <= 49; ++n)
      if (table.count(d, n) == table.largest()) QCOMPARE(background(grid, d - 1, n - 1), QColor(255, 0, 0));

  grid->setCurrentIndex(grid->model()->index(2, 16));  // Wednesday, 17
  const int drawings = tab->chartDrawings();
  QAction* mode = window->actions().action("ViewWeekChartMode");
  mode->trigger();
  QCOMPARE(tab->builds(), 1);
  QCOMPARE(tab->chartDrawings(), drawings + 1);
  QCOMPARE(window->controller().layout().get(layout::WeekChartMode), 1);
  // By days: seven points, the column's counts.
  window->actions().action("ViewWeekChartType")->trigger();
  auto* line = qobject_cast<QLineSeries*>(tab->chart()->series().value(0));
  QVERIFY(line);
  QCOMPARE(line->count(), 7);
  QCOMPARE(line->at(2).y(), double(table.count(3, 17)));
  QCOMPARE(tab->builds(), 1);
  shoot(window.get(), "week");

  // Columns 5..7 removed: 9,366,819 combinations left.
  select(grid, 2, 5, 4, 7);
  window->actions().updateAll();
  window->actions().action("WeekFilter_Exclude")->trigger();
  QCOMPARE(window->workspace().combs.list.count(), std::size_t{9'366'819});
  QCOMPARE(window->workspace().filterLog.rows().back().values, std::string("5; 6; 7"));
  QCOMPARE(window->workspace().filterLog.rows().back().title, std::string("Неделя"));
  QVERIFY(dialogs.boxes.empty());
}

void ViewsTest::repeatsWindowComputesAndKeepsItsFields() {
  SampleWindow sample;
  auto& window = sample.window;
  ScriptedHost& dialogs = sample.dialogs;
  test::whenDialogOpens<RepeatsDialog>([&](RepeatsDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Количество повторов в зависимости от тиража"));
    QCOMPARE(d->lengthField()->value(), 100);
    QCOMPARE(d->deepField()->value(), 100);
    QVERIFY(d->list()->model()->rowCount() > 0);  // computed on opening
    QCOMPARE(d->list()->model()->headerData(3, Qt::Horizontal).toString(), QString("Список тиражей"));
    QCOMPARE(d->chart()->series().size(), d->analysis().largestMatch);
    QCOMPARE(d->chart()->series().value(0)->name(), QString("Совпадений: 1"));
    shoot(d, "repeats");
    // Depth 1 on Enter: at most one row per draw.
    d->deepField()->setValue(1);
    QTest::keyClick(d->deepField(), Qt::Key_Return);
    QVERIFY(d->list()->model()->rowCount() <= 100);
    d->lengthField()->setValue(30);
    d->computeButton()->click();
    QCOMPARE(d->list()->model()->data(d->list()->model()->index(0, 0)).toInt(), 3622);
    d->accept();
  });
  window->actions().action("AnalyzeRepeats")->trigger();
  const LayoutFile& layout = window->controller().layout();
  QCOMPARE(layout.readInt("TFormRepeats", "DrawsLength", 0), 30);
  QCOMPARE(layout.readInt("TFormRepeats", "DrawsDeep", 0), 1);
  QVERIFY(layout.readInt("TFormRepeats", "GraphHeight", 0) > 0);
  // Opened again, the window has them back.
  test::whenDialogOpens<RepeatsDialog>([&](RepeatsDialog* d) {
    QCOMPARE(d->lengthField()->value(), 30);
    QCOMPARE(d->deepField()->value(), 1);
    d->reject();
  });
  window->actions().action("AnalyzeRepeats")->trigger();
  QVERIFY(dialogs.boxes.empty());
}

void ViewsTest::sumDistributionFillsTheChartWindow() {
  SampleWindow sample;
  auto& window = sample.window;
  ScriptedHost& dialogs = sample.dialogs;
  window->actions().action("TotalSumCombs")->trigger();
  GraphWindow* graph = window->findChild<GraphWindow*>();
  QVERIFY(graph);
  QCOMPARE(graph->windowTitle(), QString("Распределение сумм тиражей и всех возможных комбинаций"));
  const auto& series = graph->data().series();
  QCOMPARE(series.size(), std::size_t{5});
  QCOMPARE(series[0].title, std::string("Фактическое распределение сумм (по тиражам)"));
  QCOMPARE(series[1].title, std::string("Теоретическое распределение сумм (по комбинациям)"));
  QCOMPARE(series[2].title, std::string("Диапазон 1 (от 1/3 и выше по оси Y) - суммы 100-200"));
  QCOMPARE(series[3].title, std::string("Диапазон 2 (от 1/2 и выше по оси Y) - суммы 110-190"));
  QCOMPARE(series[4].title, std::string("Диапазон 3 (от 2/3 и выше по оси Y) - суммы 120-180"));
  QCOMPARE(series[1].points.size(), std::size_t{259});
  QCOMPARE(graph->series(0)->pen().color(), QColor(255, 0, 0));
  QCOMPARE(graph->series(1)->pen().color(), QColor(128, 0, 0));
  QVERIFY(graph->series(0)->pointsVisible());
  QVERIFY(!graph->series(1)->pointsVisible());
  QVERIFY(graph->isModal());
  // Round sums along the x axis, round counts up the y axis, fitted when first laid out.
  graph->grab();
  const QStringList sums = xLabels(graph->chart()).split(' ');
  QVERIFY2(sums.size() >= 5 && sums.contains("100") && sums.contains("200"), qPrintable(sums.join(' ')));
  QVERIFY(yTicks(graph->chart()) > 4);
  shoot(graph, "sums");
  graph->close();
  QVERIFY(dialogs.boxes.empty());
}

// The week chart's axes at 1366 x 768: every day named (in the interface's language, whatever
// the system's locale), round count ticks; fitted already when a grab first lays the chart out,
// and again when the window is resized.
void ViewsTest::weekChartAxesFitFromTheFirstPaint() {
  SampleWindow sample;
  auto& window = sample.window;
  WeekTab* tab = window->findChild<WeekTab*>();
  window->activateTab(MainTab::Week);
  QTableView* grid = tab->grid();
  QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QString("Пн"));
  QCOMPARE(grid->model()->headerData(6, Qt::Vertical).toString(), QString("Вс"));
  grid->setCurrentIndex(grid->model()->index(2, 16));  // Wednesday, 17
  QChart* chart = tab->chart();

  // Bars by days, grabbed before the window was ever shown or the event loop ran.
  window->actions().action("ViewWeekChartMode")->trigger();
  QVERIFY(axesOf(chart));
  window->grab();
  QCOMPARE(xLabels(chart), QString("Пн Вт Ср Чт Пт Сб Вс"));
  QVERIFY(yTicks(chart) > 4);
  QCOMPARE(axesOf(chart)->yAxis()->tickInterval(), std::round(axesOf(chart)->yAxis()->tickInterval()));

  // Bars by numbers: many numbers, none cut short.
  window->actions().action("ViewWeekChartMode")->trigger();
  window->grab();
  const int numbers = static_cast<int>(axesOf(chart)->shownLabels().size());
  QVERIFY2(numbers >= 12, qPrintable(xLabels(chart)));
  for (const AxisLabel& l : axesOf(chart)->shownLabels()) QCOMPARE(l.text, QString::number(l.x + 1));

  // Made smaller, the chart is refitted as the grab lays it out again: fewer numbers.
  window->resize(800, 600);
  window->grab();
  const int fewer = static_cast<int>(axesOf(chart)->shownLabels().size());
  QVERIFY2(fewer < numbers && fewer >= 4, qPrintable(xLabels(chart)));
  QVERIFY(yTicks(chart) > 2);
  // Shown and made larger again: as many as before, once the layout has settled.
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  window->resize(1366, 768);
  QTRY_COMPARE(static_cast<int>(axesOf(chart)->shownLabels().size()), numbers);

  // A line by days: the first and last day keep half a step of room, so neither is cut.
  window->actions().action("ViewWeekChartType")->trigger();
  window->actions().action("ViewWeekChartMode")->trigger();
  QTRY_COMPARE(xLabels(chart), QString("Пн Вт Ср Чт Пт Сб Вс"));
  QCOMPARE(axesOf(chart)->xAxis()->min(), 0.5);
  QCOMPARE(axesOf(chart)->xAxis()->max(), 7.5);
}

// "Экспорт карты тиражей в Microsoft Excel" and "Экспорт схемы в Microsoft Excel": without a
// spreadsheet program the user saves a copy, a workbook with the tab's sheet.
void ViewsTest::cardAndLayoutExportWorkbooks() {
  SampleWindow sample;
  auto& window = sample.window;
  ScriptedHost& dialogs = sample.dialogs;
  struct Case {
    MainTab tab;
    const char* action;
    const char* file;
    const char* sheet;
  };
  for (const Case& c : {Case{MainTab::Card, "CardXlsExport", "card.xlsx", "Карта"},
                        Case{MainTab::Layout, "LayoutXlsExport", "layout.xlsx", "Схема"}}) {
    window->activateTab(c.tab);
    dialogs.answers.push_back(true);
    dialogs.files.push_back((sample.dir / c.file).string());
    window->actions().updateAll();
    QAction* exportAction = window->actions().action(c.action);
    QVERIFY(exportAction->isEnabled());
    exportAction->trigger();
    QVERIFY2(dialogs.boxes.empty(), dialogs.boxes.empty() ? "" : dialogs.boxes[0].text.c_str());
    // The temporary workbook the question named goes; the copy stays.
    const std::string& question = dialogs.questions.back().text;
    const std::size_t from = question.find('\r') + 1;
    std::filesystem::remove(question.substr(from, question.find('\r', from) - from));

    const auto bytes = readFileBytes(sample.dir / c.file);
    QVERIFY(bytes);
    QVERIFY(bytes->starts_with("PK"));
    const auto parts = test::unzip(*bytes);
    QVERIFY(parts.count("xl/workbook.xml"));
    QVERIFY(parts.at("xl/workbook.xml").find(std::string("name=\"") + c.sheet + "\"") != std::string::npos);
    QVERIFY(parts.count("xl/worksheets/sheet1.xml"));
  }
  // The card's first data row is the newest draw.
  const auto card = test::unzip(*readFileBytes(sample.dir / "card.xlsx"));
  QVERIFY(card.at("xl/worksheets/sheet1.xml").find("<v>3622</v>") != std::string::npos);
  QCOMPARE(dialogs.questions.size(), std::size_t{2});
}

QTEST_MAIN(ViewsTest)
#include "views_test.moc"
