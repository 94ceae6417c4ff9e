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
#include "graphs/chart_axes.h"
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
  void axisLabelsAndTicksFitTheirRoom();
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

// Labels 8 pixels wide per character, so that the fits can be worked out by hand.
void GraphsTest::axisLabelsAndTicksFitTheirRoom() {
  const auto width = [](const QString& t) { return 8.0 * t.size(); };
  const auto texts = [](const std::vector<AxisLabel>& labels) {
    QStringList r;
    for (const AxisLabel& l : labels) r << l.text;
    return r.join(' ');
  };
  std::vector<AxisLabel> positions;  // 1..6 named by their own values
  for (int v = 1; v <= 6; ++v) positions.push_back({double(v), QString::number(v)});
  QCOMPARE(texts(fittingXLabels(positions, 1, 6, 600, width)), QString("1 2 3 4 5 6"));
  QCOMPARE(texts(fittingXLabels(positions, 1, 6, 100, width)), QString("2 4 6"));

  std::vector<AxisLabel> draws;  // draw numbers 3523..3622 along 3523..3622
  for (int v = 3523; v <= 3622; ++v) draws.push_back({double(v), QString::number(v)});
  QCOMPARE(texts(fittingXLabels(draws, 3523, 3622, 900, width)), QString("3530 3540 3550 3560 3570 3580 3590 3600 3610 3620"));

  std::vector<AxisLabel> sums;  // the sums 21..279 at the positions 1..259
  for (int v = 21; v <= 279; ++v) sums.push_back({double(v - 20), QString::number(v)});
  QCOMPARE(texts(fittingXLabels(sums, 1, 259, 900, width)), QString("30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180 190 200 210 220 230 240 250 260 270"));

  std::vector<AxisLabel> masks;  // other texts: every k-th
  for (int v = 0; v < 20; ++v) masks.push_back({double(v + 1), QString("m%1").arg(v, 2, 10, QChar('0'))});
  QCOMPARE(texts(fittingXLabels(masks, 1, 20, 200, width)), QString("m00 m04 m08 m12 m16"));

  // Counts tick on whole numbers, as many as fit the height; measures may tick on fractions.
  QCOMPARE(fittingYTicks(0, 150, true, 300, 16), (YTicks{0, 160, 20, 0}));  // 12 fit: 0, 20, ..., 160
  QCOMPARE(fittingYTicks(0, 465, true, 90, 16), (YTicks{0, 500, 500, 0}));
  QCOMPARE(fittingYTicks(0, 3, true, 400, 16), (YTicks{0, 3, 1, 0}));
  QCOMPARE(fittingYTicks(0, 0.4, false, 200, 16), (YTicks{0, 0.4, 0.1, 1}));
}

QTEST_MAIN(GraphsTest)
#include "graphs_test.moc"
