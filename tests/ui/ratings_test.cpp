// The rating tab in the real main window: the check of the stakes fills it, the E columns follow
// the mode's radio items (kept in the layout file at once), a header click sorts and saves, a
// double click opens the hit distribution, the popup menu with its mode sub-menu, rows to script
// lines, and the graphs of the stakes in the chart window with fitted axes.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include "areas/ratings_area.h"
#include "base/ini_file.h"
#include "graphs/chart_axes.h"
#include "graphs/graph_window.h"
#include "ratings/ratings_tab.h"
#include "stakes/stakes_file.h"
#include "support/screenshot.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::shoot;

namespace {
const std::string kScriptComment = "01.001: Прогноз @ FULL:0#RAND + TSD1#NUMS:10#CMV:5#SF:1";

StakeRecord stakeOn(int draw, std::initializer_list<int> numbers, const std::string& comment) {
  StakeRecord s;
  s.Kind = static_cast<std::uint8_t>(StakeKind::Script);
  s.Draw = draw;
  for (int n : numbers) s.Numbers.Values[s.Numbers.Count++] = static_cast<std::uint8_t>(n);
  s.Profit = -10000;
  s.setComment(comment);
  return s;
}

// The real archive, a prize table and unchecked stakes on the last 30 draws: a script line's
// stakes on every draw, manual ones on every other, "Test"/"TEST" on the last ten.
struct RatedWindow {
  test::TempDir dir;
  test::ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;
  RatedWindow() {
    test::prepareSampleFolder(dir);
    IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& ini) {
      ini.write("STAKES", "Cost", "1");
      ini.write("STAKES", "Profits", "2");
      ini.write("STAKES", "Profit_0_Overlap", "2");
      ini.write("STAKES", "Profit_0_Profit", "1.5");
      ini.write("STAKES", "Profit_1_Overlap", "3");
      ini.write("STAKES", "Profit_1_Profit", "15");
    });
    StakesFile stakes(dir / "Tombaro_6r49.lsk");
    stakes.open();
    for (int draw = 3593; draw <= 3622; ++draw) {
      stakes.append(stakeOn(draw, {5, 12, 23, 34, 40, 42}, kScriptComment));
      if (draw % 2) stakes.append(stakeOn(draw, {1, 2, 3, 4, 5, 6}, "Ставка \"вручную\""));
      if (draw > 3612) stakes.append(stakeOn(draw, {7, 14, 21, 28, 35, 42}, draw % 2 ? "Test" : "TEST"));
    }
    stakes.close();
    window = test::openWindow(dir, dialogs, {}, QSize(1366, 768));
    window->resize(1366, 768);
    window->show();
    QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
    window->activateTab(MainTab::Ratings);
  }
  RatingsTab* tab() { return window->area<RatingsArea>().tab(); }
  QString cell(int row, int column) { return tab()->model()->index(row, column).data().toString(); }
  QStringList comments() {
    QStringList r;
    for (int row = 0; row < tab()->model()->rowCount(); ++row) r << cell(row, 0);
    return r;
  }
  void trigger(const char* name) {
    window->actions().updateAll();
    QAction* a = window->actions().action(name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
  }
  void selectRow(int row) {
    tab()->list()->selectionModel()->select(tab()->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  GraphWindow* newestGraph() {
    const auto graphs = window->findChildren<GraphWindow*>();
    return graphs.isEmpty() ? nullptr : graphs.back();
  }
};

QStringList seriesNames(GraphWindow* graph) {
  QStringList names;
  for (QAbstractSeries* s : graph->chart()->series()) names << s->name();
  return names;
}
}  // namespace

class RatingsTest : public QObject {
  Q_OBJECT

 private slots:
  void checkFillsTheTabAndModesChangeTheECells();
  void headerClickSortsAndSavesAndDoubleClickShowsHits();
  void popupMenuGraphsAndRowsToScript();
};

void RatingsTest::checkFillsTheTabAndModesChangeTheECells() {
  RatedWindow w;
  QCOMPARE(w.tab()->parentWidget(), w.window->tabPage(MainTab::Ratings));
  QCOMPARE(w.tab()->model()->rowCount(), 0);
  QCOMPARE(w.window->statusPanel(5)->text(), QString("Рейтинг: 0"));
  QCOMPARE(w.tab()->model()->columnCount(), 20);
  QCOMPARE(w.tab()->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Ср. профит"));
  QCOMPARE(w.tab()->model()->headerData(19, Qt::Horizontal, Qt::DisplayRole).toString(), QString("E6"));
  QCOMPARE(w.tab()->list()->columnWidth(0), 200);

  // The check hands every stake over: three rows, by hits per stake descending.
  w.trigger("StakesCheckManual");
  QCOMPARE(w.tab()->model()->rowCount(), 3);
  QCOMPARE(w.window->statusPanel(5)->text(), QString("Рейтинг: 3"));
  QCOMPARE(w.cell(0, 1).toInt() + w.cell(1, 1).toInt() + w.cell(2, 1).toInt(), 30 + 15 + 10);
  QVERIFY(w.cell(0, 3).toDouble() >= w.cell(1, 3).toDouble());
  QVERIFY(w.cell(1, 3).toDouble() >= w.cell(2, 3).toDouble());
  QVERIFY(w.comments().contains("Test"));  // "Test" and "TEST" share the first one's row
  QCOMPARE(w.tab()->list()->horizontalHeader()->sortIndicatorSection(), 3);
  QCOMPARE(w.tab()->list()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  QCOMPARE(w.tab()->model()->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
           Qt::AlignRight | Qt::AlignVCenter);

  // The mode's radio items: E cells as expected counts, then relative efficiency; kept at once.
  const LayoutFile& layout = w.window->controller().layout();
  QVERIFY(w.window->actions().action("RatingsEffMode1")->isChecked());
  QVERIFY(w.cell(0, 13).endsWith('%'));
  const int row = w.comments().indexOf(QString::fromStdString(kScriptComment));
  w.trigger("RatingsEffMode0");
  QCOMPARE(layout.get(layout::RatingsEffMode), 0);
  QCOMPARE(w.cell(row, 13), QString("13"));  // 30 stakes x p(0) = 13.08
  QCOMPARE(w.cell(row, 19), QString("0"));
  w.window->actions().updateAll();
  QVERIFY(w.window->actions().action("RatingsEffMode0")->isChecked());
  QVERIFY(!w.window->actions().action("RatingsEffMode1")->isChecked());
  w.trigger("RatingsEffMode2");
  QCOMPARE(layout.get(layout::RatingsEffMode), 2);
  QVERIFY(w.cell(row, 13).endsWith('%'));
  QCOMPARE(w.cell(row, 19), QString("0.000%"));
  shoot(w.window.get(), "ratings-tab");
  QVERIFY(w.dialogs.boxes.empty());
}

void RatingsTest::headerClickSortsAndSavesAndDoubleClickShowsHits() {
  RatedWindow w;
  w.trigger("StakesCheckManual");
  QHeaderView* header = w.tab()->list()->horizontalHeader();
  const auto clickHeader = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
  };
  // A new column sorts ascending, the same column again descending; the file follows.
  clickHeader(1);
  QCOMPARE(w.cell(0, 1), QString("10"));
  QCOMPARE(w.cell(2, 1), QString("30"));
  QCOMPARE(header->sortIndicatorSection(), 1);
  QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
  Ratings saved(w.dir / "Tombaro_6r49.lrt");
  saved.read();
  QCOMPARE(QString::fromStdString(saved.rows()[0].comment()), w.cell(0, 0));
  clickHeader(1);
  QCOMPARE(w.cell(0, 1), QString("30"));
  saved.read();
  QCOMPARE(saved.rows()[0].Stakes, 30u);
  // The list's sort is kept in the layout file when the window goes.
  w.window->saveLayout(w.window->controller().layout());
  const auto sort = w.window->controller().layout().loadSort(layout::kMainSection, "lvRatings");
  QVERIFY(sort.has_value());
  QCOMPARE(sort->column, 1);
  QCOMPARE(sort->direction, 1);

  // A double click on a row: the hit distribution of the selected rows against the expected one.
  const QRect first = w.tab()->list()->visualRect(w.tab()->model()->index(0, 0));
  QTest::mouseClick(w.tab()->list()->viewport(), Qt::LeftButton, {}, first.center());
  QTest::mouseDClick(w.tab()->list()->viewport(), Qt::LeftButton, {}, first.center());
  GraphWindow* graph = w.newestGraph();
  QVERIFY(graph);
  QCOMPARE(graph->windowTitle(), QString("График количества совпадений для выделенных строк рейтинга"));
  QCOMPARE(seriesNames(graph), (QStringList{"Нормальные значения", w.cell(0, 0)}));
  QCOMPARE(graph->series(0)->count(), 7);
  QCOMPARE(graph->series(0)->pen().color(), QColor(128, 128, 128));
  QVERIFY(!graph->series(0)->pointLabelsVisible());
  QVERIFY(graph->axes());
  QCOMPARE(graph->axes()->shownLabels().front().text, QString("0"));
  shoot(graph, "graph-hits");
  graph->close();
  QVERIFY(w.dialogs.boxes.empty());
}

void RatingsTest::popupMenuGraphsAndRowsToScript() {
  RatedWindow w;
  w.trigger("StakesCheckManual");
  QStringList popup;
  for (QAction* a : w.tab()->popupMenu()->actions())
    popup << (a->isSeparator() ? "-" : a->menu() ? a->menu()->objectName() : a->objectName());
  QCOMPARE(popup, (QStringList{"RatingsRefresh", "RatingsExport", "RatingsXlsExport", "RatingsToScript", "-",
                               "StakesGraphDraws", "StakesGraphOverlap", "StakesGraphProfits", "RatingsGraphOverlap",
                               "-", "pmRatingsEff"}));
  QMenu* modes = w.tab()->popupMenu()->findChild<QMenu*>("pmRatingsEff");
  QCOMPARE(modes->title(), QString("Эффективность (столбцы E0..n)"));
  QCOMPARE(modes->actions().size(), 3);
  QVERIFY(modes->actions()[1]->isCheckable());
  if (!qEnvironmentVariable("TOMBARO_SHOTS").isEmpty()) {
    w.window->actions().updateAll();
    w.tab()->popupMenu()->popup(w.tab()->list()->viewport()->mapToGlobal(QPoint(120, 60)));
    QTest::qWait(100);
    w.tab()->popupMenu()->setActiveAction(w.tab()->popupMenu()->actions().back());
    modes->popup(w.tab()->popupMenu()->geometry().topRight() + QPoint(0, w.tab()->popupMenu()->actionGeometry(w.tab()->popupMenu()->actions().back()).top()));
    shoot(w.window.get(), "ratings-menu", true);
    modes->close();
    w.tab()->popupMenu()->close();
  }

  // The profit of all stakes per draw: three series, thirty draws.
  w.trigger("StakesGraphDraws");
  GraphWindow* draws = w.newestGraph();
  QCOMPARE(draws->windowTitle(), QString("График суммарного профита ставок по тиражам"));
  QCOMPARE(seriesNames(draws), (QStringList{"Суммарный профит ставок по тиражу", "Среднее значение", "Накопленное значение"}));
  QCOMPARE(draws->series(0)->count(), 30);
  QCOMPARE(draws->series(1)->pen().color(), QColor(0, 0, 255));
  QVERIFY(draws->axes()->xAxis()->min() <= 3593.0);
  shoot(draws, "graph-draws");
  draws->close();

  // The hits and the profits of the selected rows per draw.
  const int test = w.comments().indexOf("Test");
  const int script = w.comments().indexOf(QString::fromStdString(kScriptComment));
  w.selectRow(test);
  w.selectRow(script);
  w.trigger("StakesGraphOverlap");
  GraphWindow* overlap = w.newestGraph();
  QCOMPARE(overlap->windowTitle(), QString("График количества совпадений для всех ставок по тиражам"));
  QCOMPARE(overlap->chart()->series().size(), 2);
  QCOMPARE(overlap->data().series()[overlap->data().find("test")].points.size(), std::size_t{10});
  shoot(overlap, "graph-overlap");
  overlap->close();
  w.trigger("StakesGraphProfits");
  GraphWindow* profits = w.newestGraph();
  QCOMPARE(profits->windowTitle(), QString("График профита для всех ставок по тиражам"));
  shoot(profits, "graph-profits");
  profits->close();

  // Rows to script lines: the manual row is refused, the script row becomes its line again and
  // the script tab comes to the front.
  w.tab()->list()->clearSelection();
  w.selectRow(w.comments().indexOf("Ставка \"вручную\""));
  w.selectRow(script);
  w.trigger("RatingsToScript");
  QCOMPARE(w.dialogs.texts(BoxKind::Error),
           std::vector<std::string>{"Строку\r\rСтавка \"вручную\"\r\rневозможно добавить в сценарий!"});
  QCOMPARE(w.window->workspace().script.size(), 1);
  QCOMPARE(w.window->workspace().script.line(0),
           std::string("FULL:0#RAND|TSD1#NUMS:10#CMV:5#SF:1| | | | | | |01.001: Прогноз"));
  QCOMPARE(w.window->mainTabs()->currentIndex(), static_cast<int>(MainTab::Script));
}

QTEST_MAIN(RatingsTest)
#include "ratings_test.moc"
