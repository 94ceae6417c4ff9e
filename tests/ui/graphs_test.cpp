// The graphs tab and the general chart window, driven offscreen on the real archive.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include "archive/archive_file.h"
#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "graphs/graph_window.h"
#include "graphs/graphs_tab.h"
#include "main/main_window.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;

namespace {

QLineSeries* seriesAt(QChart* chart, int i) { return qobject_cast<QLineSeries*>(chart->series().value(i)); }
}  // namespace

class GraphsTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsAGraphMethodOnTheRealArchive();
  void graphsTabIsShownAndHiddenFromTheViewMenu();
  void graphWindowFillsSeriesPointByPoint();
};

void GraphsTest::drawsAGraphMethodOnTheRealArchive() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
  GraphsTab* tab = window->findChild<GraphsTab*>();
  QVERIFY(tab);
  QCOMPARE(tab->drawings(), 0);  // the tab is not shown yet
  // Showing the tab refreshes it.
  window->activateTab(MainTab::Graphs);
  QCOMPARE(tab->drawings(), 1);

  const TStatList& registry = window->workspace().registry;
  QComboBox* list = tab->methodList();
  for (int i = 0; i < list->count(); ++i)
    QVERIFY(registry.entry(static_cast<std::size_t>(list->itemData(i).toInt())).StatClass->graph());
  const int sums = list->findData(registry.indexOfCode("SUMS"));
  QVERIFY(sums >= 0);
  list->setCurrentIndex(sums);
  QCOMPARE(tab->drawings(), 2);

  // Three series of equal length, the default 100 draws, x the draw numbers oldest first.
  QChart* chart = tab->chart();
  QCOMPARE(chart->series().size(), 3);
  QLineSeries* main = seriesAt(chart, 0);
  QLineSeries* average = seriesAt(chart, 1);
  QLineSeries* mode = seriesAt(chart, 2);
  QCOMPARE(main->count(), 100);
  QCOMPARE(average->count(), 100);
  QCOMPARE(mode->count(), 100);
  QCOMPARE(main->name(), list->currentText());
  QCOMPARE(average->name(), QString("Среднее значение"));
  QCOMPARE(mode->name(), QString("Наиболее часто встречающееся значение"));
  const DrawArchive& archive = window->workspace().archive;
  const TDrawData& newest = archive[archive.size() - 1];
  QCOMPARE(main->at(99).x(), double(newest.Number));
  int sum = 0;
  for (int k = 0; k < 6; ++k) sum += newest.Values[k];
  QCOMPARE(main->at(99).y(), double(sum));
  double total = 0;
  for (int i = 0; i < 100; ++i) total += main->at(i).y();
  QCOMPARE(average->at(0).y(), total / 100);
  QCOMPARE(average->pen().color(), QColor(0, 0, 255));
  QCOMPARE(mode->pen().color(), QColor(255, 0, 0));

  // The labels switch touches the first series only and computes nothing.
  tab->marksBox()->click();
  QVERIFY(main->pointLabelsVisible());
  QVERIFY(!average->pointLabelsVisible());
  QVERIFY(!mode->pointLabelsVisible());
  QCOMPARE(chart->series().value(0), main);
  QCOMPARE(tab->drawings(), 2);

  // Enter in the length field redraws over the new stretch; an unchanged redraw is skipped.
  tab->lengthField()->setValue(10);
  QTest::keyClick(tab->lengthField(), Qt::Key_Return);
  QCOMPARE(tab->drawings(), 3);
  QCOMPARE(seriesAt(chart, 0)->count(), 10);
  QVERIFY(seriesAt(chart, 0)->pointLabelsVisible());
  QTest::keyClick(tab->lengthField(), Qt::Key_Return);
  QCOMPARE(tab->drawings(), 3);
  // The redraw command always draws; the chart's context menu offers it.
  QAction* redraw = window->actions().action("DrawsGraphDraw");
  QVERIFY(tab->chartView()->actions().contains(redraw));
  window->actions().updateAll();
  QVERIFY(redraw->isEnabled());
  redraw->trigger();
  QCOMPARE(tab->drawings(), 4);
  QVERIFY(dialogs.boxes.empty());
}

void GraphsTest::graphsTabIsShownAndHiddenFromTheViewMenu() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  GraphsTab* tab = window->findChild<GraphsTab*>();
  QAction* toggle = window->actions().action("TabGraps");
  const LayoutFile& layout = window->controller().layout();
  const int graphs = static_cast<int>(MainTab::Graphs);

  toggle->trigger();
  QVERIFY(!window->mainTabs()->isTabVisible(graphs));
  QVERIFY(!toggle->isChecked());
  QVERIFY(!layout.flag(layout::TabGraphs));
  const int before = tab->drawings();
  toggle->trigger();
  QVERIFY(window->mainTabs()->isTabVisible(graphs));
  QVERIFY(toggle->isChecked());
  QVERIFY(layout.flag(layout::TabGraphs));
  QCOMPARE(window->mainTabs()->currentIndex(), graphs);
  QCOMPARE(tab->drawings(), before + 1);
}

void GraphsTest::graphWindowFillsSeriesPointByPoint() {
  TempDir dir;
  ScriptedHost dialogs;
  const LayoutFile layout(dir / "Tombaro_6r49.frm");
  auto* graph = new GraphWindow(dialogs, layout);
  QCOMPARE(graph->windowTitle(), QString("График"));
  QVERIFY(graph->marksBox()->isChecked());
  graph->addPoint(1, "Профит", 10, true, true, 0x0000FF);
  graph->addPoint(2, "ПРОФИТ", -5, true, true, 0);
  graph->addPoint(1, "Ставки", 3, false, false, 0);
  QCOMPARE(graph->chart()->series().size(), 2);
  QLineSeries* profit = graph->series(0);
  QCOMPARE(profit->count(), 2);
  QCOMPARE(profit->name(), QString("Профит"));
  QCOMPARE(profit->pen().color(), QColor(255, 0, 0));
  QCOMPARE(profit->pen().width(), 2);
  QVERIFY(profit->pointsVisible());
  QVERIFY(profit->pointLabelsVisible());
  QVERIFY(!graph->series(1)->pointLabelsVisible());

  // The switch hides and shows the labels of the series created with them only.
  graph->marksBox()->click();
  QVERIFY(!profit->pointLabelsVisible());
  graph->marksBox()->click();
  QVERIFY(profit->pointLabelsVisible());
  QVERIFY(!graph->series(1)->pointLabelsVisible());

  // Its placement is kept like every window's.
  graph->show();
  QVERIFY(QTest::qWaitForWindowExposed(graph));
  graph->close();  // deletes itself
  QVERIFY(layout.readString("TFormGraph", "NormPos").has_value());
  QVERIFY(dialogs.boxes.empty());
}

QTEST_MAIN(GraphsTest)
#include "graphs_test.moc"
