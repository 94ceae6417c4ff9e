// The systems tab against the project's catalogue server on 127.0.0.1, driven offscreen: the list
// and its columns, download, the system dialog (normalising, the checks on OK, read-only mode),
// system play, publish, delete, and hiding the tab.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "areas/systems_area.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "model/settings.h"
#include "qt_host.h"
#include "support/catalogue_server.h"
#include "stakes/multi_stake_dialog.h"
#include "systems/system_dialog.h"
#include "systems/systems_tab.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::ScriptedHost;
using test::whenDialogOpens;

namespace {


// A system published by another user.
int publishOthers(const std::string& site, const test::TempDir& dir) {
  // Another settings file points at the same catalogue under a different user, so the system
  // published here is not the test user's own, which keeps SystemsDel disabled for it later.
  test::pointAtCatalogue(dir / "other.ini", site, "Иван", "ivan@example.com");
  const auto access = net::catalogueAccess(AnalysisSettings(dir / "other.ini"), 1049, nullptr);
  tSystemData d;
  // The info is cleared before the fields are set, so only these values reach the catalogue; the
  // two lines over numbers 1..7 are what the list later shows as 07 numbers and 2 combinations.
  d.info = {};
  d.info.nums = 7;
  d.info.title = "Чужая система";
  d.info.descr = "Описание";
  d.info.author = "Иван";
  d.info.cl_mail = "ivan@example.com";
  d.clist = "01 02 03 04 05 06\n07 06 05 04 03 02";
  ScriptedHost host;
  SystemsCatalogue systems(dir / "other");
  // Returns the new catalogue id, or -1 when saving gives nothing; the caller requires a positive
  // id.
  return systems.save(host, access, d).value_or(-1);
}

// The display text of one cell of the list's model.
QString cell(QTableView* list, int row, int column) { return list->model()->index(row, column).data().toString(); }

}  // namespace

class SystemsTest : public QObject {
  Q_OBJECT
 private slots:
  void listDownloadAndReadOnlyProperties();
  void dialogNormalisesAndChecksInOrder();
  void publishDeleteAndHide();
  void startUpWithoutACatalogueSiteIsQuiet();
};

// One published system seen by a user who is not its author: its row, a download into the Systems
// folder, the read-only property dialog and system play over the start-up combination list.
void SystemsTest::listDownloadAndReadOnlyProperties() {
  test::TempDir dir;
  test::CatalogueServer server(dir / "catalogue.db");
  const int id = publishOthers(server.url(), dir);
  QVERIFY(id > 0);
  test::prepareSampleFolder(dir);
  // The test user gets her own name and mail, differing from the system's author.
  test::pointAtCatalogue(dir / "Tombaro_6r49.ini", server.url(), "Ольга", "olga@example.com");
  // The start-up combination list is built from these settings; the system-play check below
  // expects it to hold seven entries.
  IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& f) {
    f.write("GLOBAL", "CombsGenerateMode", "2");
    f.write("GLOBAL", "CombsGenerateParameters", "5,17,3,44,9,21,30");
  });
  ScriptedHost dialogs;
  auto window = test::openWindow(dir, dialogs);
  window->runStartupStep();
  QTableView* list = window->area<SystemsArea>().tab()->list();
  QCOMPARE(list->objectName(), QString("lvSystems"));
  QCOMPARE(list->model()->columnCount(), 11);
  QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("Название"));
  QCOMPARE(list->model()->headerData(10, Qt::Horizontal).toString(), QString("Ссылка"));
  QCOMPARE(list->model()->rowCount(), 1);
  QCOMPARE(cell(list, 0, 0), QString("Чужая система"));
  QCOMPARE(cell(list, 0, 2), QString("07"));
  QCOMPARE(cell(list, 0, 4), QString("2"));
  QCOMPARE(cell(list, 0, 6), QString());
  // The first column carries an icon as well as the title.
  QVERIFY(!list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

  QAction* download = window->actions().action("SystemsDownload");
  QAction* del = window->actions().action("SystemsDel");
  list->selectRow(0);
  window->actions().updateAll();
  QVERIFY(download->isEnabled());
  QVERIFY(!del->isEnabled());  // not her own
  download->trigger();
  QCOMPARE(cell(list, 0, 6), QString("Загружена"));
  // The stored file name takes the id padded to four digits, so id 12 gives 6-07-0_0012.dat.
  QVERIFY(std::filesystem::exists(dir / "Systems" / fmt("6-07-0_%.4d.dat", id)));

  bool checked = false;
  whenDialogOpens<SystemDialog>([&](SystemDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Система"));
    QCOMPARE(d->title()->text(), QString("Чужая система"));
    // The expected text is written with CRLF and turned into plain LF before comparing, so only
    // the line breaks the editor shows count.
    QCOMPARE(d->combs()->toPlainText(), QString("01 02 03 04 05 06\r\n07 06 05 04 03 02\r\n").replace("\r\n", "\n"));
    QVERIFY(d->title()->isReadOnly() && d->combs()->isReadOnly() && d->nums()->isReadOnly());
    QVERIFY(d->clen()->isReadOnly());
    QCOMPARE(d->clen()->text(), QString("6"));
    QVERIFY(!d->okButton()->isVisible());
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->closeButton()));
    QCOMPARE(d->closeButton()->toolTip(), QString("Закрыть окно"));
    QVERIFY(!d->urlButton()->isEnabled());
    // In read-only mode normalising must leave the fields alone, so the combination count stays 2.
    d->normalise();  // read-only: nothing changes
    QCOMPARE(d->csize()->text(), QString("2"));
    checked = true;
    d->reject();
  });
  // The dialog opened for the selected row must be the read-only one, which the handler above
  // checks before rejecting it.
  window->actions().action("SystemsProp")->trigger();
  QVERIFY(checked);

  // System play on the list of the seven numbers: the proposal, then two stakes of kind 4.
  QCOMPARE(window->workspace().combs.list.count(), std::size_t{7});
  whenDialogOpens<MultiStakeDialog>([&](MultiStakeDialog* d) {
    QCOMPARE(d->commentBox()->text(), qs(fmt("Системная игра для 7 чисел [комбинации]: 6-07-0_%.4d", id)));
    QCOMPARE(d->drawBox()->value(), 3623);
    d->accept();
  });
  window->actions().updateAll();
  QAction* play = window->actions().action("SystemStakeFilter");
  QVERIFY(play->isEnabled());
  play->trigger();
  // The stakes file holds only the records added by system play, and the first of them is read
  // back for its kind.
  QCOMPARE(window->workspace().stakes.file().count(), std::int64_t{2});
  QCOMPARE(window->workspace().stakes.file().read(StakeOrigin::Start, 0).Kind, std::uint8_t(StakeKind::System));
  QVERIFY(dialogs.texts(BoxKind::Error).empty());
}

// Normalising keeps only lines with six numbers: "1;2;3;4;5" and "шум" go, the dashed line is
// rewritten as two-digit numbers, and nums takes the highest number (9) and csize the count of
// kept lines (2).
void SystemsTest::dialogNormalisesAndChecksInOrder() {
  ScriptedHost host;
  tSystemData draft;
  draft.info.author = "Ольга";
  // With the last argument false the dialog is editable, so its OK button is part of it.
  SystemDialog d(host, draft, false);
  QVERIFY(d.okButton()->isVisibleTo(&d));
  d.combs()->setPlainText("1;2;3;4;5\n1-2-3-4-5-6\n3 4 5 6 7 9\nшум");
  d.normalise();
  QCOMPARE(d.combs()->toPlainText(), QString("01 02 03 04 05 06\n03 04 05 06 07 09"));
  QCOMPARE(d.nums()->text(), QString("9"));
  QCOMPARE(d.csize()->text(), QString("2"));

  // Each refusal in turn, with the focus on its field; then the dialog closes.
  const struct {
    // Each row spoils one field, expects its own message and focus, then mends the field so the
    // next row reaches the next check in the dialog's order.
    std::function<void()> spoil;
    std::function<void()> mend;
    QWidget* field;
    Str message;
  } steps[] = {
      {[&] { d.title()->clear(); }, [&] { d.title()->setText("Моя"); }, d.title(), Str::WheelsTitleMissing},
      {[&] { d.nums()->setText("6"); }, [&] { d.nums()->setText("9"); }, d.nums(), Str::WheelsNumsBad},
      {[&] { d.olap()->setText("6"); }, [&] { d.olap()->setText("0"); }, d.olap(), Str::WheelsOlapBad},
      {[&] { d.author()->setText(" "); }, [&] { d.author()->setText("Ольга"); }, d.author(), Str::WheelsAuthorMissing},
      {[&] { d.descr()->clear(); }, [&] { d.descr()->setPlainText("Описание"); }, d.descr(), Str::WheelsDescrMissing},
  };
  d.show();
  for (const auto& s : steps) {
    s.spoil();
    // The boxes are cleared before each accept so only that attempt's message is compared.
    host.boxes.clear();
    d.accept();
    // A refused accept leaves the dialog's result at Rejected.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(host.texts(BoxKind::Error), std::vector<std::string>{str(s.message)});
    QCOMPARE(d.focusWidget(), s.field);
    s.mend();
  }
  // With every other field mended, an empty combination list is the only remaining refusal.
  d.combs()->clear();
  host.boxes.clear();
  d.accept();
  QCOMPARE(host.texts(BoxKind::Error), std::vector<std::string>{str(Str::WheelsCombsMissing)});
  // 03..09 claims K = 7 when normalised: the positions 8 and 9 are refused.
  d.combs()->setPlainText("3 4 5 6 7 8\n4 5 6 7 8 9");
  d.normalise();
  QCOMPARE(d.nums()->text(), QString("7"));
  host.boxes.clear();
  d.accept();
  QCOMPARE(host.texts(BoxKind::Error), std::vector<std::string>{strf(Str::WheelsFormBadLine, 1, 7)});
  QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.combs()));
  // Raising nums to 9 lets both lines fit, so the next accept raises no box and closes the dialog.
  d.nums()->setText("9");
  host.boxes.clear();
  d.accept();
  QVERIFY(host.boxes.empty());
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.system().info.nums, 9);
  QCOMPARE(d.system().info.title, std::string("Моя"));
}

// A system published by the test user herself: added through the dialog, deleted after the
// question, then the tab hidden and shown again.
void SystemsTest::publishDeleteAndHide() {
  test::TempDir dir;
  test::CatalogueServer server(dir / "catalogue.db");
  test::prepareSampleFolder(dir);
  test::pointAtCatalogue(dir / "Tombaro_6r49.ini", server.url(), "Ольга", "olga@example.com");
  ScriptedHost dialogs;
  auto window = test::openWindow(dir, dialogs);
  window->runStartupStep();
  QTableView* list = window->area<SystemsArea>().tab()->list();
  QCOMPARE(list->model()->rowCount(), 0);

  whenDialogOpens<SystemDialog>([&](SystemDialog* d) {
    QCOMPARE(d->author()->text(), QString("Ольга"));
    d->title()->setText("Моя система");
    d->descr()->setPlainText("Две\nстроки");
    // Spaces and commas are both accepted before normalising.
    d->combs()->setPlainText("1 2 3 4 5 6\n7,6,5,4,3,2");
    d->normalise();
    d->accept();
  });
  window->actions().action("SystemsAdd")->trigger();
  QCOMPARE(dialogs.texts(BoxKind::Error), std::vector<std::string>{});
  QCOMPARE(list->model()->rowCount(), 1);
  QCOMPARE(cell(list, 0, 0), QString("Моя система"));
  QCOMPARE(list->currentIndex().row(), 0);  // the new row is focused
  window->actions().updateAll();
  QAction* del = window->actions().action("SystemsDel");
  QVERIFY(del->isEnabled());

  // The queued answer confirms the deletion question.
  dialogs.answers = {true};
  del->trigger();
  QCOMPARE(dialogs.questions.back().text, std::string("Вы действительно хотите удалить систему \"Моя система\"?"));
  QCOMPARE(list->model()->rowCount(), 0);

  // Hidden, the tab empties its list and the choice is remembered; shown, it is fetched again.
  QAction* on = window->actions().action("SystemsOn");
  // The tab starts shown, so the first trigger hides it and the second shows it again.
  QVERIFY(on->isChecked());
  on->trigger();
  QVERIFY(!window->controller().tabVisible(MainTab::Systems));
  // Hiding is written to the layout file at once, not only when the window closes.
  QCOMPARE(LayoutFile(dir / "Tombaro_6r49.frm").flag(layout::SystemsEnabled), false);
  window->actions().updateAll();
  // While the tab is hidden its refresh command is unavailable.
  QVERIFY(!window->actions().action("SystemsRefresh")->isEnabled());
  on->trigger();
  QVERIFY(window->controller().tabVisible(MainTab::Systems));
  QVERIFY(dialogs.texts(BoxKind::Error).empty());
}

// Without a catalogue site the start-up fills the list with a single placeholder row and raises no
// box; only the explicit refresh reports what is missing.
void SystemsTest::startUpWithoutACatalogueSiteIsQuiet() {
  test::TempDir dir;
  test::prepareSampleFolder(dir);
  ScriptedHost dialogs;
  auto window = test::openWindow(dir, dialogs);
  window->runStartupStep();
  QTableView* list = window->area<SystemsArea>().tab()->list();
  // The placeholder message occupies a row of its own, with its other cells empty.
  QCOMPARE(list->model()->rowCount(), 1);
  QCOMPARE(cell(list, 0, 0), QString("Список систем не доступен!"));
  QCOMPARE(cell(list, 0, 2), QString());
  QVERIFY(dialogs.texts(BoxKind::Error).empty());
  // The command says what is missing.
  window->actions().action("SystemsRefresh")->trigger();
  // The refresh error wraps the missing-site text inside the list error message.
  QCOMPARE(dialogs.texts(BoxKind::Error),
           std::vector<std::string>{strf(Str::WheelsListError, str(Str::CatalogueSiteMissing))});
}

// Creates the application and runs every private slot of SystemsTest as a test.
QTEST_MAIN(SystemsTest)
#include "systems_test.moc"
