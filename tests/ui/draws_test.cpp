// The tab "Архив тиражей", driven offscreen: adding, editing and deleting draws through the real
// dialogs, the offset with its row colour and status panels, the sorted and coloured display, the
// details dialog with its method rows, the popup menu, the results download and its start-up
// choice.

#include <QAction>
#include <QColor>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "archive/archive_file.h"
#include "archive/draw_list.h"
#include "base/strings.h"
#include "dialogs/proxy_dialog.h"
#include "draws/draw_dialog.h"
#include "areas/draws_area.h"
#include "draws/draws_tab.h"
#include "draws/info_dialog.h"
#include "main/main_window.h"
#include "model/dates.h"
#include "support/change_counter.h"
#include "support/http_test_server.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;
using test::whenDialogOpens;

namespace {

// Builds one archive record. The values and the extra number are narrowed to uint8_t, and the text
// date goes through setDate.
TDrawData draw(int number, std::array<int, 6> values, int extra, const std::string& date) {
  TDrawData d;
  d.Number = number;
  for (int i = 0; i < 6; ++i) d.Values[i] = static_cast<std::uint8_t>(values[static_cast<std::size_t>(i)]);
  d.Extra = static_cast<std::uint8_t>(extra);
  d.setDate(date);
  return d;
}

// Draws 101..110 in the folder (draw k: k-100, k-90, ... in falling order), no download question.
void prepareTenDraws(const TempDir& dir) {
  // With b = k − 100, draw 110 holds 40 30 20 10 45 15 and draw 108 holds 38 28 18 8 43 13. All
  // draws have extra 1 and the same date.
  TDrawsArray draws;
  for (int k = 101; k <= 110; ++k) {
    const int b = k - 100;
    draws.push_back(draw(k, {b + 30, b + 20, b + 10, b, b + 35, b + 5}, 1, "01/02/2020"));
  }
  writeArchiveFile(dir / "Tombaro_6r49.ldr", draws);
  // Value 2 of this key turns the start-up question off, so tests using this folder script no
  // answer for it.
  LayoutFile(dir / "Tombaro_6r49.frm").set(layout::DownloadDrawsOnStart, 2);
}

// The first DrawsTab found among the window's children.
DrawsTab* drawsTab(MainWindow& window) { return window.findChild<DrawsTab*>(); }

// Display text of one cell in the tab's model; row 0 is the newest draw.
QString cell(MainWindow& window, int row, int column) {
  DrawListModel* model = drawsTab(window)->model();
  return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

// Selects whole rows, then refreshes the actions so their enabled states follow the new selection.
void selectRows(MainWindow& window, std::initializer_list<int> rows) {
  DrawsTab* tab = drawsTab(window);
  tab->list()->clearSelection();
  for (int r : rows)
    tab->list()->selectionModel()->select(tab->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window.actions().updateAll();
}

// Refreshes all action states, then fails and returns without triggering if the named action is
// disabled.
void trigger(MainWindow& window, const char* action) {
  window.actions().updateAll();
  QAction* a = window.actions().action(action);
  QVERIFY2(a->isEnabled(), action);
  a->trigger();
}

// Types the numbers into the open draw dialog and presses OK.
void enterDraw(DrawDialog* d, const QString& numbers) {
  // accept checks the text: a wrong combination leaves the dialog open and shows an error box.
  d->numbersBox()->setText(numbers);
  d->accept();
}

// Builds a minimal results page: the six numbers as list items inside drawsList, and the extra
// number in a bolaPeq span.
std::string resultsPage(std::array<int, 6> values, int extra) {
  std::string list;
  for (int v : values) list += "<li>" + std::to_string(v) + "</li>";
  return "<html><body><div id=\"drawsList\">\n<div class=\"cuerpoRegionIzq\"><p>Lucky combination</p>\n<ul>" + list +
         "</ul>\n</div><div><ul><li><span class=\"bolaPeq\">" + std::to_string(extra) +
         "</span></li></ul></div></div><div class=\"cuerpoRegionDerecha\"></div>\n"
         "<!-- while JQuery is not added to the grid... --></div></body></html>";
}

}  // namespace

class DrawsTest : public QObject {
  Q_OBJECT

 private slots:
  void addEditAndDeleteThroughTheDialogs();
  void offsetMovesTheOffsetRowAndThePanels();
  void sortedAndColouredDisplayAreLayoutToggles();
  void detailsDialogShowsTheMethodRowsAndTheCard();
  void popupMenuAndListShape();
  void exportAndImportGoThroughTheFileDialogs();
  void downloadAppendsTheSitesDrawsAndStartupChoiceIsKept();
};

void DrawsTest::addEditAndDeleteThroughTheDialogs() {
  TempDir dir;
  ScriptedHost dialogs;
  dialogs.answers = {false};  // the download question at start-up
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  // Counts ArchiveChanged events from here on.
  test::ChangeCounter<ArchiveChanged> changed(window->workspace().changes);
  DrawArchive& archive = window->workspace().archive;

  // Add: the number proposed is 1; a wrong combination keeps the dialog open.
  bool checked = false;
  whenDialogOpens<DrawDialog>([&](DrawDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Данные тиража"));
    // The archive is empty, so the proposed draw number is 1.
    QCOMPARE(d->numberBox()->value(), 1);
    // Focus starts on the number box, so the check below shows the error moving focus to the
    // numbers box.
    d->numberBox()->setFocus();
    enterDraw(d, "1;2;3;4;5");
    QVERIFY(d->isVisible());
    QCOMPARE(dialogs.texts(BoxKind::Error), std::vector<std::string>{"Введена некорректная комбинация!"});
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->numbersBox()));  // the dialog's own focus, whether or not it is active
    // Seven values are the six numbers plus the extra one.
    d->numberBox()->setValue(2500);
    enterDraw(d, "7;3;49;1;22;15;5");
    checked = true;
  });
  trigger(*window, "DrawsAdd");
  QVERIFY(checked);
  QCOMPARE(archive.size(), 1);
  QCOMPARE(archive[0].Number, 2500);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 1"));
  QCOMPARE(window->statusPanel(1)->text(), QString("Следующий тираж: 2501"));
  // One draw takes 24 bytes in the archive file.
  QCOMPARE(std::filesystem::file_size(dir / "Tombaro_6r49.ldr"), std::uintmax_t{24});
  // Sum of the six main numbers: 7+3+49+1+22+15 = 97. The extra 5 is left out.
  QCOMPARE(cell(*window, 0, kDrawColSum), QString("97"));

  // The next add proposes 2501; the extra number may repeat a drawn one.
  whenDialogOpens<DrawDialog>([&](DrawDialog* d) {
    QCOMPARE(d->numberBox()->value(), 2501);
    enterDraw(d, "1;2;3;4;5;6;6");
  });
  trigger(*window, "DrawsAdd");
  QCOMPARE(archive.size(), 2);
  // Rows run newest first, so draw 2501 is row 0.
  QCOMPARE(cell(*window, 0, kDrawColNumber), QString("2501"));

  // Edit the lower row (draw 2500): the dialog shows its numbers and date.
  selectRows(*window, {1});
  whenDialogOpens<DrawDialog>([&](DrawDialog* d) {
    QCOMPARE(d->numbersBox()->text(), QString("7;3;49;1;22;15;5"));
    d->numberBox()->setValue(2400);
    // Commas followed by spaces are accepted as separators too.
    enterDraw(d, "10, 20, 30, 40, 45, 49, 1");
  });
  trigger(*window, "DrawsEdit");
  QCOMPARE(archive.size(), 2);
  QCOMPARE(archive[0].Number, 2400);
  QCOMPARE(int(archive[0].Values[5]), 49);
  // 10+20+30+40+45+49 = 194, shown in row 1.
  QCOMPARE(cell(*window, 1, kDrawColSum), QString("194"));

  // Cancel changes nothing.
  selectRows(*window, {0});
  whenDialogOpens<DrawDialog>([](DrawDialog* d) { d->reject(); });
  trigger(*window, "DrawsEdit");
  // Draw 2501 keeps its number after the cancelled edit.
  QCOMPARE(archive[1].Number, 2501);

  // Delete: several rows ask with their count, No (the default) keeps them.
  selectRows(*window, {0, 1});
  // Answering No keeps both rows.
  dialogs.answers = {false};
  trigger(*window, "DrawsDel");
  QCOMPARE(archive.size(), 2);
  QCOMPARE(dialogs.questions.back().kind, QuestionKind::QuestionNoDefault);
  QCOMPARE(dialogs.questions.back().title, std::string("Предупреждение"));
  QCOMPARE(dialogs.questions.back().text,
           std::string("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));

  selectRows(*window, {1});
  // A single row gets its own question, and Yes removes draw 2400.
  dialogs.answers = {true};
  trigger(*window, "DrawsDel");
  QCOMPARE(dialogs.questions.back().text, std::string("Удалить выделенную запись?"));
  QCOMPARE(archive.size(), 1);
  QCOMPARE(archive[0].Number, 2501);
  // Deleting clears the selection, and with it the delete action is disabled.
  QVERIFY(drawsTab(*window)->selectedRows().empty());
  QVERIFY(!window->actions().action("DrawsDel")->isEnabled());
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 1"));
  // The file is rewritten with one 24-byte record.
  QCOMPARE(std::filesystem::file_size(dir / "Tombaro_6r49.ldr"), std::uintmax_t{24});
}

void DrawsTest::offsetMovesTheOffsetRowAndThePanels() {
  TempDir dir;
  prepareTenDraws(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  DrawsTab* tab = drawsTab(*window);
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 10"));
  QCOMPARE(window->statusPanel(1)->text(), QString("Следующий тираж: 111"));
  QCOMPARE(window->statusPanel(2)->text(), QString());
  // The maximum is the archive size less one.
  QCOMPARE(tab->offsetBox()->maximum(), 9);
  QCOMPARE(tab->offsetBox()->objectName(), QString("edDrawsOffset"));

  test::ChangeCounter<ViewsRefresh> refreshes(window->workspace().changes);
  test::ChangeCounter<OffsetChanged> moved(window->workspace().changes);
  // Expect one offset event and one refresh that is not forced.
  tab->offsetBox()->setValue(3);
  QCOMPARE(window->workspace().archive.offset(), 3);
  QCOMPARE(moved.count(), 1);
  QCOMPARE(refreshes.count(), 1);
  QVERIFY(!refreshes.last().force);
  // The next draw is 110 − 3 + 1 = 108, and panel 2 shows that draw's numbers.
  QCOMPARE(window->statusPanel(1)->text(), QString("Следующий тираж: 108"));
  QCOMPARE(window->statusPanel(2)->text(), QString("38;28;18;8;43;13"));  // draw 108, drawn order
  DrawListModel* model = tab->model();
  const QColor offsetRow(0xFF, 0xAA, 0xAA);
  QCOMPARE(cell(*window, 3, kDrawColNumber), QString("107"));
  // Row 3 (draw 107) is the offset row, coloured (255,170,170), while row 0 stays white.
  QCOMPARE(model->data(model->index(3, kDrawColNumber), Qt::BackgroundRole).value<QColor>(), offsetRow);
  QCOMPARE(model->data(model->index(0, kDrawColNumber), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

  // Another area moving the offset (the script tester) is followed too.
  window->workspace().archive.setOffset(9);
  QCOMPARE(tab->offsetBox()->value(), 9);
  // 110 − 9 + 1 = 102.
  QCOMPARE(window->statusPanel(1)->text(), QString("Следующий тираж: 102"));

  // Deleting the rows below the offset takes the offset along.
  selectRows(*window, {8, 9});
  dialogs.answers = {true};
  trigger(*window, "DrawsDel");
  QCOMPARE(window->workspace().archive.size(), 8);
  QCOMPARE(window->workspace().archive.offset(), 7);
  QCOMPARE(tab->offsetBox()->value(), 7);
  QCOMPARE(tab->offsetBox()->maximum(), 7);

  // Offset 0 empties panel 2, and the next draw is 111 again.
  tab->offsetBox()->setValue(0);
  QCOMPARE(window->statusPanel(2)->text(), QString());
  QCOMPARE(window->statusPanel(1)->text(), QString("Следующий тираж: 111"));
}

void DrawsTest::sortedAndColouredDisplayAreLayoutToggles() {
  TempDir dir;
  prepareTenDraws(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  LayoutFile layout(dir / "Tombaro_6r49.frm");
  QAction* sorted = window->actions().action("DrawsSorted");
  QAction* colours = window->actions().action("ViewColorDraws");
  QVERIFY(!sorted->isChecked());
  QVERIFY(colours->isChecked());

  QCOMPARE(cell(*window, 0, kDrawColFirstValue), QString("40"));  // draw 110 in drawn order
  test::ChangeCounter<ViewsRefresh> refreshes(window->workspace().changes);
  // Sorting must not rewrite the archive file, so its write time is compared afterwards.
  const auto fileBefore = std::filesystem::last_write_time(dir / "Tombaro_6r49.ldr");
  trigger(*window, "DrawsSorted");
  QVERIFY(sorted->isChecked());
  QVERIFY(layout.flag(layout::SortedDraws));
  QCOMPARE(refreshes.count(), 1);
  // Sorting triggers a forced refresh.
  QVERIFY(refreshes.last().force);
  // Once sorted, draw 110 starts with 10.
  QCOMPARE(cell(*window, 0, kDrawColFirstValue), QString("10"));
  QCOMPARE(std::filesystem::last_write_time(dir / "Tombaro_6r49.ldr"), fileBefore);

  // Row 1 is not the offset row: coloured by channel, then plain.
  DrawListModel* model = drawsTab(*window)->model();
  // A valid background marks the channel colour.
  QVERIFY(model->data(model->index(1, kDrawColFirstValue), Qt::BackgroundRole).isValid());
  trigger(*window, "ViewColorDraws");
  QVERIFY(!colours->isChecked());
  QVERIFY(!layout.flag(layout::ColorDraws));
  QVERIFY(!model->data(model->index(1, kDrawColFirstValue), Qt::BackgroundRole).isValid());
  QVERIFY(model->data(model->index(0, kDrawColFirstValue), Qt::BackgroundRole).isValid());  // the offset row

  // Both are read back at the next start.
  window.reset();
  auto again = openWindow(dir, dialogs);
  QVERIFY(again->actions().action("DrawsSorted")->isChecked());
  QVERIFY(!again->actions().action("ViewColorDraws")->isChecked());
}

void DrawsTest::detailsDialogShowsTheMethodRowsAndTheCard() {
  TempDir dir;
  prepareTenDraws(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  // With no row selected, the details action is disabled.
  QVERIFY(!window->actions().action("DrawsInfo")->isEnabled());

  const TStatList& registry = window->workspace().registry;
  // The titles come from the registry by code, so the checks do not hard-code the row names.
  const QString sumTitle = qs(registry.displayTitle(static_cast<std::size_t>(registry.indexOfCode("SUMS")), false));
  const QString firstTitle = qs(registry.displayTitle(static_cast<std::size_t>(registry.indexOfCode("POS1")), false));
  bool shown = false;
  whenDialogOpens<InfoDialog>([&](InfoDialog* d) {
    QCOMPARE(d->windowTitle(), QString("Подробная информация"));
    QTableWidget* rows = d->properties();
    QVERIFY(rows->rowCount() > 20);
    QCOMPARE(rows->item(0, 0)->text(), QString("Номер тиража:"));
    QCOMPARE(rows->item(0, 1)->text(), QString("108"));
    QCOMPARE(rows->item(1, 1)->text(), QString("01/02/2020"));
    QMap<QString, QString> values;
    // Rows from 2 on are method rows, keyed by their title.
    for (int r = 2; r < rows->rowCount(); ++r) values[rows->item(r, 0)->text()] = rows->item(r, 1)->text();
    QCOMPARE(values.value(sumTitle), QString("148"));   // 38+28+18+8+43+13
    QCOMPARE(values.value(firstTitle), QString("38"));  // drawn order
    // The names' column is at least its designed width and shows every name whole.
    int longest = 0;
    for (int r = 0; r < rows->rowCount(); ++r)
      longest = std::max(longest, rows->fontMetrics().horizontalAdvance(rows->item(r, 0)->text()));
    // The names column must be at least 235 wide and at least as wide as its longest text.
    QVERIFY(rows->columnWidth(0) >= std::max(235, longest));

    // The card: 7 columns by default; 43 sits in row 7, column 1.
    QTableWidget* card = d->card();
    QCOMPARE(card->columnCount(), 7);
    QCOMPARE(card->rowCount(), 7);
    QCOMPARE(card->item(6, 0)->text(), QString("43"));
    // Cell (0,0) stands for 1, which was not drawn, so it is empty.
    QVERIFY(card->item(0, 0)->text().isEmpty());
    d->columnsBox()->setValue(10);
    QCOMPARE(card->columnCount(), 10);
    QCOMPARE(card->rowCount(), 5);
    QCOMPARE(card->item(4, 2)->text(), QString("43"));
    shown = true;
    d->reject();
  });
  // The rows are 110, 109 and 108, so row 2 is draw 108.
  selectRows(*window, {2});  // draw 108
  trigger(*window, "DrawsInfo");
  QVERIFY(shown);

  // A double click opens it too; the combinations area opens it for a combination.
  shown = false;
  whenDialogOpens<InfoDialog>([&](InfoDialog* d) {
    QCOMPARE(d->properties()->item(0, 1)->text(), QString("108"));
    shown = true;
    d->reject();
  });
  // The signal is emitted directly, as a double click on row 2 would emit it.
  emit drawsTab(*window)->list()->doubleClicked(drawsTab(*window)->model()->index(2, 1));
  QVERIFY(shown);

  shown = false;
  whenDialogOpens<InfoDialog>([&](InfoDialog* d) {
    // A combination has no draw number row, so every row is read, starting from row 0.
    QVERIFY(d->properties()->item(0, 0)->text() != QString("Номер тиража:"));
    QMap<QString, QString> values;
    for (int r = 0; r < d->properties()->rowCount(); ++r)
      values[d->properties()->item(r, 0)->text()] = d->properties()->item(r, 1)->text();
    // 1+2+3+4+5+6 = 21.
    QCOMPARE(values.value(sumTitle), QString("21"));
    shown = true;
    d->reject();
  });
  showDrawInfo(*window, TCombData{{1, 2, 3, 4, 5, 6}});
  QVERIFY(shown);
}

void DrawsTest::popupMenuAndListShape() {
  TempDir dir;
  prepareTenDraws(dir);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  DrawsTab* tab = drawsTab(*window);

  QStringList items;
  // Separators are read as "-", and every other item by its object name.
  for (QAction* a : tab->popupMenu()->actions()) items << (a->isSeparator() ? QString("-") : a->objectName());
  const QStringList expected = {"DrawsInfo", "-", "DrawsDownload", "DrawsImport", "DrawsExport", "DrawsXlsExport",
                                "-", "DrawsAdd", "DrawsEdit", "DrawsDel", "-", "DrawsSorted"};
  QCOMPARE(items, expected);
  QCOMPARE(tab->popupMenu()->defaultAction(), window->actions().action("DrawsInfo"));
  QCOMPARE(tab->downloadButton()->defaultAction(), window->actions().action("DrawsDownload"));

  const QStringList captions = {"Тираж", "1", "2", "3", "4", "5", "6", "E", "S", "Дата тиража"};
  const int widths[] = {54, 24, 24, 24, 24, 24, 24, 24, 30, 100};
  for (int c = 0; c < kDrawColCount; ++c) {
    QCOMPARE(tab->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), captions[c]);
    QCOMPARE(tab->list()->columnWidth(c), widths[c]);
  }
  QCOMPARE(cell(*window, 0, kDrawColNumber), QString("110"));  // newest at the top
  QCOMPARE(cell(*window, 9, kDrawColNumber), QString("101"));

  // Column widths live in the layout file.
  tab->list()->setColumnWidth(kDrawColDate, 140);
  window.reset();
  auto again = openWindow(dir, dialogs);
  QCOMPARE(drawsTab(*again)->list()->columnWidth(kDrawColDate), 140);
}

void DrawsTest::exportAndImportGoThroughTheFileDialogs() {
  TempDir from;
  prepareTenDraws(from);
  ScriptedHost dialogs;
  // The CSV sits in the first folder, which outlives the first window.
  const std::string csv = (from / "draws.csv").string();
  {
    auto window = openWindow(from, dialogs);
    window->runStartupStep();
    dialogs.files = {csv};
    trigger(*window, "DrawsExport");
    QVERIFY(std::filesystem::exists(csv));
  }

  TempDir to;
  ScriptedHost fresh;
  fresh.answers = {false};
  auto window = openWindow(to, fresh);
  window->runStartupStep();
  window->actions().updateAll();
  // With an empty archive, neither export is enabled.
  QVERIFY(!window->actions().action("DrawsExport")->isEnabled());  // nothing to export
  QVERIFY(!window->actions().action("DrawsXlsExport")->isEnabled());
  test::ChangeCounter<ArchiveChanged> changed(window->workspace().changes);
  fresh.files = {std::nullopt};  // cancelled: nothing happens
  trigger(*window, "DrawsImport");
  QCOMPARE(changed.count(), 0);
  fresh.files = {csv};
  trigger(*window, "DrawsImport");
  // One import produces one change event.
  QCOMPARE(changed.count(), 1);
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 10"));
  QCOMPARE(cell(*window, 0, kDrawColNumber), QString("110"));
  // 240 bytes: ten 24-byte records.
  QCOMPARE(std::filesystem::file_size(to / "Tombaro_6r49.ldr"), std::uintmax_t{240});
}

void DrawsTest::downloadAppendsTheSitesDrawsAndStartupChoiceIsKept() {
  TempDir dir;
  // The single archive draw is dated yesterday.
  const std::string yesterday = dateText(today() - 1);
  writeArchiveFile(dir / "Tombaro_6r49.ldr", {draw(700, {1, 2, 3, 4, 5, 6}, 7, yesterday)});
  // Every request gets the same page, with 5 15 25 35 45 49 and extra 8.
  test::HttpTestServer site([](const test::TestRequest&) {
    return test::TestResponse::ok(resultsPage({5, 15, 25, 35, 45, 49}, 8));
  });
  NetworkSettings network;
  // The results site points at the local server and is saved before the window reads the settings.
  network.resultsSite = site.url();
  AnalysisSettings(dir / "Tombaro_6r49.ini").saveNetwork(network);

  // "Автоматически": the start-up step downloads without asking.
  LayoutFile(dir / "Tombaro_6r49.frm").set(layout::DownloadDrawsOnStart, 1);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  test::ChangeCounter<ArchiveChanged> changed(window->workspace().changes);
  window->runStartupStep();
  QVERIFY(dialogs.questions.empty());
  // Exactly one request is made at start-up.
  QCOMPARE(site.requests().size(), std::size_t{1});
  QCOMPARE(window->workspace().archive.size(), 2);
  QCOMPARE(window->workspace().archive[1].Number, 2);  // numbered after the archive's length
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 2"));
  // At least one change event; the exact count is not pinned.
  QVERIFY(changed.count() >= 1);
  QVERIFY(window->actions().action("AutoDownload1")->isChecked());

  // The command asks for today again; the downloader stays, with its cookies.
  DrawsArea& area = window->area<DrawsArea>();
  // Keeps the downloader's address to show that the command reuses the same object.
  DrawsDownloader* downloader = &area.downloader();
  trigger(*window, "DrawsDownload");
  QCOMPARE(&area.downloader(), downloader);
  // The command has finished and released the host.
  QVERIFY(window->host().notBusy());

  // The proxy dialog works on the downloader's proxy and writes the settings file.
  whenDialogOpens<ProxyDialog>([](ProxyDialog* d) {
    // The controls are found by object name.
    d->findChild<QRadioButton*>("rbProxyManual")->click();
    d->findChild<QLineEdit*>("edProxyServer")->setText("proxy.local");
    d->accept();
  });
  trigger(*window, "EditProxy");
  QCOMPARE(window->workspace().proxy.settings().mode, 2);
  QCOMPARE(window->workspace().proxy.settings().server, std::string("proxy.local"));
  // The settings file holds the server as well.
  QCOMPARE(AnalysisSettings(dir / "Tombaro_6r49.ini").loadProxy().server, std::string("proxy.local"));

  // "Отключено" is written at once and nothing is asked or downloaded at the next start.
  trigger(*window, "AutoDownload2");
  QVERIFY(window->actions().action("AutoDownload2")->isChecked());
  QVERIFY(!window->actions().action("AutoDownload1")->isChecked());
  // The layout key already holds 2 before any restart.
  QCOMPARE(LayoutFile(dir / "Tombaro_6r49.frm").get(layout::DownloadDrawsOnStart), 2);
  window.reset();
  // Requests so far; the second start must add none.
  const auto requests = site.requests().size();
  auto again = openWindow(dir, dialogs);
  again->runStartupStep();
  // dialogs is reused, so the empty list covers both starts.
  QVERIFY(dialogs.questions.empty());
  QCOMPARE(site.requests().size(), requests);
}

QTEST_MAIN(DrawsTest)
#include "draws_test.moc"
