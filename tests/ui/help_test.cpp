// The manual in the help window, driven offscreen: F1 on every tab opens that tab's page, the method
// description opens the method's anchor, the window's contents, back, forward and search work, and
// the statistics table and the method list show the manual's one-line summaries as tooltips.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <filesystem>

#include "areas/help_area.h"
#include "areas/stats_area.h"
#include "base/strings.h"
#include "dialogs/first_run_dialog.h"
#include "help/help_window.h"
#include "main/main_window.h"
#include "shell/manual_pages.h"
#include "stats/method_manual.h"
#include "stats/stats_tab.h"
#include "stats/stats_table_model.h"
#include "widgets/method_picker.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;

namespace {
struct Opened {
  TempDir dir;
  ScriptedHost dialogs;
  std::unique_ptr<MainWindow> window;

  // The program's folder holds the manual (the repository's pages) unless told otherwise.
  explicit Opened(bool withManual = true) {
    if (withManual) std::filesystem::create_directory_symlink(TOMBARO_MANUAL_SOURCE, dir.path() / "manual");
    test::prepareSampleFolder(dir);
    window = openWindow(dir, dialogs);
    window->runStartupStep();
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
  HelpArea& help() { return window->area<HelpArea>(); }
  QAction* action(const char* name) {
    window->actions().updateAll();
    return window->actions().action(name);
  }
  // Presses F1 where the focus is, as the user does.
  void pressF1() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, Qt::Key_F1);
  }
  QString shownLink() { return help().helpWindow() ? help().helpWindow()->currentLink() : QString(); }
};

// A widget of the page that takes the focus (its list, a field).
QWidget* focusableIn(QWidget* page) {
  for (QWidget* w : page->findChildren<QWidget*>())
    if (w->isVisibleTo(page) && w->focusPolicy() != Qt::NoFocus && w->isEnabled()) return w;
  return nullptr;
}
}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void f1OnEveryTabOpensItsPage();
  void methodDescriptionOpensTheMethodsAnchor();
  void contentsBackForwardAndSearch();
  void tooltipsShowTheManualsSummaries();
  void withoutAManualHelpIsDisabled();
};

void HelpTest::f1OnEveryTabOpensItsPage() {
  Opened o;
  QVERIFY(o.action("GetHelp")->isEnabled());
  for (int i = 0; i < kMainTabCount; ++i) {
    const auto tab = static_cast<MainTab>(i);
    o.window->mainTabs()->setCurrentWidget(o.window->tabPage(tab));
    // A field of the page, or the tab bar for a page without one.
    QWidget* field = focusableIn(o.window->tabPage(tab));
    (field ? field : o.window->mainTabs()->tabBar())->setFocus();
    QApplication::setActiveWindow(o.window.get());
    o.pressF1();
    QCOMPARE(o.shownLink(), QString(manualPage(tab)));
    QVERIFY(o.help().helpWindow()->isVisible());
  }
  for (int i = 0; i < kListTabCount; ++i) {
    const auto tab = static_cast<ListTab>(i);
    o.window->listTabs()->setCurrentWidget(o.window->tabPage(tab));
    QWidget* list = o.window->tabPage(tab)->findChild<QAbstractItemView*>();
    QVERIFY2(list, tabInfo(tab).objectName);
    list->setFocus();
    QApplication::setActiveWindow(o.window.get());
    o.pressF1();
    QCOMPARE(o.shownLink(), QString(manualPage(tab)));
  }
  // The page is the manual's, not an empty document.
  QVERIFY(o.help().helpWindow()->browser()->toPlainText().contains("Комбинации"));
}

void HelpTest::methodDescriptionOpensTheMethodsAnchor() {
  Opened o;
  QComboBox* methods = o.window->area<StatsArea>().tab()->picker()->methodList();
  const int coln = o.window->workspace().registry.indexOfCode("COLN");
  methods->setCurrentIndex(methods->findData(coln));
  QVERIFY(o.action("FiltersInfo")->isEnabled());
  o.action("FiltersInfo")->trigger();
  QCOMPARE(o.shownLink(), QString("methods-matrix.html#COLN"));
  QTextBrowser* browser = o.help().helpWindow()->browser();
  QTest::qWait(50);
  QVERIFY(browser->verticalScrollBar()->value() > 0);  // scrolled down to the method
  // The method's heading is where the browser shows it.
  const QTextCursor heading = browser->document()->find("COLN - Количество не пустых столбцов в матрице");
  QVERIFY(!heading.isNull());
  QVERIFY(browser->cursorRect(heading).top() >= 0 && browser->cursorRect(heading).top() < browser->viewport()->height());
}

void HelpTest::contentsBackForwardAndSearch() {
  Opened o;
  o.help().showPage("statistics.html");
  HelpWindow* help = o.help().helpWindow();
  QToolButton* back = help->findChild<QToolButton*>("btnBack");
  QToolButton* forward = help->findChild<QToolButton*>("btnForward");
  QVERIFY(!back->isEnabled());
  help->findChild<QToolButton*>("btnContents")->click();
  QCOMPARE(help->currentLink(), QString("index.html"));
  QVERIFY(back->isEnabled());
  // A link of the contents leads on, back returns, forward goes again.
  o.help().showPage("columns.html#norms");
  QCOMPARE(help->currentLink(), QString("columns.html#norms"));
  back->click();
  QCOMPARE(help->currentLink(), QString("index.html"));
  back->click();
  QCOMPARE(help->currentLink(), QString("statistics.html"));
  QVERIFY(forward->isEnabled());
  forward->click();
  QCOMPARE(help->currentLink(), QString("index.html"));

  // Search in the page: found, found again round the end, not found.
  o.help().showPage("columns.html");
  QVERIFY(help->find("норма"));  // letter case does not matter
  QCOMPARE(help->browser()->textCursor().selectedText().toLower(), QString("норма"));
  const int first = help->browser()->textCursor().position();
  QVERIFY(help->find("норма"));
  QVERIFY(help->browser()->textCursor().position() > first);
  QVERIFY(help->find("норма", true));
  QCOMPARE(help->browser()->textCursor().position(), first);
  QVERIFY(!help->find("нет такого текста"));
  QCOMPARE(help->findChild<QLabel*>("lblSearchResult")->text(), QString("Текст не найден"));
  help->searchField()->setText("Отклонение");
  QTest::keyClick(help->searchField(), Qt::Key_Return);
  QCOMPARE(help->browser()->textCursor().selectedText().toLower(), QString("отклонение"));
}

void HelpTest::tooltipsShowTheManualsSummaries() {
  Opened o;
  const StatsTab* tab = o.window->area<StatsArea>().tab();
  QAbstractItemModel* model = tab->findChild<QAbstractItemView*>("lvDrawsStat")->model();
  for (int column = 0; column < kStatColumns; ++column)
    QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString::fromStdString(statColumnSummary(column)));
  QCOMPARE(model->headerData(14, Qt::Horizontal, Qt::ToolTipRole).toString(),
           QString("Ожидаемый тираж по пропорции: (количество + 1) x последний тираж / количество"));
  QComboBox* methods = tab->picker()->methodList();
  const int coln = o.window->workspace().registry.indexOfCode("COLN");
  QCOMPARE(methods->itemData(methods->findData(coln), Qt::ToolTipRole).toString(),
           QString("Сколько столбцов матрицы заняты числами тиража"));
  for (int i = 0; i < methods->count(); ++i) QVERIFY(!methods->itemData(i, Qt::ToolTipRole).toString().isEmpty());
}

void HelpTest::withoutAManualHelpIsDisabled() {
  Opened o(false);
  QVERIFY(!o.action("GetHelp")->isEnabled());
  o.pressF1();
  QVERIFY(!o.help().helpWindow());
  FirstRunDialog first(o.window->controller(), [] {}, o.window.get());
  QVERIFY(!first.findChild<QPushButton*>("btnHelp")->isEnabled());
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
