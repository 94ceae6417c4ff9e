// The combinations tab, driven offscreen: generation through its dialog, list files, paste and
// copy through the real clipboard, undo, removing rows and the last draws, the search in the
// archive, the colouring and the layout keys.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "archive/archive_file.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "combs/comb_commands.h"
#include "combs/combs_tab.h"
#include "combs/gen_dialog.h"
#include "combs/filtering.h"
#include "combs/generation.h"
#include "draws/info_dialog.h"
#include "main/main_window.h"
#include "model/text_forms.h"
#include "support/stats_fixture.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;
using test::whenDialogOpens;

namespace {
// Three draws; the newest is 3 7 12 25 31 40.
void writeArchive(const TempDir& dir) {
  // A DataPaths built on the temp folder gives the archive path that the window will read.
  writeArchiveFile(DataPaths(dir.path(), dir.path()).archive(),
                   {test::draw(1, {1, 2, 3, 4, 5, 6}), test::draw(2, {10, 20, 30, 40, 41, 42}),
                    test::draw(3, {40, 31, 25, 12, 7, 3})});
}

// Opens a main window over a temp folder holding the three draws and runs its start-up step. The
// members are destroyed in reverse order: the window first, then the scripted dialogs, then the
// folder.
struct Started {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;

  Started() {
    writeArchive(dir);
    dialogs.answers = {false};  // the download question at start-up
    window = openWindow(dir, dialogs);
    window->runStartupStep();
  }
  CombsTab* tab() { return window->findChild<CombsTab*>(); }
  QTableView* list() { return tab()->combs(); }
  // Refreshes every action's state first, so isEnabled and isChecked follow the current list and
  // selection.
  QAction* action(const char* name) {
    window->actions().updateAll();
    return window->actions().action(name);
  }
  // QVERIFY2 returns from this helper when the action is disabled and names the action in the
  // failure, so a disabled action is never triggered.
  void trigger(const char* name) {
    QAction* a = action(name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
  }
  // Status panel 3 carries the combination count.
  QString panel() { return window->statusPanel(3)->text(); }
  const CombList& combs() { return window->workspace().combs.list; }
  const FilterLog& log() { return window->workspace().filterLog; }
  QString cell(int row, int column) { return list()->model()->index(row, column).data().toString(); }
  // Clears the selection, then selects each listed row whole through the selection model.
  void selectRows(std::initializer_list<int> rows) {
    list()->clearSelection();
    for (int r : rows)
      list()->selectionModel()->select(list()->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
};
}  // namespace

class CombsTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpListAndTheGenerationDialog();
  void listFilesOpenAndSave();
  void pasteCopyUndoAndSelectedRows();
  void lastDrawsSearchAndDistinctNumbers();
  void otherAreasChangesAndColouring();
  void layoutKeysAreKept();
  void fullRefreshShowsAStoppableProgressAndQuits();
};

void CombsTest::startUpListAndTheGenerationDialog() {
  Started s;
  // The full list: 13983816 is C(49,6), the number of six-number sets from 49.
  QCOMPARE(s.panel(), QString("Комбинаций: 13983816"));
  QCOMPARE(s.list()->model()->rowCount(), 13983816);
  QCOMPARE(s.list()->model()->headerData(0, Qt::Horizontal).toString(), QString("№ п.п."));
  QCOMPARE(s.list()->model()->headerData(7, Qt::Horizontal).toString(), QString("S"));
  QCOMPARE(s.cell(0, 0), QString("1"));
  // The last row is 44 45 46 47 48 49, and column 7 (S) holds their sum, 279.
  QCOMPARE(s.cell(13983815, 1), QString("44"));
  QCOMPARE(s.cell(13983815, 7), QString("279"));
  QVERIFY(!s.action("CombsUndo")->isEnabled());

  bool checked = false;
  // Registered before the action that opens the dialog; the checked flag confirms that the handler
  // ran.
  whenDialogOpens<GenDialog>([&](GenDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Создание нового списка комбинаций"));
    QCOMPARE(d->mode()->count(), 5);
    QCOMPARE(d->mode()->currentIndex(), 0);  // the stored pair
    // Index 0 leaves the parameters field disabled. Index 4 enables it together with the browse
    // button, and index 1 enables it without the button.
    QVERIFY(!d->parameters()->isEnabled());
    d->mode()->setCurrentIndex(4);
    QVERIFY(d->parameters()->isEnabled() && d->browse()->isEnabled());
    d->mode()->setCurrentIndex(1);
    QVERIFY(d->parameters()->isEnabled() && !d->browse()->isEnabled());
    d->parameters()->setText("7;12");
    d->save()->setChecked(true);
    checked = true;
    d->accept();
  });
  s.trigger("CombsGen");
  QVERIFY(checked);
  // 3246243 is 13983816 minus C(47,6) = 10737573, the sets with neither 7 nor 12. It therefore
  // counts the sets holding at least one of the two numbers.
  QCOMPARE(s.panel(), QString("Комбинаций: 3246243"));
  QCOMPARE(s.list()->model()->rowCount(), 3246243);
  QVERIFY(!s.action("CombsUndo")->isEnabled());
  // The pair is kept at once, in the settings file too.
  QCOMPARE(s.window->workspace().registry.generation().mode, 1);
  // Reads the settings file afresh, so this check does not rest on the registry in memory.
  const GenerationSettings stored = AnalysisSettings(s.dir / "Tombaro_6r49.ini").loadGeneration();
  QCOMPARE(stored.mode, 1);
  QCOMPARE(stored.parameters, std::string("7;12"));

  // Without the check box the dialog's pair is used once and not kept.
  whenDialogOpens<GenDialog>([](GenDialog* d) {
    QCOMPARE(d->mode()->currentIndex(), 1);
    QCOMPARE(d->parameters()->text(), QString("7;12"));
    d->mode()->setCurrentIndex(2);
    d->parameters()->setText("1;2;3;4;5;6;7");
    d->accept();
  });
  s.trigger("CombsGen");
  // Seven numbers taken six at a time: C(7,6) = 7.
  QCOMPARE(s.panel(), QString("Комбинаций: 7"));
  // The stored mode is still 1 after a generation with the box unchecked.
  QCOMPARE(AnalysisSettings(s.dir / "Tombaro_6r49.ini").loadGeneration().mode, 1);
}

void CombsTest::listFilesOpenAndSave() {
  Started s;
  const std::string file = (s.dir / "list.lcv").string();
  // The file has three lines: five numbers, then six with semicolons, then six with commas. Only
  // two come through, so the five-number line is dropped and commas are accepted.
  writeTextFileAtomic(file, "3;7;12;25;31\r\n40;31;25;12;7;3\r\n1,2,3,4,5,6\r\n");
  s.dialogs.files = {file};
  s.trigger("CombsOpen");
  QCOMPARE(s.panel(), QString("Комбинаций: 2"));
  QCOMPARE(s.cell(0, 1), QString("40"));  // as written, unsorted
  QVERIFY(!s.action("CombsUndo")->isEnabled());

  const std::string saved = (s.dir / "saved.lcv").string();
  s.dialogs.files = {saved};
  s.trigger("CombsSave");
  // Saved with semicolons and CRLF after every line, including the line that was read with commas.
  QCOMPARE(readTextFile(saved).value_or(""), std::string("40;31;25;12;7;3\r\n1;2;3;4;5;6\r\n"));

  // A file that cannot be read leaves the list as it was.
  s.dialogs.files = {(s.dir / "missing.lcv").string()};
  s.trigger("CombsOpen");
  // One error box appears, and the count of two stays unchanged.
  QCOMPARE(s.dialogs.texts(BoxKind::Error).size(), std::size_t{1});
  QCOMPARE(s.panel(), QString("Комбинаций: 2"));
}

void CombsTest::pasteCopyUndoAndSelectedRows() {
  Started s;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Zero-padded numbers separated by spaces, with LF line ends.
  clipboard->setText("01 02 03 04 05 06\n07 08 09 10 11 12\n13 14 15 16 17 18\n");
  s.trigger("CombsPaste");
  QCOMPARE(s.panel(), QString("Комбинаций: 3"));
  QCOMPARE(s.cell(1, 1), QString("7"));
  QVERIFY(!s.action("CombsUndo")->isEnabled());  // a paste is not undone

  // Copy: the selected rows in the clipboard form.
  s.selectRows({0, 2});
  s.trigger("CombsCopy");
  // Only rows 0 and 2 are copied, zero-padded and with CRLF ends.
  QCOMPARE(clipboard->text(), QString("01 02 03 04 05 06\r\n13 14 15 16 17 18\r\n"));

  // Deleting selected rows logs a row and can be undone once, the log row with it.
  s.selectRows({1});
  s.trigger("CombsDelSelected");
  QCOMPARE(s.panel(), QString("Комбинаций: 2"));
  // Row 1 now holds the former third line, which starts with 13.
  QCOMPARE(s.cell(1, 1), QString("13"));
  QCOMPARE(s.log().rows().size(), std::size_t{1});
  QCOMPARE(s.log().rows()[0].title, std::string("Выделенные комбинации"));
  QCOMPARE(s.log().rows()[0].values, std::string("1"));
  // The log row records the two combinations that are left.
  QCOMPARE(s.log().rows()[0].count, std::size_t{2});
  QCOMPARE(s.tab()->filters()->model()->rowCount(), 1);
  // Column 2 of the filters view shows that count, and column 0 carries an icon.
  QCOMPARE(s.tab()->filters()->model()->index(0, 2).data().toString(), QString("2"));
  QVERIFY(!s.tab()->filters()->model()->index(0, 0).data(Qt::DecorationRole).isNull());
  QVERIFY(!s.action("CombsDelSelected")->isEnabled());  // the selection was cleared

  // Undo restores the three rows and drops the log row. There is one level only, so undo is
  // disabled again afterwards.
  s.trigger("CombsUndo");
  QCOMPARE(s.panel(), QString("Комбинаций: 3"));
  QCOMPARE(s.tab()->filters()->model()->rowCount(), 0);
  QVERIFY(!s.action("CombsUndo")->isEnabled());

  // A line that is not a combination stops the paste and the list stays.
  clipboard->setText("01 02 03 04 05 06\n7 8 9\n");
  s.trigger("CombsPaste");
  // The quoted line has three numbers, and even the valid first line is not applied.
  QCOMPARE(s.dialogs.texts(BoxKind::Error), std::vector<std::string>{"Некорректная комбинация: \"7 8 9\"!"});
  QCOMPARE(s.panel(), QString("Комбинаций: 3"));

  s.trigger("CombsSelectAll");
  QCOMPARE(s.tab()->selectedRows().size(), std::size_t{3});
}

void CombsTest::lastDrawsSearchAndDistinctNumbers() {
  Started s;
  // Enter in the field removes the combinations of the last two draws.
  QVERIFY(!s.action("CombsDelExists")->isEnabled());  // N = 0
  // Setting the field to 2 enables the command; Return in the field then runs it.
  s.tab()->exclude()->setValue(2);
  QVERIFY(s.action("CombsDelExists")->isEnabled());
  QTest::keyClick(s.tab()->exclude(), Qt::Key_Return);
  // 13983816 minus the two distinct combinations of draws 3 and 2.
  QCOMPARE(s.panel(), QString("Комбинаций: 13983814"));
  QCOMPARE(s.log().rows().back().title, std::string("Последние тиражи"));
  QCOMPARE(s.log().rows().back().values, std::string("2"));

  // The search in the archive for the focused row.
  generateCommand(s.window->host(), s.window->workspace().combs, s.window->workspace().filterLog, 2, "3;7;12;25;31;40");
  QCOMPARE(s.panel(), QString("Комбинаций: 1"));
  // Both commands need a current row, and the new list has none yet.
  QVERIFY(!s.action("CombsFindInDraws")->isEnabled());
  QVERIFY(!s.action("CombsInfo")->isEnabled());
  s.list()->setCurrentIndex(s.list()->model()->index(0, 0));
  bool detailed = false;
  whenDialogOpens<InfoDialog>([&](InfoDialog* d) {
    detailed = true;
    d->reject();
  });
  s.trigger("CombsInfo");
  QVERIFY(detailed);
  s.trigger("CombsFindInDraws");
  const auto info = s.dialogs.texts(BoxKind::Information);
  QCOMPARE(info.size(), std::size_t{1});
  // Found in draw 3, which holds the same set drawn in another order.
  QVERIFY(info[0].starts_with(str(Str::CombFoundInDraws)));
  QVERIFY(info[0].find("Тираж № 3 ") != std::string::npos);

  s.trigger("CombsCheckNums");
  // The single combination has six numbers, all of them distinct.
  QCOMPARE(s.dialogs.texts(BoxKind::Information).back(),
           std::string("В текущем списке комбинаций содержится 6 уникальных номеров"));
}

void CombsTest::otherAreasChangesAndColouring() {
  Started s;
  // Another area keeps or deletes: the list, panel 3 and the log follow its announcement.
  CombLists& lists = s.window->workspace().combs;
  // Calling saveUndo before the change is what enables undo afterwards.
  lists.saveUndo();
  lists.list.setCount(10);
  s.window->workspace().filterLog.add({"Числа тиража", "7; 12", 10, FilterLogRow::Icon::Keep});
  // Only the announcement makes the tab, panel 3 and the filters view follow the direct changes
  // above.
  announceCombinations(lists);
  QCOMPARE(s.panel(), QString("Комбинаций: 10"));
  QCOMPARE(s.tab()->filters()->model()->index(0, 1).data().toString(), QString("7; 12"));
  QVERIFY(s.action("CombsUndo")->isEnabled());

  // Channel colours on the value cells only; the toggle is written at once.
  const QModelIndex value = s.list()->model()->index(0, 1);
  const QColor white(Qt::white);
  QVERIFY(value.data(Qt::BackgroundRole).value<QColor>() != white);
  QCOMPARE(s.list()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), white);
  QVERIFY(s.action("ViewColorCombs")->isChecked());
  // Turning the colours off clears the cell background and writes the layout flag at once.
  s.trigger("ViewColorCombs");
  QCOMPARE(value.data(Qt::BackgroundRole).value<QColor>(), white);
  QVERIFY(!s.window->controller().layout().flag(layout::ColorCombs));
  QVERIFY(!s.action("ViewColorCombs")->isChecked());
}

void CombsTest::layoutKeysAreKept() {
  TempDir dir;
  writeArchive(dir);
  {
    ScriptedHost dialogs;
    dialogs.answers = {false};
    auto window = openWindow(dir, dialogs);
    window->runStartupStep();
    auto* tab = window->findChild<CombsTab*>();
    tab->exclude()->setValue(5);
    tab->combs()->setColumnWidth(0, 95);
  }
  const IniFile ini = IniFile::load(dir / "Tombaro_6r49.frm");
  QCOMPARE(ini.readString("TFormMain", "DrawsExclude", ""), std::string("5"));
  // Keys this test never touches are written too, with the values checked here.
  QCOMPARE(ini.readString("TFormMain", "FiltersHeight", ""), std::string("127"));
  QCOMPARE(ini.readString("TFormMain", "lvCombs.Column0", ""), std::string("95"));
  QCOMPARE(ini.readString("TFormMain", "lvFilters.Column1", ""), std::string("150"));

  ScriptedHost dialogs;
  dialogs.answers = {false};
  // No start-up step runs here, so the field value and the column width come from the layout file
  // alone.
  auto window = openWindow(dir, dialogs);
  auto* tab = window->findChild<CombsTab*>();
  QCOMPARE(tab->exclude()->value(), 5);
  QCOMPARE(tab->combs()->columnWidth(0), 95);
}

void CombsTest::fullRefreshShowsAStoppableProgressAndQuits() {
  TempDir dir;
  writeArchive(dir);
  ScriptedHost dialogs;
  dialogs.answers = {false};
  // The fullrefresh argument makes the start-up step run the full pass.
  auto window = openWindow(dir, dialogs, {"fullrefresh"});
  // The user stops the pass as soon as its progress window shows.
  QString caption;
  // Polls every millisecond. The timer can only fire while the pass processes events; it cancels
  // once and then stops.
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* progress = window->findChild<QProgressDialog*>();
    if (!progress || !progress->isVisible()) return;
    caption = progress->labelText();
    progress->cancel();
    poll.stop();
  });
  poll.start();
  window->runStartupStep();
  QCOMPARE(caption, QString("Создание файлов для полного набора комбинаций..."));
  // Stopping the pass asks the window to quit.
  QVERIFY(window->quitRequested());
  const auto* progress = window->findChild<QProgressDialog*>();
  QVERIFY(!progress || !progress->isVisible());
  // Stopped before the pass went past its first file.
  int files = 0;
  // The error_code overload counts a missing folder as zero files instead of throwing.
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(dir / "Prefetchs", ec)) files += f.is_regular_file();
  QVERIFY(files <= 1);
}

QTEST_MAIN(CombsTest)

#include "combs_test.moc"
