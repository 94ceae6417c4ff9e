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
#include <set>

#include "areas/script_area.h"
#include "dialogs/test_count_dialog.h"
#include "main/main_window.h"
#include "ratings/ratings.h"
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

  // In the second pass the stop is asked and refused, in the third asked and confirmed; the
  // tabs, the script list and every other command rest meanwhile.
  int asked = 0, confirmedInCycle = 0;
  bool checkedWhileRunning = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!w.scriptRun.running || w.scriptRun.cycle < asked + 2 || asked == 2) return;
    actions.updateAll();
    if (!checkedWhileRunning) {
      checkedWhileRunning = true;
      QVERIFY(!window->listTabs()->isTabEnabled(static_cast<int>(ListTab::Draws)));
      QVERIFY(!window->listTabs()->isTabEnabled(static_cast<int>(ListTab::Combs)));
      QVERIFY(!window->mainTabs()->isTabEnabled(static_cast<int>(MainTab::Statistics)));
      QVERIFY(!tab->list()->isEnabled());
      QVERIFY(!actions.action("ScriptRun")->isEnabled());
      QVERIFY(!actions.action("LogToggle")->isEnabled());
      QCOMPARE(tab->panel(1)->text(), QString("Цикл: %1").arg(w.scriptRun.cycle));
      QVERIFY(tab->panel(3)->text().startsWith("Ставок: "));
      if (const QByteArray shots = qgetenv("TOMBARO_SHOTS"); !shots.isEmpty()) {
        window->resize(1366, 768);
        window->activateTab(MainTab::Script);
        window->grab().save(QString(shots) + "/running.png");
      }
    }
    QAction* stop = actions.action("ScriptStop");
    QVERIFY(stop->isEnabled());
    const bool confirm = ++asked == 2;
    if (confirm) confirmedInCycle = w.scriptRun.cycle;
    dialogs.answers = {confirm};
    stop->trigger();
    QCOMPARE(dialogs.questions.back().text, std::string("Остановить выполнение сценария?"));
    QCOMPARE(stop->isEnabled(), !confirm);  // once confirmed, asked no more
  });
  watch.start();
  whenDialogOpens<TestCountDialog>([](TestCountDialog* d) {
    d->count()->setValue(8);
    d->accept();
  });
  actions.action("ScriptTest")->trigger();
  watch.stop();

  QCOMPARE(asked, 2);
  QVERIFY(!w.scriptRun.running);
  // The offset stays where the test stopped: cycle c of 8 runs at offset 9 - c.
  QVERIFY(confirmedInCycle >= 3);
  const int stoppedAt = w.archive.offset();
  QCOMPARE(stoppedAt, 9 - confirmedInCycle);
  // The stakes of the passes before stay, every one on a known draw checked, and the rating file
  // holds exactly the checked ones.
  std::set<std::int32_t> draws;
  const auto checkedAndRated = [&] {
    std::int64_t checked = 0, pending = 0;
    draws.clear();
    w.stakes.file().forEach(0, [&](std::int64_t, const StakeRecord& r) {
      if (r.isSeparator()) return;
      draws.insert(r.Draw);
      if (r.isChecked()) ++checked;
      else if (w.archive.find(r.Draw) >= 0) ++pending;
    });
    QCOMPARE(pending, std::int64_t{0});
    Ratings saved(w.ratings.file());
    saved.read();
    std::int64_t rated = 0;
    for (const RatingRecord& row : saved.rows()) rated += row.Stakes;
    QCOMPARE(rated, checked);
  };
  checkedAndRated();
  QVERIFY(draws.size() >= 2);
  QCOMPARE(*draws.begin(), w.archive.nextDrawNumber(8));  // the first pass
  QVERIFY(window->listTabs()->isTabEnabled(static_cast<int>(ListTab::Draws)));
  QVERIFY(window->mainTabs()->isTabEnabled(static_cast<int>(MainTab::Statistics)));
  QVERIFY(tab->list()->isEnabled());
  QCOMPARE(tab->panel(1)->text(), QString("Цикл: 0"));
  actions.updateAll();
  QVERIFY(actions.action("ScriptTest")->isEnabled());
  QVERIFY(dialogs.texts(BoxKind::Error).empty());

  // A test that runs to its end sets the offset back to where it started.
  whenDialogOpens<TestCountDialog>([](TestCountDialog* d) {
    d->count()->setValue(2);
    d->accept();
  });
  actions.action("ScriptTest")->trigger();
  QCOMPARE(w.archive.offset(), stoppedAt);
  QCOMPARE(tab->panel(4)->text(), QString("Сценарий завершен!"));
  checkedAndRated();
  QVERIFY(dialogs.texts(BoxKind::Error).empty());
}

QTEST_MAIN(RunnerTest)
#include "runner_test.moc"
