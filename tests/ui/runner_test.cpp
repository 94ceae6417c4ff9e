// The script runner in the real window, offscreen: the number of tests asked in "Количество
// тестов", the tabs and the script list at rest while a test runs, the status panels, and a test
// stopped midway (the question, the offset left where it stopped, the stakes made kept).

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "areas/script_area.h"
#include "dialogs/test_count_dialog.h"
#include "main/main_window.h"
#include "scripts/script_file.h"
#include "scripts/script_tab.h"
#include "support/change_counter.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;
using test::whenDialogOpens;

class RunnerTest : public QObject {
  Q_OBJECT
 private slots:
  void countDialog();
  void testStoppedMidway();
};

void RunnerTest::countDialog() {
  TestCountDialog dialog(3621);
  QCOMPARE(dialog.objectName(), QString("TFormTestCnt"));
  QCOMPARE(dialog.windowTitle(), QString("Количество тестов"));
  QCOMPARE(dialog.count()->minimum(), 1);
  QCOMPARE(dialog.count()->maximum(), 3621);
  QCOMPARE(dialog.count()->value(), 10);
  QCOMPARE(dialog.count()->toolTip(),
           QString("Укажите количество последних тиражей, на которых будет производится тестирование"));
  QCOMPARE(TestCountDialog(4).count()->value(), 4);  // fewer draws than the default
  if (const QByteArray shots = qgetenv("TOMBARO_SHOTS"); !shots.isEmpty()) {
    dialog.show();
    dialog.grab().save(QString(shots) + "/test_count.png");
  }
}

void RunnerTest::testStoppedMidway() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  writeScriptFile(dir / "Tombaro_6r49.lss",
                  {"FULL:0#FIRST|TSDM1#NUMS:30#LNO:#ST:10|TSDMF1#SUMS:100#CMV:2#SF:0| | | | | |Прогноз", "",
                   "FULL:0#ALL|TSDM1#NUMS:20#LNO:#ST:40| | | | | | |Все"});
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  Workspace& w = window->workspace();
  ScriptTab* tab = window->area<ScriptArea>().tab();
  auto& actions = window->actions();
  actions.updateAll();
  QVERIFY(actions.action("ScriptTest")->isEnabled());
  QVERIFY(!actions.action("ScriptStop")->isEnabled());

  // While the second pass goes: everything at rest but the stop, which is asked and confirmed.
  bool checkedWhileRunning = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!w.scriptRun.running || w.scriptRun.cycle < 2 || checkedWhileRunning) return;
    checkedWhileRunning = true;
    actions.updateAll();
    QVERIFY(!window->listTabs()->isTabEnabled(static_cast<int>(ListTab::Draws)));
    QVERIFY(!window->listTabs()->isTabEnabled(static_cast<int>(ListTab::Combs)));
    QVERIFY(!window->mainTabs()->isTabEnabled(static_cast<int>(MainTab::Statistics)));
    QVERIFY(!tab->list()->isEnabled());
    QVERIFY(!actions.action("ScriptRun")->isEnabled());
    QVERIFY(!actions.action("LogToggle")->isEnabled());
    QCOMPARE(tab->panel(1)->text(), QString("Цикл: 2"));
    QVERIFY(tab->panel(3)->text().startsWith("Ставок: "));
    if (const QByteArray shots = qgetenv("TOMBARO_SHOTS"); !shots.isEmpty()) {
      window->resize(1366, 768);
      window->activateTab(MainTab::Script);
      window->grab().save(QString(shots) + "/running.png");
    }
    QAction* stop = actions.action("ScriptStop");
    QVERIFY(stop->isEnabled());
    dialogs.answers = {true};
    stop->trigger();
    QCOMPARE(dialogs.questions.back().text, std::string("Остановить выполнение сценария?"));
    QVERIFY(!stop->isEnabled());  // asked once
  });
  watch.start();
  whenDialogOpens<TestCountDialog>([](TestCountDialog* d) {
    d->count()->setValue(8);
    d->accept();
  });
  actions.action("ScriptTest")->trigger();
  watch.stop();

  QVERIFY(checkedWhileRunning);
  QVERIFY(!w.scriptRun.running);
  // Stopped in the second pass (offset 7) or the third: the offset stays there, and the stakes of
  // the passes before it stay in the file.
  QVERIFY(w.archive.offset() == 7 || w.archive.offset() == 6);
  QVERIFY(w.stakes.file().count() > 2);
  QVERIFY(window->listTabs()->isTabEnabled(static_cast<int>(ListTab::Draws)));
  QVERIFY(window->mainTabs()->isTabEnabled(static_cast<int>(MainTab::Statistics)));
  QVERIFY(tab->list()->isEnabled());
  QCOMPARE(tab->panel(1)->text(), QString("Цикл: 0"));
  actions.updateAll();
  QVERIFY(actions.action("ScriptTest")->isEnabled());
  QVERIFY(dialogs.texts(BoxKind::Error).empty());
}

QTEST_MAIN(RunnerTest)
#include "runner_test.moc"
