// The online script catalogue panel under the script list against the project's catalogue server
// on 127.0.0.1, driven offscreen: the list, its columns and filter, download, the publish dialog
// (the focus back on a title the server reports as taken), read-only properties, rating with a
// comment and the ratings window, hiding and the filter "Скрытые", hiding the panel.
// With TOMBARO_SHOTS naming a folder the panel and the two windows are saved there as pictures.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "areas/library_area.h"
#include "areas/script_area.h"
#include "base/strings.h"
#include "model/settings.h"
#include "qt_host.h"
#include "scripts/library_panel.h"
#include "scripts/script_library.h"
#include "scripts/script_publish_dialog.h"
#include "scripts/script_rates_dialog.h"
#include "scripts/script_tab.h"
#include "support/catalogue_server.h"
#include "support/screenshot.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::shoot;
using test::ScriptedHost;
using test::whenDialogOpens;

namespace {

// Three lines with a separator in the middle. Downloads are compared against them, which is why
// the script list shows three rows.
const ScriptText kLines = {"FULL:0#RAND| | | | | | | |первая", "", "CURR:0#ALL| | | | | | | |вторая"};


// A script published by another user.
int publishOthers(const std::string& site, const test::TempDir& dir, const std::string& title) {
  // Points a separate settings file at the server under another author, so the script published
  // here is not the panel user's own.
  test::pointAtCatalogue(dir / "other.ini", site, "Иван Петров", "ivan@example.com");
  const auto access = net::catalogueAccess(AnalysisSettings(dir / "other.ini"), 1049, nullptr);
  Script script;
  script.assign(kLines);
  tScriptData data = newScriptData("Иван Петров", 1049);
  data.title = title;
  // The CRLF in the description comes back as one space in the list's comments column and as a
  // newline in the properties dialog.
  data.description = "Проверенный сценарий\r\nдля прогнозов";
  ScriptedHost host;
  ScriptLibrary library;
  // Returns the new script's id, or -1 when publishing fails.
  return library.publish(host, access, data, script).value_or(-1);
}

// Reads a cell's display text; a cell with no value reads as an empty string.
QString cell(QTableView* list, int row, int column) { return list->model()->index(row, column).data().toString(); }

// Each test gets a fresh folder and catalogue database, so rows published by one test never appear
// in another.
struct Session {
  test::TempDir dir;
  // Declared after dir, and members are built in declaration order, so the folder exists when the
  // database path is taken from it.
  test::CatalogueServer server{dir / "catalogue.db"};
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;
  int id = -1;

  Session() {
    // The other author's script is published before the window opens, so the panel's first load
    // already lists it.
    id = publishOthers(server.url(), dir, "Сценарий Ивана");
    test::prepareSampleFolder(dir);
    // The sample folder's own settings are then pointed at the same server under the panel user's
    // name, the author the publish dialog shows.
    test::pointAtCatalogue(dir / "Tombaro_6r49.ini", server.url(), "Ольга", "olga@example.com");
    window = test::openWindow(dir, dialogs, {}, QSize(1366, 768));
    window->resize(1366, 768);
    window->runStartupStep();
    window->activateTab(MainTab::Script);
  }
  LibraryPanel* panel() const { return window->area<LibraryArea>().panel(); }
  QTableView* list() const { return panel()->list(); }
  // Refreshes every action's state before returning one, so enabled and checked reflect the latest
  // selection and list.
  QAction* action(const char* name) const {
    window->actions().updateAll();
    return window->actions().action(name);
  }
};

}  // namespace

class ScriptLibraryTest : public QObject {
  Q_OBJECT
 private slots:
  void panelListsFiltersAndDownloads();
  void publishKeepsTheFocusOnATakenTitle();
  void propertiesAreReadOnlyAndRatingsAreShown();
};

void ScriptLibraryTest::panelListsFiltersAndDownloads() {
  Session s;
  // A positive id shows that the publish at session start reached the server.
  QVERIFY(s.id > 0);
  QTableView* list = s.list();
  QCOMPARE(list->objectName(), QString("lvOnlineScripts"));
  QVERIFY(s.panel()->isVisibleTo(s.window.get()));
  QCOMPARE(list->model()->columnCount(), 13);
  const QStringList captions = {"Тип",    "Название", "Автор",       "Программа", "Версия",    "Язык",      "Создан",
                                "Рейтинг", "Оценок",  "Ваша оценка", "Загрузок",  "Последняя", "Комментарии"};
  for (int c = 0; c < 13; ++c) QCOMPARE(list->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
  QCOMPARE(list->model()->rowCount(), 1);
  QCOMPARE(cell(list, 0, 0), QString("Общий"));
  QCOMPARE(cell(list, 0, 1), QString("Сценарий Ивана"));
  QCOMPARE(cell(list, 0, 3), QString("Tombaro_6r49"));
  QCOMPARE(cell(list, 0, 5), QString("RUS"));
  QCOMPARE(cell(list, 0, 12), QString("Проверенный сценарий для прогнозов"));
  QVERIFY(!list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  QComboBox* filter = s.panel()->filter();
  QCOMPARE(filter->objectName(), QString("cbOnlineScriptsFilter"));
  QCOMPARE(filter->count(), 8);
  // Index 2 is the filter chosen at start; index 0 is the one that later lists the hidden script.
  QCOMPARE(filter->currentIndex(), 2);
  QCOMPARE(filter->itemText(0), QString("Скрытые"));
  QCOMPARE(filter->toolTip(), QString("Фильтр сценариев"));

  // Nothing focused: only refresh and publish (the script is empty: not even that).
  QVERIFY(s.action("ScriptLibraryRefresh")->isEnabled());
  QVERIFY(!s.action("ScriptLibraryDownload")->isEnabled());
  QVERIFY(!s.action("ScriptLibraryUpload")->isEnabled());
  list->selectRow(0);
  QVERIFY(s.action("ScriptLibraryDownload")->isEnabled());
  // The script belongs to the other author, so Replace and Delete stay off for it.
  QVERIFY(!s.action("ScriptLibraryReplace")->isEnabled());  // not hers
  QVERIFY(!s.action("ScriptLibraryDelete")->isEnabled());
  // Rate0 clears a rating, so it stays off until the user has rated.
  QVERIFY(!s.action("ScriptLibraryRate0")->isEnabled());    // not rated
  QVERIFY(s.action("ScriptLibraryRate3")->isEnabled());
  s.action("ScriptLibraryDownload")->trigger();
  // Download replaces the current script with the published lines, separator included. The script
  // is then not empty, so Upload turns on.
  QCOMPARE(s.window->workspace().script.lines(), kLines);
  QCOMPARE(s.window->area<ScriptArea>().tab()->model()->rowCount(), 3);
  QVERIFY(s.action("ScriptLibraryUpload")->isEnabled());
  shoot(s.window.get(), "library-panel");

  // Hide it: gone from the default list; the filter "Скрытые" lists it, the command checked.
  list->selectRow(0);
  // Hiding removes the row from the default filter's list at once.
  s.action("ScriptLibraryHide")->trigger();
  QCOMPARE(list->model()->rowCount(), 0);
  filter->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, the signal a user's pick sends, so the test emits it
  // to make the panel reload.
  emit filter->activated(0);
  QCOMPARE(list->model()->rowCount(), 1);
  // Column 9, the user's own rating, reads Скрытый for a hidden script.
  QCOMPARE(cell(list, 0, 9), QString("Скрытый"));
  // The chosen filter index is written to the layout file as soon as it is picked.
  QCOMPARE(LayoutFile(s.dir / "Tombaro_6r49.frm").get(layout::ScriptLibraryFilter), 0);
  list->selectRow(0);
  QVERIFY(s.action("ScriptLibraryHide")->isChecked());
  s.action("ScriptLibraryHide")->trigger();  // shown again
  QCOMPARE(list->model()->rowCount(), 0);

  // Hiding the panel empties the list and is remembered.
  QAction* on = s.action("ScriptLibrary");
  // The panel's toggle is checked at start and bound to Ctrl+L. Turning it off hides the panel,
  // stores the flag in the layout file and disables refresh.
  QVERIFY(on->isChecked());
  QCOMPARE(on->shortcut(), QKeySequence("Ctrl+L"));
  on->trigger();
  QVERIFY(!s.panel()->isVisibleTo(s.window.get()));
  QCOMPARE(LayoutFile(s.dir / "Tombaro_6r49.frm").flag(layout::ScriptLibraryOn), false);
  QVERIFY(!s.action("ScriptLibraryRefresh")->isEnabled());
  on->trigger();
  QVERIFY(s.panel()->isVisibleTo(s.window.get()));
  // Showing it again reloads with the filter still on Скрытые. Nothing is hidden any more, so the
  // list is empty.
  QCOMPARE(list->model()->rowCount(), 0);  // the filter "Скрытые" still
  QVERIFY(s.dialogs.texts(BoxKind::Error).empty());
}

void ScriptLibraryTest::publishKeepsTheFocusOnATakenTitle() {
  Session s;
  // Assigning lines straight to the workspace script makes it non-empty, which is what enables
  // Upload.
  s.window->workspace().script.assign(kLines);
  QVERIFY(s.action("ScriptLibraryUpload")->isEnabled());
  bool checked = false;
  whenDialogOpens<ScriptPublishDialog>([&](ScriptPublishDialog* d) {
    // These are the defaults for a new script: the panel user as author, public, this program
    // only, and a 64-character title limit.
    QCOMPARE(d->windowTitle(), QString("Свойства сценария"));
    QCOMPARE(d->author()->text(), QString("Ольга"));
    QVERIFY(d->publicButton()->isChecked());
    QVERIFY(d->thisAppButton()->isChecked());
    QCOMPARE(d->thisAppButton()->text(), QString("Только в \"Tombaro_6r49\""));
    QCOMPARE(d->okButton()->toolTip(), QString("Отправить сценарий на сервер"));
    QCOMPARE(d->title()->maxLength(), 64);
    // The title differs from the published one only in case, and the server reports it as taken.
    // Focus is moved to the author first, to show that the refusal brings it back to the title.
    d->title()->setText("СЦЕНАРИЙ ИВАНА");
    d->descr()->setPlainText("Мой\nсценарий");
    d->author()->setFocus();
    d->accept();
    // A refused OK leaves the dialog open for another try.
    QVERIFY(d->isVisible());
    QCOMPARE(s.dialogs.texts(BoxKind::Error).back(), str(Str::LibraryTitleTaken));
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->title()));
    d->title()->setText("Сценарий Ольги");
    d->privateButton()->setChecked(true);
    shoot(d, "library-publish");
    d->accept();
    checked = true;
  });
  s.action("ScriptLibraryUpload")->trigger();
  QVERIFY(checked);
  // Exactly one error came, the taken title; the second OK went through.
  QCOMPARE(s.dialogs.texts(BoxKind::Error).size(), std::size_t{1});
  QTableView* list = s.list();
  QCOMPARE(list->model()->rowCount(), 2);
  // The new script, focused (two scripts published within one second may come in either order).
  QCOMPARE(cell(list, list->currentIndex().row(), 0), QString("Мой"));
  QCOMPARE(cell(list, list->currentIndex().row(), 1), QString("Сценарий Ольги"));
  // The new script is the panel user's own, so Replace and Delete are on for it.
  QVERIFY(s.action("ScriptLibraryReplace")->isEnabled());
  QVERIFY(s.action("ScriptLibraryDelete")->isEnabled());
  s.action("ScriptLibraryRefresh")->trigger();
  QCOMPARE(list->model()->rowCount(), 2);
  QCOMPARE(cell(list, list->currentIndex().row(), 1), QString("Сценарий Ольги"));  // the focus kept over the refresh

  // The delete question is answered Yes. It names the script by title, and the list drops back to
  // the other author's script.
  s.dialogs.answers = {true};
  s.action("ScriptLibraryDelete")->trigger();
  QCOMPARE(s.dialogs.questions.back().text, std::string("Вы действительно хотите удалить сценарий \"Сценарий Ольги\"?"));
  QCOMPARE(list->model()->rowCount(), 1);
}

void ScriptLibraryTest::propertiesAreReadOnlyAndRatingsAreShown() {
  Session s;
  QTableView* list = s.list();
  list->selectRow(0);
  bool shown = false;
  // The other author's script opens read-only: its text fields are locked, its choices disabled,
  // and it has no OK button, which okButton reports as null.
  whenDialogOpens<ScriptPublishDialog>([&](ScriptPublishDialog* d) {
    QCOMPARE(d->title()->text(), QString("Сценарий Ивана"));
    QCOMPARE(d->author()->text(), QString("Иван Петров"));
    QCOMPARE(d->descr()->toPlainText(), QString("Проверенный сценарий\nдля прогнозов"));
    QVERIFY(d->title()->isReadOnly() && d->author()->isReadOnly() && d->descr()->isReadOnly());
    QVERIFY(!d->language()->isEnabled() && !d->publicButton()->isEnabled() && !d->anyAppButton()->isEnabled());
    QVERIFY(!d->okButton());
    shown = true;
  });
  // The doubleClicked signal is emitted directly, which opens the properties for that row.
  emit list->doubleClicked(list->model()->index(0, 1));
  QVERIFY(shown);

  // Rate with a comment; the ratings window shows it.
  s.dialogs.inputs = {std::string("Отлично работает")};
  s.action("ScriptLibraryRate5")->trigger();
  QCOMPARE(s.dialogs.inputBoxes.back().title, std::string("Комментарий"));
  QCOMPARE(cell(list, 0, 9), QString("5"));
  list->selectRow(0);
  // Only the chosen rating's action is checked. Rate0 is now on, since there is a rating to clear.
  QVERIFY(s.action("ScriptLibraryRate5")->isChecked());
  QVERIFY(!s.action("ScriptLibraryRate4")->isChecked());
  QVERIFY(s.action("ScriptLibraryRate0")->isEnabled());
  bool rated = false;
  whenDialogOpens<ScriptRatesDialog>([&](ScriptRatesDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Оценки пользователей"));
    QTableView* rates = d->list();
    QCOMPARE(rates->model()->rowCount(), 1);
    QCOMPARE(cell(rates, 0, 0), QString("Ольга"));
    QCOMPARE(cell(rates, 0, 1), QString("5"));
    QCOMPARE(cell(rates, 0, 3), QString("Tombaro_6r49"));
    QCOMPARE(cell(rates, 0, 5), QString("Отлично работает"));
    shoot(d, "library-rates");
    rated = true;
  });
  s.action("ScriptLibraryRates")->trigger();
  QVERIFY(rated);
  list->selectRow(0);
  // Rate0 clears the rating and leaves column 9 empty.
  s.action("ScriptLibraryRate0")->trigger();
  QCOMPARE(cell(list, 0, 9), QString());
  QVERIFY(s.dialogs.texts(BoxKind::Error).empty());
}

QTEST_MAIN(ScriptLibraryTest)
#include "script_library_test.moc"
