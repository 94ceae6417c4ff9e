// The stakes tab driven offscreen through its commands: a manual stake placed from the focused
// combination, shown checked with its tint, its green results and its matched numbers bold and
// blue; the status count; deleting the selected rows and by condition through the real dialogs;
// when the commands are available. Then the tab in the real main window: placing stakes from the
// menu and by a double click on a combination, the check after a results download and after a
// draw added by hand, deleting with Ctrl+Del, and the list's column widths in the layout file.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QComboBox>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <map>

#include "archive/archive_file.h"
#include "areas/stakes_area.h"
#include "combs/combs_tab.h"
#include "core/stakes/stakes_support.h"
#include "draws/draw_dialog.h"
#include "model/dates.h"
#include "model/settings.h"
#include "support/http_test_server.h"
#include "qt_host.h"
#include "stakes/multi_stake_dialog.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_dialog.h"
#include "stakes/stake_filter_dialog.h"
#include "stakes/stakes_commands.h"
#include "stakes/stakes_tab.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::whenDialogOpens;

namespace {

// The tab with its commands over the fixture's stakes and a combination list of three.
struct TabFixture {
  test::StakesFixture f;
  CombList combs;
  int focused = 1;
  std::vector<std::size_t> selected;
  std::string countText;
  LayoutFile layout{f.paths.layout()};
  StakesTab tab{f.file()};
  StakesCommands commands;
  Notifier changes;  // the list and the count follow the stakes as the window's area does

  TabFixture()
      : commands(&tab, f.host, f.stakes, layout, &tab,
                 {.list = &combs,
                  .focusedRow = [this] { return focused; },
                  .selectedRows = [this] { return selected; },
                  .clearSelection = [this] { selected.clear(); }}) {
    f.stakes.changes.connect(&changes);
    changes.subscribe<StakesChanged>([this](const StakesChanged& c) {
      tab.follow(f.stakes.records(), c.follow);
      countText = stakesCountText(f.stakes.records());
    });
    for (const TCombData& c : {TCombData{{1, 2, 3, 4, 5, 6}}, TCombData{{2, 4, 6, 30, 31, 32}},
                               TCombData{{7, 8, 9, 10, 11, 12}}})
      combs.push_back(c);
    tab.resize(1000, 300);
    tab.show();
  }
  std::map<std::string, StakeCommand> byName() {
    std::map<std::string, StakeCommand> m;
    for (StakeCommand& c : commands.commands()) m[c.name] = c;
    return m;
  }
  bool enabled(const std::string& name) {
    const StakeCommand c = byName().at(name);
    return !c.enabled || c.enabled();
  }
  QString cell(int row, int column) const {
    return tab.model()->index(row, column).data(Qt::DisplayRole).toString();
  }
  QVariant role(int row, int column, int r) const { return tab.model()->index(row, column).data(r); }
};

// Pixels of the cell that are plainly blue (the matched numbers' pen).
int bluePixels(QTableView* view, int row, int column) {
  const QImage image = view->viewport()->grab().toImage();
  const QRect rect = view->visualRect(view->model()->index(row, column)).intersected(image.rect());
  int blue = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      blue += c.blue() > 180 && c.red() < 120 && c.green() < 120;
    }
  return blue;
}

// Draws 1..10 in the folder, the last one yesterday (so a download asks for today), and a results
// site whose draw is 5 15 25 35 45 49 + 8.
void prepareFolder(const test::TempDir& dir, const std::string& site) {
  TDrawsArray draws;
  for (int k = 1; k <= 10; ++k) {
    TDrawData d;
    d.Number = k;
    for (int i = 0; i < 6; ++i) d.Values[i] = static_cast<std::uint8_t>(k + 10 * i);
    d.Extra = 49;
    d.setDate(dateText(today() - 11 + k));
    draws.push_back(d);
  }
  writeArchiveFile(dir / "Tombaro_6r49.ldr", draws);
  LayoutFile(dir / "Tombaro_6r49.frm").set(layout::DownloadDrawsOnStart, 2);
  NetworkSettings network;
  network.resultsSite = site;
  AnalysisSettings(dir / "Tombaro_6r49.ini").saveNetwork(network);
}

std::string resultsPage() {
  std::string list;
  for (int v : {5, 15, 25, 35, 45, 49}) list += "<li>" + std::to_string(v) + "</li>";
  return "<html><body><div id=\"drawsList\">\n<div class=\"cuerpoRegionIzq\"><p>Lucky combination</p>\n<ul>" + list +
         "</ul>\n</div><div><ul><li><span class=\"bolaPeq\">8</span></li></ul></div></div>"
         "<div class=\"cuerpoRegionDerecha\"></div>\n<!-- while JQuery is not added to the grid... --></div></body></html>";
}

void trigger(MainWindow& window, const char* action) {
  window.actions().updateAll();
  QAction* a = window.actions().action(action);
  QVERIFY2(a->isEnabled(), action);
  a->trigger();
}

}  // namespace

class StakesTabTest : public QObject {
  Q_OBJECT

 private slots:
  void manualStakeIsShownCheckedWithTintAndColours();
  void deleteSelectedRowsAndByCondition();
  void availability();
  void inTheMainWindow();
};

void StakesTabTest::manualStakeIsShownCheckedWithTintAndColours() {
  TabFixture t;
  QCOMPARE(t.tab.list()->objectName(), QString("sgStakes"));
  QCOMPARE(t.tab.model()->columnCount(), 9);
  QCOMPARE(t.tab.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("№ тиража"));
  QCOMPARE(t.tab.model()->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Комментарий"));
  QVERIFY(t.tab.list()->columnWidth(8) >= 1000);

  // StakeAdd takes the focused combination; the dialog puts it on draw 101 (2 4 6 8 10 12).
  whenDialogOpens<StakeDialog>([](StakeDialog* d) {
    QCOMPARE(d->numbersBox()->text(), QString("2;4;6;30;31;32"));
    QCOMPARE(d->drawBox()->value(), 102);  // the draw after the newest
    d->drawBox()->setValue(101);
    d->accept();
  });
  t.commands.addStake();
  QCOMPARE(t.tab.model()->rowCount(), 1);
  QCOMPARE(t.countText, std::string("Ставок: 1"));
  const QStringList expected = {"101", "Вручную", "2;4;6;30;31;32", "3", "2;4;6;8;10;12", "3", "2 4 6", "4.00",
                                "Ставка \"вручную\""};
  for (int c = 0; c < 9; ++c) QCOMPARE(t.cell(0, c), expected[c]);
  // The manual tint, the results green (profit 4.00 > 0), the other columns in the list's colour.
  QCOMPARE(t.role(0, 0, Qt::BackgroundRole).value<QColor>(), QColor(234, 255, 234));
  for (int c : {kStakeColHits, kStakeColMatched, kStakeColProfit})
    QCOMPARE(t.role(0, c, Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
  QVERIFY(!t.role(0, kStakeColComment, Qt::ForegroundRole).isValid());
  QCOMPARE(t.role(0, kStakeColProfit, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
  // The last row is selected; unselected, the matched numbers are drawn blue, the others not.
  QCOMPARE(t.tab.selectedRange(), (std::optional<std::pair<std::int64_t, std::int64_t>>({0, 0})));
  t.tab.clearSelection();
  QVERIFY(bluePixels(t.tab.list(), 0, kStakeColNumbers) > 0);
  QVERIFY(bluePixels(t.tab.list(), 0, kStakeColDrawn) > 0);
  QCOMPARE(bluePixels(t.tab.list(), 0, kStakeColComment), 0);

  // A losing stake: red results; a stake on a draw to come: no results, no colour.
  t.focused = 0;
  whenDialogOpens<StakeDialog>([](StakeDialog* d) {
    d->drawBox()->setValue(100);
    d->accept();
  });
  t.commands.addStake();
  whenDialogOpens<StakeDialog>([](StakeDialog* d) { d->accept(); });
  t.commands.addStake();
  QCOMPARE(t.tab.model()->rowCount(), 3);
  QCOMPARE(t.cell(1, kStakeColHits), QString("2"));
  QCOMPARE(t.role(1, kStakeColProfit, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  QCOMPARE(t.cell(2, kStakeColDrawn), QString());
  QCOMPARE(t.cell(2, kStakeColProfit), QString("-1.00"));
  QVERIFY(!t.role(2, kStakeColProfit, Qt::ForegroundRole).isValid());
  t.tab.clearSelection();
  QCOMPARE(bluePixels(t.tab.list(), 2, kStakeColNumbers), 0);
  QVERIFY(t.f.host.boxes.empty());
}

void StakesTabTest::deleteSelectedRowsAndByCondition() {
  TabFixture t;
  // Two stakes for the selected combinations on draws 101 and 102: separators between them.
  t.selected = {0, 1};
  whenDialogOpens<MultiStakeDialog>([](MultiStakeDialog* d) {
    d->drawBox()->setValue(101);
    d->drawsBox()->setValue(2);
    d->accept();
  });
  t.commands.addSelectedStakes();
  QVERIFY(t.selected.empty());  // the combination list's selection is cleared
  QCOMPARE(t.f.draws(), (std::vector<std::int32_t>{101, -1, 102, -1, 101, -1, 102}));
  QCOMPARE(t.countText, std::string("Ставок: 7"));  // separators count too
  QCOMPARE(t.cell(1, 0), QString());

  // Rows 2..3 selected (the stake on 102 and the separator after it): the question, then gone.
  t.tab.list()->selectionModel()->select(
      QItemSelection(t.tab.model()->index(2, 0), t.tab.model()->index(3, 8)),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QVERIFY(t.enabled("StakeDel"));
  t.f.host.answers = {true};
  t.byName().at("StakeDel").execute();
  QCOMPARE(t.f.host.questions.back().text, std::string("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
  QCOMPARE(t.f.draws(), (std::vector<std::int32_t>{101, -1, 101, -1, 102}));
  QCOMPARE(t.tab.model()->rowCount(), 5);

  // "Менее [ < ]" 4: the two stakes with 3 hits and the unchecked one go, the separators stay.
  whenDialogOpens<StakeFilterDialog>([](StakeFilterDialog* d) {
    d->comparisonBox()->setCurrentIndex(3);
    d->hitsBox()->setValue(4);
    d->accept();
  });
  t.byName().at("StakeFilter").execute();
  QCOMPARE(t.f.draws(), (std::vector<std::int32_t>{-1, -1}));
  QCOMPARE(t.tab.model()->rowCount(), 2);
  QCOMPARE(t.countText, std::string("Ставок: 2"));
  QCOMPARE(t.f.host.texts(BoxKind::Error), std::vector<std::string>{});
}

void StakesTabTest::availability() {
  TabFixture t;
  QVERIFY(t.enabled("StakeAdd") && t.enabled("StakeAddRandom") && t.enabled("StakeAddAll"));
  QVERIFY(!t.enabled("StakeAddSelected"));  // nothing selected in the combination list
  for (const char* name : {"StakeDel", "StakeFilter", "StakeClear", "StakesCheckManual", "StakesXlsExport"})
    QVERIFY2(!t.enabled(name), name);  // no records
  QVERIFY(t.enabled("LogStakes") && t.enabled("LogStakesDelete") && t.enabled("StakesScroll"));

  // The switches are kept in the layout file at once.
  QVERIFY(!t.byName().at("LogStakes").checked());
  t.byName().at("LogStakes").execute();
  QVERIFY(t.byName().at("LogStakes").checked());
  QVERIFY(t.layout.flag(layout::StakesLogEnabled));
  QVERIFY(t.byName().at("StakesScroll").checked());
  t.byName().at("StakesScroll").execute();
  QVERIFY(!t.layout.flag(layout::StakesScrollEnabled));

  // A random stake comes from the list.
  whenDialogOpens<StakeDialog>([](StakeDialog* d) { d->accept(); });
  t.byName().at("StakeAddRandom").execute();
  const StakeRecord stake = t.f.file().read(StakeOrigin::End, -1);
  TCombData chosen{};
  std::copy_n(stake.Numbers.Values, 6, chosen.Values);
  QVERIFY(std::find(t.combs.begin(), t.combs.end(), chosen) != t.combs.end());
  QCOMPARE(stake.Sample, 3);
  for (const char* name : {"StakeFilter", "StakeClear", "StakesCheckManual", "StakesXlsExport"})
    QVERIFY2(t.enabled(name), name);

  // A closed file: nothing that needs it.
  t.combs.clear();
  QVERIFY(!t.enabled("StakeAddRandom") && !t.enabled("StakeAddAll"));
  t.f.file().close();
  QVERIFY(!t.enabled("StakeAdd") && !t.enabled("StakeClear"));
  QVERIFY(t.enabled("LogStakesDelete"));
}

void StakesTabTest::inTheMainWindow() {
  test::TempDir dir;
  test::HttpTestServer site([](const test::TestRequest&) { return test::TestResponse::ok(resultsPage()); });
  prepareFolder(dir, site.url());
  LayoutFile(dir / "Tombaro_6r49.frm").saveColumns(layout::kMainSection, "sgStakes", {70, 61, 130, 62, 131, 63, 64, 65, 400});
  test::ScriptedHost dialogs;
  auto window = test::openWindow(dir, dialogs);
  window->runStartupStep();
  StakesTab* tab = window->area<StakesArea>().tab();
  QCOMPARE(tab->parentWidget(), window->tabPage(MainTab::Stakes));
  QCOMPARE(tab->list()->columnWidth(0), 70);
  QCOMPARE(window->statusPanel(4)->text(), QString("Ставок: 0"));
  QStringList popup;
  for (QAction* a : tab->popupMenu()->actions()) popup << (a->isSeparator() ? "-" : a->objectName());
  QCOMPARE(popup.size(), 10);
  QCOMPARE(popup[0], QString("StakeAdd"));
  QCOMPARE(popup[2], QString("-"));

  // StakeAdd from the menu: on draw 11, the one after the newest, not drawn yet.
  whenDialogOpens<StakeDialog>([](StakeDialog* d) {
    QCOMPARE(d->drawBox()->value(), 11);
    d->numbersBox()->setText("5;15;25;1;2;3");
    d->accept();
  });
  trigger(*window, "StakeAdd");
  QCOMPARE(tab->model()->rowCount(), 1);
  QCOMPARE(window->statusPanel(4)->text(), QString("Ставок: 1"));
  QCOMPARE(tab->model()->index(0, kStakeColHits).data().toString(), QString());

  // A double click on a combination places a stake on it, here on draw 12.
  CombsTab* combs = window->findChild<CombsTab*>();
  QVERIFY(combs->combs()->model()->rowCount() > 0);
  bool opened = false;
  whenDialogOpens<StakeDialog>([&](StakeDialog* d) {
    opened = true;
    QVERIFY(!d->numbersBox()->text().isEmpty());
    d->numbersBox()->setText("7;8;9;10;11;12");
    d->drawBox()->setValue(12);
    d->accept();
  });
  const QModelIndex firstComb = combs->combs()->model()->index(0, 0);
  combs->combs()->setCurrentIndex(firstComb);
  emit combs->combs()->doubleClicked(firstComb);
  QVERIFY(opened);
  QCOMPARE(tab->model()->rowCount(), 2);

  // The download brings draw 11 and checks the stakes on it at once: 3 hits.
  trigger(*window, "DrawsDownload");
  QCOMPARE(window->workspace().archive.size(), 11);
  QCOMPARE(tab->model()->index(0, kStakeColHits).data().toString(), QString("3"));
  QCOMPARE(tab->model()->index(1, kStakeColHits).data().toString(), QString());

  // Draw 12 added by hand: the manual check finds 4 hits.
  whenDialogOpens<DrawDialog>([](DrawDialog* d) {
    d->numbersBox()->setText("7;8;9;10;40;41;42");
    d->accept();
  });
  trigger(*window, "DrawsAdd");
  QCOMPARE(tab->model()->index(1, kStakeColHits).data().toString(), QString());
  trigger(*window, "StakesCheckManual");
  QCOMPARE(tab->model()->index(1, kStakeColHits).data().toString(), QString("4"));

  // Ctrl+Del in the stakes list deletes the selected stakes, never combinations (whose command
  // shares the key), after the question.
  const auto combinations = window->workspace().combs.list.count();
  combs->combs()->selectAll();
  tab->list()->selectAll();
  tab->list()->setFocus();
  dialogs.answers = {true};
  QTest::keyClick(tab->list(), Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(dialogs.questions.size(), std::size_t{1});
  QCOMPARE(window->workspace().combs.list.count(), combinations);
  QCOMPARE(tab->model()->rowCount(), 0);
  QCOMPARE(window->statusPanel(4)->text(), QString("Ставок: 0"));
  QCOMPARE(dialogs.texts(BoxKind::Error), std::vector<std::string>{});

  // The column widths go back to the layout file with the window.
  tab->list()->setColumnWidth(0, 77);
  window.reset();
  QCOMPARE(LayoutFile(dir / "Tombaro_6r49.frm").loadColumnWidths(layout::kMainSection, "sgStakes", kStakeColumns)[0],
           std::optional<int>(77));
}

QTEST_MAIN(StakesTabTest)
#include "stakes_tab_test.moc"
