// The tab "Сценарий", driven offscreen through the real main window: the list's columns and cells,
// its status panel, popup menu and layout keys; adding, editing, cloning, moving, deleting and
// clearing lines through the line dialog and the filter editor, with the focus and selection each
// command leaves; the list's own keys; script files through the open and save dialogs.

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "areas/combs_area.h"
#include "areas/script_area.h"
#include "base/files.h"
#include "combs/combs_tab.h"
#include "filters/filter_dialog.h"
#include "main/main_window.h"
#include "scripts/script_dialog.h"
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

namespace {

const ScriptText kScript = {
    "FULL:0#RAND| | | | | | | |",
    "excl:5#first#nex| tsd1#nums:10#cmv:5#sf:1 | | | | | | |Первая",
    "",
    "CURR:7#ALL| | | | | | | |Третья",
};

// A window on a folder whose current script is `lines`, after its start-up step.
struct Opened {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;

  explicit Opened(const ScriptText& lines = kScript) {
    if (!lines.empty()) writeScriptFile(dir / "Tombaro_6r49.lss", lines);
    dialogs.answers = {false};  // the download question at start-up
    window = openWindow(dir, dialogs);
    window->runStartupStep();
  }
  Script& script() { return window->workspace().script; }
  ScriptTab* tab() { return window->area<ScriptArea>().tab(); }
  QTableView* list() { return tab()->list(); }
  QString cell(int row, int column) { return list()->model()->index(row, column).data().toString(); }
  QString panel() { return tab()->panel(0)->text(); }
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
  void select(std::initializer_list<int> rows) {
    list()->clearSelection();
    for (int r : rows)
      list()->selectionModel()->select(list()->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The file holds exactly the script's lines.
  bool saved() { return readFileBytes(dir / "Tombaro_6r49.lss").value_or("") == encodeScriptFile(script().lines()); }
};

// A real double click: the view reports one only after a press on the same row.
void doubleClick(QTableView* list, QPoint at) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

bool shown(const ScriptedHost& dialogs, const std::string& message) {
  return std::find(dialogs.messages.begin(), dialogs.messages.end(), message) != dialogs.messages.end();
}

// Runs a command that must not open a dialog; a dialog it opens anyway is closed and reported.
bool opensNoDialog(const std::function<void()>& command) {
  bool opened = false;
  QTimer::singleShot(300, [&opened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  command();
  QTest::qWait(350);
  return !opened;
}

}  // namespace

class ScriptTabTest : public QObject {
  Q_OBJECT

 private slots:
  void listShowsTheScriptAndKeepsItsColumnWidths();
  void linesAddedEditedClonedAndMovedThroughTheDialog();
  void deletingAndClearingAskFirst();
  void theListTakesItsOwnKeys();
  void scriptFilesThroughTheFileDialogs();
};

void ScriptTabTest::listShowsTheScriptAndKeepsItsColumnWidths() {
  Opened o;
  QTableView* list = o.list();
  QCOMPARE(list->objectName(), QString("lvScript"));
  QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
  QVERIFY(!list->isSortingEnabled());
  QCOMPARE(list->model()->columnCount(), 9);
  const QStringList captions = {"Комментарии", "Опции",    "Фильтр 1", "Фильтр 2", "Фильтр 3",
                                "Фильтр 4",    "Фильтр 5", "Фильтр 6", "Фильтр 7"};
  for (int c = 0; c < 9; ++c) {
    QCOMPARE(list->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
    QVERIFY(list->columnWidth(c) >= 200);
  }
  QCOMPARE(list->model()->rowCount(), 4);
  QCOMPARE(o.panel(), QString("Строк: 4"));
  QCOMPARE(o.cell(0, 0), QString());
  QCOMPARE(o.cell(0, 1), QString("Исходный список; Случайно; Все создаваемые ставки"));
  QCOMPARE(o.cell(1, 0), QString("Первая"));
  QCOMPARE(o.cell(1, 1), QString("Исключить 5 тиражей; Первая; Только новые ставки"));
  QCOMPARE(o.cell(1, 2), QString("TSD1#NUMS:10#CMV:5#SF:1"));  // canonical, not as written
  QCOMPARE(o.cell(1, 3), QString());
  for (int c = 0; c < 9; ++c) QCOMPARE(o.cell(2, c), QString());  // the separator
  QCOMPARE(o.cell(3, 1), QString("Текущий список; Все; Все создаваемые ставки"));

  QMenu* popup = o.tab()->popupMenu();
  QCOMPARE(popup->defaultAction(), o.action("ScriptEdit"));
  QStringList items;
  for (QAction* a : popup->actions())
    if (!a->isSeparator()) items << a->objectName();
  QCOMPARE(items, (QStringList{"ScriptEdit", "ScriptAdd", "ScriptEmpty", "ScriptClone", "ScriptDel", "ScriptClr",
                               "ScriptUp", "ScriptDown", "ScriptOpen", "ScriptLoad", "ScriptSave", "ScriptRun",
                               "ScriptTest", "ScriptStop"}));
  QCOMPARE(o.action("ScriptEdit")->shortcut(), QKeySequence("Ctrl+Return"));
  QCOMPARE(o.action("ScriptEmpty")->shortcut(), QKeySequence("Ctrl+Alt+Ins"));

  // Widths the user set go to "lvScript.Column%d" when the window closes and come back with it.
  list->setColumnWidth(0, 333);
  list->setColumnWidth(8, 150);
  o.window.reset();
  const LayoutFile layout(o.dir / "Tombaro_6r49.frm");
  const auto stored = layout.loadColumnWidths("TFormMain", "lvScript", 9);
  QCOMPARE(stored[0].value_or(0), 333);
  QCOMPARE(stored[8].value_or(0), 150);
  o.dialogs.answers = {false};
  auto again = openWindow(o.dir, o.dialogs);
  again->runStartupStep();
  QTableView* restored = again->area<ScriptArea>().tab()->list();
  QCOMPARE(restored->columnWidth(0), 333);
  QCOMPARE(restored->columnWidth(8), 150);
}

void ScriptTabTest::linesAddedEditedClonedAndMovedThroughTheDialog() {
  Opened o;
  o.window->show();
  o.window->activateTab(MainTab::Script);
  QVERIFY(QTest::qWaitForWindowExposed(o.window.get()));
  o.window->area<CombsArea>().tab()->exclude()->setValue(9);
  // Nothing focused yet: only the commands that need no row.
  for (const char* name : {"ScriptOpen", "ScriptLoad", "ScriptSave", "ScriptAdd", "ScriptEmpty", "ScriptClr"})
    QVERIFY2(o.enabled(name), name);
  for (const char* name : {"ScriptEdit", "ScriptClone", "ScriptDel", "ScriptUp", "ScriptDown"})
    QVERIFY2(!o.enabled(name), name);

  // Add: the count starts from the combination tab's box; the filter editor writes canonical text.
  whenDialogOpens<ScriptDialog>([&](ScriptDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Создание новой строки"));
    QCOMPARE(d->drawsExclude()->value(), 9);
    QCOMPARE(d->comments()->text(), QString());
    d->startKind()->setCurrentIndex(1);
    d->comments()->setText("Новая");
    whenDialogOpens<FilterDialog>([&](FilterDialog* f) {
      f->method()->setCurrentIndex(f->method()->findData(o.window->workspace().registry.indexOfCode("SUM1")));
      f->length()->setText("15");
      f->direction()->setCurrentIndex(1);
      f->filterMode()->setCurrentIndex(1);
      f->accept();
    });
    QTest::mouseDClick(d->filter(1), Qt::LeftButton);
    QCOMPARE(d->filter(1)->text(), QString("BSF1#SUM1:15#LNO:#SF:1"));
    d->accept();
  });
  o.trigger("ScriptAdd");
  QCOMPARE(o.script().line(4), std::string("EXCL:9#RAND| |BSF1#SUM1:15#LNO:#SF:1| | | | | |Новая"));
  QCOMPARE(o.panel(), QString("Строк: 5"));
  QCOMPARE(o.tab()->focusedRow(), 4);  // the new row focused, nothing selected
  QVERIFY(o.tab()->selectedRows().empty());
  QCOMPARE(o.cell(4, 3), QString("BSF1#SUM1:15#LNO:#SF:1"));
  QVERIFY(o.saved());

  // A double click edits the row under it; the count shows the line's own.
  o.select({1});
  whenDialogOpens<ScriptDialog>([](ScriptDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Редактирование строки"));
    QCOMPARE(d->drawsExclude()->value(), 5);
    QCOMPARE(d->filter(0)->text(), QString("tsd1#nums:10#cmv:5#sf:1"));
    d->resultMode()->setCurrentIndex(3);
    d->accept();
  });
  const QRect row1 = o.list()->visualRect(o.list()->model()->index(1, 0));
  doubleClick(o.list(), row1.center());
  QCOMPARE(qs(o.script().line(1)), QString("EXCL:5#ALL#NEX|tsd1#nums:10#cmv:5#sf:1| | | | | | |Первая"));
  QCOMPARE(o.cell(1, 1), QString("Исключить 5 тиражей; Все; Только новые ставки"));
  QCOMPARE(o.tab()->selectedRows(), std::vector<int>{1});
  QVERIFY(o.saved());
  // Cancel changes nothing.
  whenDialogOpens<ScriptDialog>([](ScriptDialog* d) {
    d->comments()->setText("Не сохранять");
    d->reject();
  });
  o.trigger("ScriptEdit");
  QCOMPARE(o.cell(1, 0), QString("Первая"));

  // A separator cannot be edited or cloned, and a double click on it opens nothing.
  o.tab()->focusRow(2, true);
  QVERIFY(!o.enabled("ScriptEdit") && !o.enabled("ScriptClone"));
  const QRect row2 = o.list()->visualRect(o.list()->model()->index(2, 0));
  QVERIFY(opensNoDialog([&] { doubleClick(o.list(), row2.center()); }));

  // Clone appends an edited copy of the focused line.
  o.tab()->focusRow(1, false);
  whenDialogOpens<ScriptDialog>([](ScriptDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Создание новой строки"));
    QCOMPARE(d->comments()->text(), QString("Первая"));
    d->comments()->setText("Копия");
    d->accept();
  });
  o.trigger("ScriptClone");
  QCOMPARE(o.script().size(), 6);
  QCOMPARE(o.script().line(5), std::string("EXCL:5#ALL#NEX|tsd1#nums:10#cmv:5#sf:1| | | | | | |Копия"));
  QCOMPARE(o.tab()->focusedRow(), 5);

  o.trigger("ScriptEmpty");
  QCOMPARE(o.script().line(6), std::string());
  QCOMPARE(o.tab()->focusedRow(), 6);
  QVERIFY(!o.enabled("ScriptDown"));  // the last row
  QVERIFY(o.enabled("ScriptUp"));

  // Moving keeps the line focused and selected at its new place.
  o.tab()->focusRow(5, false);
  o.trigger("ScriptUp");
  QCOMPARE(o.cell(4, 0), QString("Копия"));
  QCOMPARE(o.cell(5, 0), QString("Новая"));
  QCOMPARE(o.tab()->focusedRow(), 4);
  QCOMPARE(o.tab()->selectedRows(), std::vector<int>{4});
  o.trigger("ScriptUp");
  o.trigger("ScriptDown");
  QCOMPARE(o.cell(4, 0), QString("Копия"));
  QCOMPARE(o.tab()->focusedRow(), 4);
  o.tab()->focusRow(0, false);
  QVERIFY(!o.enabled("ScriptUp"));
  QVERIFY(o.saved());
}

void ScriptTabTest::deletingAndClearingAskFirst() {
  Opened o;
  o.select({0, 2, 3});
  o.dialogs.answers = {false};  // No keeps every line
  o.trigger("ScriptDel");
  QCOMPARE(o.script().size(), 4);
  QCOMPARE(o.dialogs.questions.back().title, std::string("Предупреждение"));
  QCOMPARE(o.dialogs.questions.back().text,
           std::string("Удалить все выделенные записи (всего будет удалено 3 записи(ей))?"));
  QCOMPARE(o.dialogs.questions.back().kind, QuestionKind::QuestionNoDefault);

  o.dialogs.answers = {true};
  o.trigger("ScriptDel");
  QCOMPARE(o.script().lines(), ScriptText{kScript[1]});
  QVERIFY(shown(o.dialogs, "Удаление строк..."));
  QCOMPARE(o.panel(), QString("Строк: 1"));
  QVERIFY(o.tab()->selectedRows().empty());
  QVERIFY(!o.enabled("ScriptDel"));
  QVERIFY(o.saved());

  o.select({0});
  o.dialogs.answers = {true};
  o.trigger("ScriptDel");
  QCOMPARE(o.dialogs.questions.back().text, std::string("Удалить выделенную запись?"));
  QVERIFY(o.script().empty());

  writeScriptFile(o.dir / "two.lsc", {kScript[0], kScript[3]});
  o.dialogs.files = {(o.dir / "two.lsc").string()};
  o.trigger("ScriptOpen");
  o.dialogs.answers = {false};
  o.trigger("ScriptClr");
  QCOMPARE(o.script().size(), 2);
  o.dialogs.answers = {true};
  o.trigger("ScriptClr");
  QCOMPARE(o.dialogs.questions.back().text,
           std::string("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
  QVERIFY(o.script().empty());
  QCOMPARE(o.panel(), QString("Строк: 0"));
  for (const char* name : {"ScriptSave", "ScriptClr", "ScriptEmpty"}) QVERIFY2(!o.enabled(name), name);
  QVERIFY(o.saved());
}

void ScriptTabTest::theListTakesItsOwnKeys() {
  Opened o;
  o.window->show();
  o.window->activateTab(MainTab::Script);
  QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
  // Combinations are selected too: Ctrl+Del in the script list deletes script lines, not them.
  QTableView* combs = o.window->area<CombsArea>().tab()->combs();
  const std::size_t combinations = o.window->workspace().combs.list.count();
  QVERIFY(combinations > 0);
  combs->selectionModel()->select(combs->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  o.list()->setFocus();
  QVERIFY(o.enabled("CombsDelSelected") && !o.enabled("ScriptDel"));
  QTest::keyClick(o.list(), Qt::Key_Delete, Qt::ControlModifier);  // nothing selected here: nothing goes
  QCOMPARE(o.window->workspace().combs.list.count(), combinations);
  o.select({3});
  o.tab()->focusRow(3, true);
  QVERIFY(o.enabled("CombsDelSelected") && o.enabled("ScriptDel"));
  o.dialogs.answers = {true};
  QTest::keyClick(o.list(), Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(o.script().size(), 3);
  QCOMPARE(o.window->workspace().combs.list.count(), combinations);

  // Ctrl+Up moves the focused line, in the script list only; Ctrl+Alt+Ins adds a separator.
  o.tab()->focusRow(1, false);
  QWidget* elsewhere = o.window->listTabs()->tabBar();
  elsewhere->setFocus();
  QVERIFY(o.enabled("ScriptUp"));
  QTest::keyClick(elsewhere, Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(o.cell(0, 0), QString());
  o.list()->setFocus();
  QTest::keyClick(o.list(), Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(o.cell(0, 0), QString("Первая"));
  QCOMPARE(o.tab()->focusedRow(), 0);
  QTest::keyClick(o.list(), Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier);
  QCOMPARE(o.script().size(), 4);
  QCOMPARE(o.script().line(3), std::string());
  // Ctrl+Enter edits the focused line.
  o.tab()->focusRow(0, false);
  whenDialogOpens<ScriptDialog>([](ScriptDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Редактирование строки"));
    d->reject();
  });
  QTest::keyClick(o.list(), Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(o.dialogs.boxes.size(), std::size_t{0});
}

void ScriptTabTest::scriptFilesThroughTheFileDialogs() {
  Opened o;
  const auto copy = o.dir / "copy.lsc";
  o.dialogs.files = {copy.string()};
  o.trigger("ScriptSave");
  QCOMPARE(readFileBytes(copy).value_or(""), encodeScriptFile(kScript));
  QVERIFY(shown(o.dialogs, "Сохранение файла \"" + copy.string() + "\"..."));

  // Open replaces the script (a file with bare LF and no final line break) and saves it as current.
  const auto other = o.dir / "other.lsc";
  std::string lf = encodeScriptFile({"FULL:0#LAST| | | | | | | |Другой", "CURR:0#NONE| | | | | | | |"});
  std::erase(lf, '\r');
  lf.pop_back();
  writeFileAtomic(other, lf);
  o.dialogs.files = {other.string()};
  o.trigger("ScriptOpen");
  QCOMPARE(o.script().lines(), (ScriptText{"FULL:0#LAST| | | | | | | |Другой", "CURR:0#NONE| | | | | | | |"}));
  QCOMPARE(o.panel(), QString("Строк: 2"));
  QCOMPARE(o.cell(0, 0), QString("Другой"));
  QVERIFY(o.saved());

  // Load appends with one separator first; an empty file or a cancelled choice changes nothing.
  o.dialogs.files = {copy.string()};
  o.trigger("ScriptLoad");
  QCOMPARE(o.script().size(), 2 + 1 + 4);
  QCOMPARE(o.script().line(2), std::string());
  QCOMPARE(o.script().line(4), kScript[1]);
  writeFileAtomic(o.dir / "empty.lsc", "");
  o.dialogs.files = {(o.dir / "empty.lsc").string(), std::nullopt, std::nullopt};
  o.trigger("ScriptLoad");
  o.trigger("ScriptLoad");
  o.trigger("ScriptOpen");
  QCOMPARE(o.script().size(), 7);
  QVERIFY(o.saved());

  // A file that is not text is refused with the read message; the script stays.
  const auto binary = o.dir / "binary.lsc";
  writeFileAtomic(binary, std::string("FULL:0#RAND|\0|", 14));
  o.dialogs.files = {binary.string()};
  o.trigger("ScriptOpen");
  const auto errors = o.dialogs.texts(BoxKind::Error);
  QCOMPARE(errors.size(), std::size_t{1});
  QCOMPARE(errors[0].rfind("Ошибка чтения файла \"" + binary.string() + "\"!\r\r", 0), std::size_t{0});
  QCOMPARE(o.script().size(), 7);
  QVERIFY(o.saved());
}

QTEST_MAIN(ScriptTabTest)
#include "script_tab_test.moc"
