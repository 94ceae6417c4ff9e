// The filters area, driven offscreen: the filter editor with its input rules and refusals, the
// favourites manager, the reset of the favourites and the method description.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "areas/stats_area.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "combs/filter_item.h"
#include "filters/filter_dialog.h"
#include "filters/filter_help_dialog.h"
#include "filters/manager_dialog.h"
#include "main/main_window.h"
#include "stats/stats_tab.h"
#include "widgets/method_picker.h"
#include "support/change_counter.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;
using test::whenDialogOpens;

namespace {
struct Opened {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;

  Opened() {
    // The host hands out answers in order. This single "no" is used up by the start-up step, so a
    // test that needs more answers must set the list again, as resetAndDescription does.
    dialogs.answers = {false};  // the download question at start-up
    window = openWindow(dir, dialogs);
    window->runStartupStep();
  }
  TStatList& registry() { return window->workspace().registry; }
  // The registry index of a method code. The tests use it both as the combo boxes' item data and
  // as the key for the manager's entry items.
  int entry(const char* code) { return registry().indexOfCode(code); }
  QAction* action(const char* name) {
    // Updating every action first means that isEnabled and trigger see the state for the current
    // selection.
    window->actions().updateAll();
    return window->actions().action(name);
  }
  // The statistics tab's method list, selecting an entry.
  void selectStatMethod(int entry) {
    QComboBox* list = window->area<StatsArea>().tab()->picker()->methodList();
    // findData gives -1 for a method that is not in the list. Without this check,
    // setCurrentIndex(-1) would quietly clear the selection instead of failing.
    QVERIFY(list->findData(entry) >= 0);
    list->setCurrentIndex(list->findData(entry));
  }
};

// Accepting directly runs the dialog's checks. After each refusal the tests see that the dialog is
// still visible.
void clickOk(FilterDialog* d) { d->accept(); }
}  // namespace

class FiltersTest : public QObject {
  Q_OBJECT

 private slots:
  void editorRefusesAndReturnsTheItem();
  void editorInputRulesAndEnabledControls();
  void managerStoresFavouritesAndTitles();
  void resetAndDescription();
};

void FiltersTest::editorRefusesAndReturnsTheItem() {
  Opened o;
  o.selectStatMethod(o.entry("SUM1"));  // a method without value lists
  bool drove = false;
  // The callback drives the dialog while editFilter holds it open. drove is set just before the
  // last OK, so if a failed check ends the callback early, that shows up after editFilter returns.
  whenDialogOpens<FilterDialog>([&](FilterDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Фильтр"));
    QCOMPARE(d->method()->currentData().toInt(), o.entry("SUM1"));  // the statistics tab's selection
    QCOMPARE(d->sortColumn()->currentIndex(), 1);
    QCOMPARE(d->sortColumn()->currentText(), QString("Количество"));
    QCOMPARE(d->levelMode()->count(), 32);
    QCOMPARE(d->stopMode()->count(), 6);
    QCOMPARE(d->stopValue()->value(), 1);

    // A length of "0" is refused as a bad range, and the focus goes back to the length field.
    d->length()->setText("0");
    clickOk(d);
    QVERIFY(d->isVisible());
    QCOMPARE(o.dialogs.texts(BoxKind::Error).back(), str(Str::BadRange));
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->length()));

    d->length()->setText("10, 20");
    // With SUM1 selected, level mode 31 is refused because that method has no value lists, and the
    // focus moves to the level mode list.
    d->levelMode()->setCurrentIndex(31);
    d->levelValue()->setText("5");
    clickOk(d);
    QCOMPARE(o.dialogs.texts(BoxKind::Error).back(), str(Str::NoValueListForMethod));
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->levelMode()));

    // Switching to NUMS lifts that refusal. Level mode 13 then needs a level value, so an empty
    // one gives a bad range with the focus on the value field.
    d->method()->setCurrentIndex(d->method()->findData(o.entry("NUMS")));
    d->levelMode()->setCurrentIndex(13);
    d->levelValue()->setText("");
    clickOk(d);
    QCOMPARE(o.dialogs.texts(BoxKind::Error).back(), str(Str::BadRange));
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->levelValue()));

    d->levelValue()->setText("5");
    // Multi-select together with stop mode 1 is refused. That makes four refusals, each adding
    // exactly one error box.
    d->multiSelect()->setChecked(true);
    d->stopMode()->setCurrentIndex(1);
    clickOk(d);
    QCOMPARE(o.dialogs.texts(BoxKind::Error).back(), str(Str::MultiSelectStopRefused));
    QCOMPARE(o.dialogs.texts(BoxKind::Error).size(), std::size_t{4});
    QVERIFY(d->isVisible());

    // Stop mode 3 with the value 4 passes. Together with the new direction, filter mode and sort
    // column, it produces the text checked after editFilter returns.
    d->stopMode()->setCurrentIndex(3);
    d->stopValue()->setValue(4);
    d->direction()->setCurrentIndex(1);
    d->filterMode()->setCurrentIndex(1);
    d->sortColumn()->setCurrentIndex(12);
    drove = true;
    clickOk(d);
  });
  // editFilter returns the edited item on OK and nothing on Cancel.
  const auto item = editFilter(*o.window, TFilterItem{});
  QVERIFY(drove);
  QVERIFY(item.has_value());
  // The length keeps its spacing "10, 20" as typed, and the level value 5 and the stop value 4
  // appear in their fields.
  QCOMPARE(filterText(*item, o.registry()), std::string("BMF12#NUMS:10, 20#CMV:5#ST:4"));

  // Opening on that item shows it again; Cancel gives nothing.
  whenDialogOpens<FilterDialog>([&](FilterDialog* d) {
    // Reopening on the returned item loads each field set in the first pass.
    QCOMPARE(d->method()->currentData().toInt(), o.entry("NUMS"));
    QCOMPARE(d->length()->text(), QString("10, 20"));
    QCOMPARE(d->levelMode()->currentIndex(), 13);
    QCOMPARE(d->stopValue()->value(), 4);
    QVERIFY(d->multiSelect()->isChecked());
    d->reject();
  });
  QVERIFY(!editFilter(*o.window, *item).has_value());
}

void FiltersTest::editorInputRulesAndEnabledControls() {
  Opened o;
  bool drove = false;
  // The coefficients "0.5:-1:2:1:0" feed the weight controls. The third one shows as weight level
  // 2.0. Setting weight count to 1.5 replaces the first, giving "1.5:-1:2:1:0", and level mode 20
  // turns WMV into WLV.
  const TFilterItem item = parseFilterText("TSD1#NUMS:10#WMV:5#SF:1#0.5:-1:2:1:0", o.registry());
  whenDialogOpens<FilterDialog>([&](FilterDialog* d) {
    // The text fields drop every key but digits, ",", "-" and ";".
    d->length()->clear();
    // keyClicks types one character at a time, and the field drops the letters, the space and the
    // ".". So "1a0, 2;x-3." becomes "10,2;-3", while setText is not filtered and keeps "10, 20".
    QTest::keyClicks(d->length(), "1a0, 2;x-3.");
    QCOMPARE(d->length()->text(), QString("10,2;-3"));

    // The item's own coefficients, enabled for a "Вес" mode with the override on.
    QVERIFY(d->weightOverride()->isEnabled() && d->weightOverride()->isChecked());
    QCOMPARE(d->weightLevel()->value(), 2.0);
    QVERIFY(d->weightCount()->isEnabled() && d->useAbsValues()->isEnabled());
    // Clearing the override disables the coefficient controls. Level mode 5 then disables the
    // override itself, and level mode 20 enables it again.
    d->weightOverride()->setChecked(false);
    QVERIFY(!d->weightCount()->isEnabled() && !d->usePercents()->isEnabled());
    d->weightOverride()->setChecked(true);
    d->levelMode()->setCurrentIndex(5);
    QVERIFY(!d->weightOverride()->isEnabled() && !d->weightDeviation()->isEnabled());
    d->levelMode()->setCurrentIndex(20);
    d->weightCount()->setValue(1.5);
    d->length()->setText("10");
    drove = true;
    clickOk(d);
  });
  const auto edited = editFilter(*o.window, item);
  QVERIFY(drove);
  QVERIFY(edited.has_value());
  QCOMPARE(filterText(*edited, o.registry()), std::string("TSD1#NUMS:10#WLV:5#SF:1#1.5:-1:2:1:0"));
}

void FiltersTest::managerStoresFavouritesAndTitles() {
  Opened o;
  // Counting starts here, so the expected single change belongs to the manager's OK alone.
  test::ChangeCounter<RegistryChanged> refilled(o.window->workspace().changes);
  const int nums = o.entry("NUMS"), digs = o.entry("DIGS"), even = o.entry("EVEN");
  bool drove = false;
  whenDialogOpens<ManagerDialog>([&](ManagerDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Менеджер избранных методов расчета статистики"));
    QCOMPARE(d->total()->text(), QString("всего %1 методов").arg(o.registry().count()));
    QCOMPARE(d->tree()->topLevelItemCount(), kStatGroups);
    QCOMPARE(d->tree()->topLevelItem(0)->text(0), QString("{ num } Числа тиража"));
    QCOMPARE(d->entryItem(static_cast<std::size_t>(nums))->checkState(0), Qt::Checked);

    // After unmarking all, clicks mark NUMS and DIGS. The click on a group node marks nothing,
    // which is why the stored favourites become "NUMS,DIGS".
    d->button("btnUnmarkAll")->click();
    QCOMPARE(d->entryItem(static_cast<std::size_t>(nums))->checkState(0), Qt::Unchecked);
    emit d->tree()->itemClicked(d->entryItem(static_cast<std::size_t>(nums)), 0);
    emit d->tree()->itemClicked(d->entryItem(static_cast<std::size_t>(digs)), 0);
    emit d->tree()->itemClicked(d->tree()->topLevelItem(1), 0);  // a group node has no mark
    QCOMPARE(d->entryItem(static_cast<std::size_t>(digs))->checkState(0), Qt::Checked);

    // Group marks for the group of the selected node.
    d->tree()->setCurrentItem(d->tree()->topLevelItem(1));
    d->button("btnMarkGroup")->click();
    d->button("btnUnmarkGroup")->click();

    d->tree()->setCurrentItem(d->entryItem(static_cast<std::size_t>(even)));
    // This nested handler answers the rename prompt that btnRename opens. The prompt starts with
    // the method's current title.
    whenDialogOpens<QInputDialog>([](QInputDialog* input) {
      QCOMPARE(input->windowTitle(), QString("Переименование"));
      QCOMPARE(input->labelText(), QString("Введите наименование фильтра:"));
      QCOMPARE(input->textValue(), QString("Количество четных чисел в тираже (Ч:Н)"));
      input->setTextValue("Чётные");
      input->accept();
    });
    d->button("btnRename")->click();
    QCOMPARE(d->entryItem(static_cast<std::size_t>(even))->text(0), QString("Чётные"));
    d->ordered()->setChecked(true);
    drove = true;
    d->accept();
  });
  // On OK the registry takes the favourites, the custom title and the ordering, signals one
  // change, and writes all three to the .flt file read back below.
  o.action("FiltersManager")->trigger();
  QVERIFY(drove);
  QCOMPARE(o.registry().favoritesText(), std::string("NUMS,DIGS"));
  QCOMPARE(o.registry().entry(static_cast<std::size_t>(even)).CustomTitle, std::string("Чётные"));
  QVERIFY(o.registry().Ordered);
  QCOMPARE(refilled.count(), 1);
  const IniFile names = IniFile::load(o.dir / "Tombaro_6r49.flt");
  QCOMPARE(names.readString("FILTERS", "Favorites", ""), std::string("NUMS,DIGS"));
  QCOMPARE(names.readString("FILTERS", "Ordered", ""), std::string("1"));
  QCOMPARE(names.readString("STRINGS_RUS", "EVEN", ""), std::string("Чётные"));

  // Cancel keeps everything as it was.
  whenDialogOpens<ManagerDialog>([&](ManagerDialog* d) {
    // Cancel discards the mark-all. The favourites and the change count stay as they were.
    d->button("btnMarkAll")->click();
    d->reject();
  });
  o.action("FiltersManager")->trigger();
  QCOMPARE(o.registry().favoritesText(), std::string("NUMS,DIGS"));
  QCOMPARE(refilled.count(), 1);
}

void FiltersTest::resetAndDescription() {
  Opened o;
  // Narrowing the favourites to NUMS clears AllFavorites, so the reset has something to restore.
  o.registry().setFavoritesText("NUMS");
  test::ChangeCounter<RegistryChanged> refilled(o.window->workspace().changes);
  // One answer for each reset. "No" leaves the favourites alone. "Yes" restores all of them,
  // signals one change and stores an empty Favorites. The default "x" separates an empty key from
  // a missing one.
  o.dialogs.answers = {false, true};
  o.action("FiltersReset")->trigger();
  QVERIFY(!o.registry().AllFavorites);
  o.action("FiltersReset")->trigger();
  QCOMPARE(o.dialogs.questions.back().text, str(Str::ResetFavoritesQuestion));
  QVERIFY(o.registry().AllFavorites);
  QCOMPARE(refilled.count(), 1);
  QCOMPARE(IniFile::load(o.dir / "Tombaro_6r49.flt").readString("FILTERS", "Favorites", "x"), std::string(""));

  // The description of the statistics tab's method: without a help file, what the method is.
  o.selectStatMethod(o.entry("EVEN"));
  QVERIFY(o.action("FiltersInfo")->isEnabled());
  bool drove = false;
  whenDialogOpens<FilterHelpDialog>([&](FilterHelpDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Описание методики расчета"));
    const QString text = d->browser()->toPlainText();
    QVERIFY2(text.contains("Метод: EVEN") && text.contains("особенности: NG"), qPrintable(text));
    drove = true;
    d->reject();
  });
  o.action("FiltersInfo")->trigger();
  QVERIFY(drove);
}

// QTEST_MAIN creates the application and runs each private slot in declaration order.
QTEST_MAIN(FiltersTest)
#include "filters_test.moc"
