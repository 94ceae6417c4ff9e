// The window on a 1366 x 768 screen, offscreen, on the real archive: every dialog with its buttons
// is on the screen, the statistics chart's x labels stand at their values and none is elided, its
// count axis has whole ticks, the statistics headers and the draw list's columns show whole, and
// the file dialogs speak Russian and start in the data folder or the folder last used.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <cmath>

#include "dialogs/first_run_dialog.h"
#include "filters/filter_dialog.h"
#include "main/main_window.h"
#include "stats/stats_tab.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;
using test::whenDialogOpens;

namespace {

constexpr QSize kScreen{1366, 768};

struct Opened {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;
  Opened() {
    test::prepareSampleFolder(dir);
    window = openWindow(dir, dialogs);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the window was not exposed");
    window->runStartupStep();
    QApplication::processEvents();
  }
};

bool onScreen(const QWidget* w, const QRect& screen) {
  return screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

// The texts the chart shows along its axes, as laid out.
QStringList axisTexts(QChart* chart) {
  QStringList texts;
  for (QGraphicsItem* item : chart->scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) texts << text->toPlainText();
  return texts;
}

void chooseMethod(MainWindow& window, const char* code) {
  QComboBox* list = window.findChild<StatsTab*>()->methodList();
  const int index = list->findData(window.workspace().registry.indexOfCode(code), Qt::UserRole);
  QVERIFY(index >= 0);
  list->setCurrentIndex(index);
  QApplication::processEvents();  // the axes are refitted once the chart is laid out
  QApplication::processEvents();
}

}  // namespace

class SmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void everyDialogsButtonsAreOnTheScreen();
  void statisticsChartAxesAndColumns();
  void fileDialogsAreRussianAndStartInTheDataFolder();
};

void SmallScreenTest::everyDialogsButtonsAreOnTheScreen() {
  Opened o;
  QCOMPARE(o.window->screen()->size(), kScreen);
  const QRect screen = o.window->screen()->availableGeometry();
  QVERIFY(screen.contains(o.window->frameGeometry()));
  o.window->findChild<QTableView*>("lvDraws")->selectRow(0);

  int checked = 0;
  const auto checkDialog = [&](QDialog* d) {
    QVERIFY2(screen.contains(d->frameGeometry()), d->metaObject()->className());
    int buttons = 0;
    for (const QPushButton* b : d->findChildren<QPushButton*>())
      if (b->isVisible()) {
        QVERIFY2(onScreen(b, screen), qPrintable(b->text()));
        ++buttons;
      }
    QVERIFY2(buttons > 0, d->metaObject()->className());
    ++checked;
  };
  const char* commands[] = {"EditConfig", "EditShredding", "EditProxy", "About",        "DrawsAdd",
                            "DrawsInfo",  "CombsGen",      "FiltersManager", "FiltersInfo"};
  for (const char* command : commands) {
    QAction* action = o.window->actions().action(command);
    o.window->actions().updateAll();
    QVERIFY2(action->isEnabled(), command);
    whenDialogOpens<QDialog>([&](QDialog* d) { checkDialog(d); });
    action->trigger();
  }
  whenDialogOpens<QDialog>([&](QDialog* d) { checkDialog(d); });
  o.window->showFirstRunDialog();
  whenDialogOpens<FilterDialog>([&](QDialog* d) { checkDialog(d); });
  editFilter(*o.window, TFilterItem{});
  QCOMPARE(checked, 11);
}

void SmallScreenTest::statisticsChartAxesAndColumns() {
  Opened o;
  auto* tab = o.window->findChild<StatsTab*>();
  QChart* chart = tab->chart();

  // COLN: a label at each of its values, each at the value it names.
  chooseMethod(*o.window, "COLN");
  auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  QVERIFY(x);
  QList<double> values;
  for (const QPointF& p : qobject_cast<QXYSeries*>(chart->series().value(0))->points()) values << p.x();
  QStringList expected;
  for (double v : values) expected << QString::number(v);
  QCOMPARE(x->categoriesLabels(), expected);
  for (const QString& label : x->categoriesLabels()) QCOMPARE(x->endValue(label), label.toDouble());

  // SUMS: many labels, none cut short; counts on whole ticks.
  chooseMethod(*o.window, "SUMS");
  x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  QVERIFY(x->categoriesLabels().size() >= 10);
  for (const QString& text : axisTexts(chart)) QVERIFY2(!text.contains("...") && !text.contains(u'…'), qPrintable(text));
  auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
  QCOMPARE(y->tickType(), QValueAxis::TicksDynamic);
  QVERIFY(y->tickInterval() >= 1 && y->tickInterval() == std::floor(y->tickInterval()));
  QCOMPARE(y->labelFormat(), QString("%.0f"));

  // Headers whole; the draw list shows its last column inside the panel.
  QTableView* table = tab->table();
  for (int c = 0; c < table->model()->columnCount(); ++c)
    if (!table->isColumnHidden(c))
      QVERIFY2(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c),
               qPrintable(table->model()->headerData(c, Qt::Horizontal).toString()));
  QTableView* draws = o.window->findChild<QTableView*>("lvDraws");
  const QHeaderView* header = draws->horizontalHeader();
  const int last = header->count() - 1;
  QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <= draws->viewport()->width());
}

void SmallScreenTest::fileDialogsAreRussianAndStartInTheDataFolder() {
  Opened o;
  QtHost host(o.window.get());
  host.setStartFolder(o.dir.path());
  TempDir other;
  const QString chosen = QString::fromStdString((other / "draws.csv").string());
  QFile(chosen).open(QIODevice::WriteOnly);
  const QRegularExpression cyrillic("[А-Яа-я]");

  whenDialogOpens<QFileDialog>([&](QFileDialog* d) {
    QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(QString::fromStdString(o.dir.path().string())).canonicalPath());
    for (auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Reject})
      QVERIFY2(d->labelText(label).contains(cyrillic), qPrintable(d->labelText(label)));
    d->selectFile(chosen);
    QMetaObject::invokeMethod(d, "accept");
  });
  const auto file = host.chooseOpenFile({"Импорт", {{"Файлы тиражей (*.csv)", "*.csv"}}, "csv", ""});
  QCOMPARE(QString::fromStdString(file.value_or("")), chosen);

  // The next one starts where the last file was chosen, with the name it is given.
  whenDialogOpens<QFileDialog>([&](QFileDialog* d) {
    QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(QString::fromStdString(other.path().string())).canonicalPath());
    d->reject();
  });
  QVERIFY(!host.chooseSaveFile({"Экспорт", {{"Файлы тиражей (*.csv)", "*.csv"}}, "csv", "export.csv"}));
}

// A 1366 x 768 offscreen screen, described to the platform in a file of its own.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString config = dir.filePath("screen.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                 .arg(kScreen.width())
                 .arg(kScreen.height())
                 .toUtf8());
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  SmallScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "small_screen_test.moc"
