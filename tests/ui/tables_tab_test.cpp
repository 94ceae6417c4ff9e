// The tab "Регуляры" driven offscreen through the real main window: the list's columns and cells,
// the commands' availability, hiding and showing the tab (the rules dropped, then read again), and
// the four commands through their real dialogs: the rule dialog's enabling rules and refusals with
// their focus, one rule per selected combination, deleting after the question, a stake from a rule
// through the stake dialog, and the test through the count dialog with the views left alone. With
// TOMBARO_SHOTS naming a folder the tab at 1366 x 768 and the rule dialog are saved there as pictures.

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "archive/archive_file.h"
#include "areas/combs_area.h"
#include "areas/tables_area.h"
#include "base/files.h"
#include "combs/combs_tab.h"
#include "core/archive/archive_support.h"
#include "dialogs/test_count_dialog.h"
#include "stakes/stake_dialog.h"
#include "support/change_counter.h"
#include "support/screenshot.h"
#include "tables/table_dialog.h"
#include "tables/tables_file.h"
#include "tables/tables_tab.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::ScriptedHost;
using test::shoot;
using test::TempDir;
using test::whenDialogOpens;

namespace {

RegularTableRecord makeRule(const std::string& name, int mode, TableComb start, int step, int stakes = 0) {
  RegularTableRecord r;
  r.setName(name);
  r.StartMode = static_cast<std::uint8_t>(mode);
  r.Start = start;
  r.Current = mode == 0 ? start : TableComb{};
  r.Step = step;
  r.Stakes = stakes;
  return r;
}

const std::vector<RegularTableRecord> kRules = {
    makeRule("Плюс пять", 0, {41, 42, 45, 46, 47, 49}, 5),
    makeRule("Тираж", 1, {}, 0),
    makeRule("Назад", 1, {}, -2),
};

// A window on thirty draws (draw d holds d+1 .. d+6) and the rules above, after its start-up step;
// the list generated at start is every combination.
struct Opened {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;

  explicit Opened(bool tabShown = true) {
    TDrawsArray draws;
    for (int d = 1; d <= 30; ++d) draws.push_back(test::makeDraw(d, {d + 6, d + 1, d + 5, d + 2, d + 4, d + 3}));
    writeArchiveFile(dir / "Tombaro_6r49.ldr", draws);
    LayoutFile layout(dir / "Tombaro_6r49.frm");
    layout.set(layout::DownloadDrawsOnStart, 2);
    layout.setFlag(layout::TabTables, tabShown);
    writeFileAtomic(dir / "Tombaro_6r49.ltb", encodeTables(kRules));
    window = test::openWindow(dir, dialogs, {}, QSize(1366, 768));
    window->resize(1366, 768);
    window->runStartupStep();
  }
  Tables& tables() { return window->workspace().tables; }
  TablesTab* tab() { return window->area<TablesArea>().tab(); }
  QTableView* list() { return tab()->list(); }
  QTableView* combs() { return window->area<CombsArea>().tab()->combs(); }
  QString cell(int row, int column) { return list()->model()->index(row, column).data().toString(); }
  QAction* action(const char* name) {
    window->actions().updateAll();
    return window->actions().action(name);
  }
  bool enabled(const char* name) { return action(name)->isEnabled(); }
  void trigger(const char* name) {
    QAction* a = action(name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
  }
  static void select(QTableView* view, std::initializer_list<int> rows, int focus) {
    view->clearSelection();
    for (int r : rows)
      view->selectionModel()->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (focus >= 0) view->selectionModel()->setCurrentIndex(view->model()->index(focus, 0), QItemSelectionModel::NoUpdate);
  }
  std::string file() { return readFileBytes(dir / "Tombaro_6r49.ltb").value_or("<missing>"); }
};

}  // namespace

class TablesTabTest : public QObject {
  Q_OBJECT

 private slots:
  void listShowsTheRulesAndTheCommandsFollowTheSelection();
  void hidingDropsTheRulesShowingReadsThemAgain();
  void theRuleDialogEnablesRefusesAndAdds();
  void deleteStakeAndTestThroughTheirDialogs();
};

void TablesTabTest::listShowsTheRulesAndTheCommandsFollowTheSelection() {
  Opened o;
  QTableView* list = o.list();
  QCOMPARE(list->objectName(), QString("lvTables"));
  QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
  QVERIFY(!list->isSortingEnabled());
  const QStringList captions = {"Комментарий", "Стартовая комбинация", "Шаг", "Текущая комбинация", "Ставок"};
  QCOMPARE(list->model()->columnCount(), 5);
  for (int c = 0; c < 5; ++c) QCOMPARE(list->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
  QCOMPARE(list->model()->rowCount(), 3);
  QCOMPARE(o.cell(0, 0), QString("Плюс пять"));
  QCOMPARE(o.cell(0, 1), QString("41;42;45;46;47;49"));
  QCOMPARE(o.cell(0, 2), QString("5"));
  QCOMPARE(o.cell(0, 3), QString("41;42;45;46;47;49"));
  QCOMPARE(o.cell(0, 4), QString("0"));
  QCOMPARE(o.cell(2, 1), QString());
  QCOMPARE(o.cell(2, 2), QString("-2"));
  QCOMPARE(list->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
  QVERIFY(list->columnWidth(0) >= 200);
  QVERIFY(list->columnWidth(1) >= 150);

  // Nothing selected or focused: only adding.
  o.select(list, {}, -1);
  QVERIFY(o.enabled("TablesAdd"));
  QVERIFY(!o.enabled("TablesDel"));
  QVERIFY(!o.enabled("TablesStakeAdd"));
  QVERIFY(!o.enabled("TablesStakeTest"));
  // A focused row makes a stake; selected rows are deleted and tested.
  o.select(list, {}, 1);
  QVERIFY(o.enabled("TablesStakeAdd"));
  QVERIFY(!o.enabled("TablesDel"));
  o.select(list, {0, 2}, 2);
  QVERIFY(o.enabled("TablesDel"));
  QVERIFY(o.enabled("TablesStakeTest"));
  QVERIFY(o.action("TabTables")->isChecked());
  // The popup menu holds the tab's commands.
  QStringList items;
  for (QAction* a : o.tab()->popupMenu()->actions()) items << (a->isSeparator() ? "-" : a->text());
  QCOMPARE(items, QStringList({"Добавить регулярную ставку", "Удалить регулярную ставку", "-",
                               "Сделать ставку по регуляру", "Тест регуляров"}));
  if (!qEnvironmentVariable("TOMBARO_SHOTS").isEmpty()) {
    o.window->show();
    o.window->activateTab(MainTab::Tables);
    shoot(o.window.get(), "tables_tab");
  }
}

void TablesTabTest::hidingDropsTheRulesShowingReadsThemAgain() {
  Opened o;
  test::ChangeCounter<TablesChanged> changed(o.window->workspace().changes);
  o.trigger("TabTables");
  QVERIFY(!o.action("TabTables")->isChecked());
  QCOMPARE(o.tables().size(), 0);
  QCOMPARE(o.list()->model()->rowCount(), 0);
  for (const char* name : {"TablesAdd", "TablesDel", "TablesStakeAdd", "TablesStakeTest"}) QVERIFY2(!o.enabled(name), name);
  QVERIFY(!LayoutFile(o.dir / "Tombaro_6r49.frm").flag(layout::TabTables));
  // Changed on disk while hidden, and read again when shown.
  writeFileAtomic(o.dir / "Tombaro_6r49.ltb", encodeTables({kRules[2]}));
  o.trigger("TabTables");
  QCOMPARE(o.list()->model()->rowCount(), 1);
  QCOMPARE(o.cell(0, 0), QString("Назад"));
  QVERIFY(LayoutFile(o.dir / "Tombaro_6r49.frm").flag(layout::TabTables));
  QVERIFY(changed.count() >= 2);

  // Hidden at start-up: the file is not read.
  Opened hidden(false);
  QCOMPARE(hidden.tables().size(), 0);
  QVERIFY(!hidden.enabled("TablesAdd"));
}

void TablesTabTest::theRuleDialogEnablesRefusesAndAdds() {
  Opened o;
  // No combination selected: the start is typed, and refused until it is six numbers.
  Opened::select(o.combs(), {}, -1);
  bool driven = false;
  whenDialogOpens<TableDialog>([&](TableDialog* d) {
    QCOMPARE(d->objectName(), QString("TFormTable"));
    QCOMPARE(d->windowTitle(), QString("Добавление регулярной ставки"));
    QCOMPARE(d->nameBox()->text(), QString("Регулярная ставка"));
    QCOMPARE(d->nameBox()->maxLength(), 64);
    QVERIFY(d->myCombButton()->isChecked());
    QCOMPARE(d->myCombButton()->text(), QString("Использовать постоянную стартовую комбинацию:"));
    QCOMPARE(d->lastDrawButton()->text(), QString("Использовать данные предыдущего тиража"));
    QVERIFY(d->startBox()->isEnabled());
    QCOMPARE(d->stepBox()->value(), 1);
    QCOMPARE(d->stepBox()->minimum(), -49);
    QCOMPARE(d->stepBox()->maximum(), 49);
    QCOMPARE(d->stepBox()->toolTip(), QString("Шаг изменения элементов комбинации"));
    d->lastDrawButton()->setChecked(true);
    QVERIFY(!d->startBox()->isEnabled());
    d->myCombButton()->setChecked(true);
    QVERIFY(d->startBox()->isEnabled());

    d->nameBox()->clear();
    d->startBox()->setText("1;2;3;4;5");
    d->accept();  // the combination comes first
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget(), d->startBox());
    d->startBox()->setText("9,3;7;1;5;2");
    d->accept();
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget(), d->nameBox());
    d->nameBox()->setText("ТИРАЖ");  // taken, in another letter case
    d->accept();
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget(), d->nameBox());
    d->nameBox()->setText("Новая");
    d->stepBox()->setValue(-7);
    shoot(d, "table_dialog");
    d->accept();
    driven = true;
  });
  o.trigger("TablesAdd");
  QVERIFY(driven);
  QCOMPARE(o.dialogs.texts(BoxKind::Error),
           (std::vector<std::string>{"Введена некорректная комбинация!", "Необходимо ввести комментарий!",
                                     "Запись с таким комментарией уже присутствует в списке!\rВыберите другой комментарий."}));
  QCOMPARE(o.list()->model()->rowCount(), 4);
  QCOMPARE(o.cell(3, 0), QString("Новая"));
  QCOMPARE(o.cell(3, 1), QString("1;2;3;5;7;9"));
  QCOMPARE(o.cell(3, 2), QString("-7"));
  QCOMPARE(o.cell(3, 3), QString("1;2;3;5;7;9"));
  QCOMPARE(o.file(), encodeTables(o.tables().rules()));

  // Positions 1, 4 and 9 of the list: the start reads "{...Выделенные комбинации...}", disabled
  // whichever start is chosen, and one rule per combination is named by its position.
  Opened::select(o.combs(), {0, 3, 8}, 3);
  driven = false;
  whenDialogOpens<TableDialog>([&](TableDialog* d) {
    QCOMPARE(d->startBox()->text(), QString("{...Выделенные комбинации...}"));
    QVERIFY(!d->startBox()->isEnabled());
    d->lastDrawButton()->setChecked(true);
    d->myCombButton()->setChecked(true);
    QVERIFY(!d->startBox()->isEnabled());
    d->nameBox()->setText("Test");
    shoot(d, "table_dialog_several");
    d->accept();
    driven = true;
  });
  o.trigger("TablesAdd");
  QVERIFY(driven);
  QCOMPARE(o.list()->model()->rowCount(), 7);
  QCOMPARE(o.cell(4, 0), QString("Test (1)"));
  QCOMPARE(o.cell(5, 0), QString("Test (4)"));
  QCOMPARE(o.cell(6, 0), QString("Test (9)"));
  QCOMPARE(o.cell(5, 1), QString("1;2;3;4;5;9"));  // the fourth of all combinations
  QCOMPARE(o.cell(6, 3), QString("1;2;3;4;5;14"));  // the ninth

  // One combination selected and focused: it is the start, typed over if the user likes.
  Opened::select(o.combs(), {2}, 2);
  whenDialogOpens<TableDialog>([&](TableDialog* d) {
    QCOMPARE(d->startBox()->text(), QString("1;2;3;4;5;8"));
    QVERIFY(d->startBox()->isEnabled());
    d->reject();
  });
  o.trigger("TablesAdd");
  QCOMPARE(o.list()->model()->rowCount(), 7);
}

void TablesTabTest::deleteStakeAndTestThroughTheirDialogs() {
  Opened o;
  Workspace& w = o.window->workspace();
  // Delete after the question, No first.
  o.select(o.list(), {1}, 1);
  o.dialogs.answers = {false, true};
  o.trigger("TablesDel");
  QCOMPARE(o.tables().size(), 3);
  o.trigger("TablesDel");
  QCOMPARE(o.tables().size(), 2);
  QCOMPARE(o.dialogs.questions.back().text, std::string("Удалить выделенную запись?"));
  QCOMPARE(o.list()->selectionModel()->selectedRows().size(), 0);
  QCOMPARE(o.file(), encodeTables(o.tables().rules()));

  // A stake from the first rule: the stake dialog proposes the advanced combination on the next
  // draw; cancelled, nothing changes.
  o.select(o.list(), {}, 0);
  whenDialogOpens<StakeDialog>([](StakeDialog* d) {
    QCOMPARE(d->numbersBox()->text(), QString("1;2;3;5;46;47"));
    QCOMPARE(d->drawBox()->value(), 31);
    QCOMPARE(d->commentBox()->text(), QString("Плюс пять"));
    d->reject();
  });
  o.trigger("TablesStakeAdd");
  QCOMPARE(o.cell(0, 3), QString("41;42;45;46;47;49"));
  QCOMPARE(w.stakes.records(), std::int64_t{0});
  whenDialogOpens<StakeDialog>([](StakeDialog* d) {
    d->drawsBox()->setValue(2);
    d->accept();
  });
  o.trigger("TablesStakeAdd");
  QCOMPARE(o.cell(0, 3), QString("1;2;3;5;46;47"));
  QCOMPARE(o.cell(0, 4), QString("1"));
  QCOMPARE(w.stakes.records(), std::int64_t{3});  // 31, a separator, 32

  // The test of both rules over the last 3 draws: 6 stakes, the offset back, the views untouched.
  o.select(o.list(), {0, 1}, 1);
  test::ChangeCounter<ViewsRefresh> refreshed(w.changes);
  bool asked = false;
  whenDialogOpens<TestCountDialog>([&](TestCountDialog* d) {
    QCOMPARE(d->objectName(), QString("TFormTestCnt"));
    QCOMPARE(d->windowTitle(), QString("Количество тестов"));
    QCOMPARE(d->count()->maximum(), 29);
    QCOMPARE(d->count()->value(), 10);
    d->count()->setValue(3);
    d->accept();
    asked = true;
  });
  o.trigger("TablesStakeTest");
  QVERIFY(asked);
  QCOMPARE(w.stakes.records(), std::int64_t{3 + 6});
  QCOMPARE(w.archive.offset(), 0);
  QCOMPARE(refreshed.count(), 0);
  QCOMPARE(o.cell(0, 4), QString("4"));
  QCOMPARE(o.cell(1, 3), QString("28;29;30;31;32;33"));  // the draw at offset 1 less 2
  QCOMPARE(o.file(), encodeTables(o.tables().rules()));
  QVERIFY(!o.window->controller().viewsSuspended());
}

QTEST_MAIN(TablesTabTest)
#include "tables_tab_test.moc"
