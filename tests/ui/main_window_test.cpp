// The main window, driven offscreen: start-up on a fresh folder, a second copy, the batch switches,
// the command convention, the message boxes, the settings and first-run dialogs and the layout.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "base/files.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "dialogs/config_dialog.h"
#include "dialogs/first_run_dialog.h"
#include "main/main_menu.h"
#include "main/main_window.h"
#include "model/game.h"
#include "shell/action_catalog.h"
#include "ui/window_driver.h"

using namespace tombaro;
using namespace tombaro::ui;
using test::openWindow;
using test::ScriptedHost;
using test::TempDir;
using test::whenDialogOpens;

// Each private slot is one QtTest case, run in declaration order; batchSwitches_data fills the
// table that batchSwitches then runs once per row.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void freshFolderStartsOnDefaultsAndAsksForDraws();
  void startUpFillsTheWorkspaceAndSettingsChangesRegisterAgain();
  void windowShowsEveryTabMenuActionAndPanel();
  void secondCopyOnTheSameFolderGetsTheExclusiveAccessMessage();
  // QtTest convention: this slot builds the columns and rows, and QFETCH in batchSwitches reads
  // the current row.
  void batchSwitches_data();
  void batchSwitches();
  void busyStateDisablesEveryActionAndHintsGoToTheMessagePanel();
  void sharedShortcutGoesToTheFirstEnabledAction();
  void settingsDialogWritesAtOnceAndReportsTheMask();
  void layoutKeepsThePositionPerScreenSize();
  void firstRunDialogCanBeTurnedOff();
  void messageBoxesHaveTheirTitlesButtonsAndDefaults();
  void aDialogADriverLeavesOpenIsRejected();
  void aboutNamesTheDataFolder();
};

// An empty temporary folder: no archive, no settings file and no stakes file, so every value
// starts at its default.
void MainWindowTest::freshFolderStartsOnDefaultsAndAsksForDraws() {
  TempDir dir;
  ScriptedHost dialogs;
  // The one question the start-up asks, whether to download draws, is answered no; the test checks
  // below that exactly one question came.
  dialogs.answers = {false};
  auto window = openWindow(dir, dialogs);
  QVERIFY(window->startupTimer()->isActive());
  // The start-up step is not run from the constructor but from this single-shot timer, which fires
  // 100 ms after the window opens.
  QCOMPARE(window->startupTimer()->interval(), 100);
  QVERIFY(!window->mainTabs()->isTabVisible(static_cast<int>(MainTab::Systems)));

  // The timer fires on its own and runs the start-up step once.
  QTRY_COMPARE(window->controller().phase(), AppController::Phase::Running);
  QVERIFY(!window->startupTimer()->isActive());
  // Panel 0 counts the draws in the archive, here none.
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 0"));
  QCOMPARE(dialogs.questions.size(), std::size_t{1});
  QCOMPARE(dialogs.questions[0].title, std::string("Подтверждение"));
  QCOMPARE(dialogs.questions[0].text, str(Str::DownloadOnStartQuestion));
  QVERIFY(dialogs.boxes.empty());
  QVERIFY(window->windowTitle().startsWith("Анализ статистики лотереи \"Tombaro 6 из 49\" версия "));
  QVERIFY(window->mainTabs()->isTabVisible(static_cast<int>(MainTab::Systems)));
  // The start-up step creates the stakes file in the data folder even when the folder was empty.
  QVERIFY(std::filesystem::exists(dir / "Tombaro_6r49.lsk"));
  QVERIFY(!window->quitRequested());
  // With no settings file, the loaded configuration equals a default-constructed one.
  QVERIFY(window->controller().config() == TConfigData{});
}

// No start-up step is run here, so the checks see the window as it is built.
void MainWindowTest::windowShowsEveryTabMenuActionAndPanel() {
  TempDir dir;
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);

  // The object names are the ones the window's own code and the layout file use to find these
  // widgets.
  QCOMPARE(window->listTabs()->objectName(), QString("pcLists"));
  QCOMPARE(window->listTabs()->count(), 2);
  QCOMPARE(window->listTabs()->tabText(0), QString("Архив тиражей"));
  QCOMPARE(window->listTabs()->tabText(1), QString("Комбинации"));
  const QStringList mainTabs = {"Статистика", "Графики", "Карта",    "Схема",   "Неделя",
                                "Ставки",     "Рейтинг", "Регуляры", "Системы", "Сценарий"};
  QCOMPARE(window->mainTabs()->objectName(), QString("pcMain"));
  QCOMPARE(window->mainTabs()->count(), mainTabs.size());
  for (int i = 0; i < mainTabs.size(); ++i) QCOMPARE(window->mainTabs()->tabText(i), mainTabs[i]);
  QCOMPARE(window->tabPage(ListTab::Draws)->objectName(), QString("tsDraws"));
  // The designed width, or more when the draw list needs more to show its columns whole.
  QVERIFY(window->splitter()->sizes().value(0) >= 335);

  // Panels 0 to 5 have fixed widths; panel 6 is the message panel, and only a lower bound on its
  // width is checked.
  const int widths[] = {150, 180, 130, 150, 120, 125};
  for (int i = 0; i < 6; ++i) QCOMPARE(window->statusPanel(i)->width(), widths[i]);
  QVERIFY(window->statusPanel(6)->minimumWidth() >= 50);

  const QStringList menus = {"Файл",    "Архив тиражей", "Комбинации", "Статистика", "Ставки", "Рейтинг",
                             "Регуляры", "Системы",      "Сценарий",   "Вид",        "Справка"};
  const QList<QAction*> top = window->menuBar()->actions();
  QCOMPARE(top.size(), menus.size());
  for (int i = 0; i < menus.size(); ++i) QCOMPARE(top[i]->text(), menus[i]);
  QVERIFY(!window->menu().menu("mnSystems")->menuAction()->isVisible());  // until the start-up step
  QCOMPARE(window->menu().languageMenu()->title(), QString("Язык интерфейса"));
  QCOMPARE(window->menu().languageMenu()->actions().size(), 1);  // Russian, built in
  QVERIFY(window->menu().languageMenu()->actions()[0]->isChecked());

  // Every catalogued action must exist in the registry, and its text must come from the string
  // table; QVERIFY2 prints the name of a missing one.
  for (const ActionInfo& info : actionCatalog()) {
    QAction* action = window->actions().action(info.name);
    QVERIFY2(action, info.name);
    QCOMPARE(action->text(), qs(str(info.caption)));
  }
  QAction* exit = window->actions().action("ExitProgram");
  QCOMPARE(exit->shortcut(), QKeySequence("Alt+F4"));
  QCOMPARE(exit->statusTip(), QString("Завершение работы с программой"));
  QVERIFY(exit->isEnabled());
  QVERIFY(window->actions().action("EditConfig")->isEnabled());
  QVERIFY(!window->actions().action("GetHelp")->isEnabled());   // no help file
  QVERIFY(window->actions().action("DrawsAdd")->isEnabled());
  QVERIFY(!window->actions().action("DrawsEdit")->isEnabled());  // no row selected
  QVERIFY(window->actions().action("DrawsSorted")->isCheckable());
}

// Two windows share one folder: the first holds its files after its start-up step, so the second's
// start-up must fail.
void MainWindowTest::secondCopyOnTheSameFolderGetsTheExclusiveAccessMessage() {
  TempDir dir;
  ScriptedHost first, second;
  // The first window's download question is answered no so that its start-up runs without network
  // steps.
  first.answers = {false};
  auto one = openWindow(dir, first);
  QCOMPARE(one->runStartupStep(), AppController::StartupOutcome::Running);

  auto two = openWindow(dir, second);
  // The spy is attached before the start-up step so that the quit signal it emits is counted;
  // exactly one emission is expected.
  QSignalSpy quit(two.get(), &MainWindow::applicationQuitRequested);
  QCOMPARE(two->runStartupStep(), AppController::StartupOutcome::Quit);
  // The stakes file's own read error comes first, then the exclusive-access box.
  const std::string locked = strf(Str::StakesFileLocked, (dir / "Tombaro_6r49.lsk").string());
  QCOMPARE(second.texts(BoxKind::Error),
           (std::vector<std::string>{strf(Str::StakesReadError, locked), str(Str::ExclusiveAccessError)}));
  QVERIFY(second.questions.empty());
  QVERIFY(two->quitRequested());
  QCOMPARE(quit.count(), 1);
  // The failed second copy leaves the first window running.
  QVERIFY(!one->quitRequested());
}

// The areas' own steps: archive, registry, combinations, the current script, the settings change
// and shut-down.
void MainWindowTest::startUpFillsTheWorkspaceAndSettingsChangesRegisterAgain() {
  TempDir dir;
  test::prepareSampleFolder(dir);
  writeFileAtomic(dir / "Tombaro_6r49.lss", "FULL:0#ALL| | | | | | | |\r\n\r\n");
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
  AppController& c = window->controller();
  QCOMPARE(c.workspace().script.size(), 2);
  Workspace& w = c.workspace();
  // The sample folder holds 3622 draws, and the newest draw in use is 3621, one less than that
  // count.
  QCOMPARE(w.archive.size(), 3622);
  QCOMPARE(w.combs.list.count(), std::size_t{kTotalCombinations});
  // The registry points at the archive's own draw list, compared here by address.
  QVERIFY(w.registry.draws() == &w.archive.draws());
  QVERIFY(w.registry.indexOfCode("CHN7") >= 0);
  QCOMPARE(w.newestInUse(), 3621);
  QCOMPARE(window->statusPanel(0)->text(), QString("Архив тиражей: 3622"));

  // A narrower channel: more per-channel methods; favourites survive the new registration.
  w.registry.setFavoritesText("NUMS,CHN7");
  w.registry.saveNames(dir / "Tombaro_6r49.flt", true, false, dialogs);
  TConfigData config = c.config();
  config.channelSize = 5;
  // applyConfig returns a bit mask of what changed; changing only the channel size gives
  // kChangeChannel alone.
  QCOMPARE(c.applyConfig(config), unsigned(kChangeChannel));
  QVERIFY(w.registry.indexOfCode("CHN10") >= 0);
  QVERIFY(w.registry.favoritesText() == "NUMS,CHN7");
  QCOMPARE(w.registry.config().channelSize, 5);
  // On failure, the text of the first unexpected box is printed.
  QVERIFY2(dialogs.boxes.empty(), dialogs.boxes.empty() ? "" : dialogs.boxes.front().text.c_str());
  // Shut-down empties the archive and the combination list that the start-up filled.
  c.shutdown();
  QCOMPARE(w.archive.size(), 0);
  QCOMPARE(w.combs.list.count(), std::size_t{0});
}

void MainWindowTest::batchSwitches_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QStringList>("steps");
  QTest::newRow("/LOADONLY") << QStringList{"/LOADONLY"} << QStringList{"download"};
  QTest::newRow("--fullrefresh") << QStringList{"--fullrefresh"} << QStringList{"missing forced"};
  QTest::newRow("-FullRecreate") << QStringList{"-FullRecreate"} << QStringList{"recreate"};
  // Two switches together run both of their steps, with the download first.
  QTest::newRow("\\loadonly fullrefresh") << QStringList{"\\loadonly", "fullrefresh"}
                                         << QStringList{"download", "missing forced"};
}

void MainWindowTest::batchSwitches() {
  QFETCH(QStringList, args);
  QFETCH(QStringList, steps);
  TempDir dir;
  ScriptedHost dialogs;
  std::vector<std::string> argv;
  for (const QString& a : args) argv.push_back(ss(a));
  auto window = openWindow(dir, dialogs, argv);
  QStringList done;
  AppController& c = window->controller();
  Steps& s = c.steps();
  // The real steps are replaced by recorders, so nothing is downloaded or computed; the catalogue
  // step is never expected, so calling it fails the comparison.
  s.replace(Step::DownloadDraws, [&] { done << "download"; });
  s.replace(Step::RecreateAllPrecomputed, [&] { done << "recreate"; });
  // The recorder reads the parsed command line, which shows whether the fullrefresh switch reached
  // the missing-data step.
  s.replace(Step::CreateMissingPrecomputed,
            [&] { done << (c.commandLine().fullRefresh ? "missing forced" : "missing"); });
  s.replace(Step::SetupOnlineCatalogue, [&] { done << "catalogue"; });

  // With any batch switch, the start-up step does its work and then quits without asking anything.
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Quit);
  QCOMPARE(done, steps);
  QVERIFY(window->quitRequested());
  QVERIFY(dialogs.questions.empty());
}

void MainWindowTest::busyStateDisablesEveryActionAndHintsGoToTheMessagePanel() {
  TempDir dir;
  ScriptedHost dialogs;
  dialogs.answers = {false};
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();
  QAction* exit = window->actions().action("ExitProgram");
  QLabel* messages = window->statusPanel(6);

  // A status tip sent to the window lands in the message panel, panel 6.
  QStatusTipEvent hint("Завершение работы с программой");
  QApplication::sendEvent(window.get(), &hint);
  QCOMPARE(messages->text(), QString("Завершение работы с программой"));

  {
    BusyScope busy(window->host(), "Загрузка...");
    QCOMPARE(messages->text(), QString("Загрузка..."));
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The failure message names the action that stayed enabled.
    for (QAction* a : window->actions().actions()) QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    // A hint does not replace the text of a long operation.
    QStatusTipEvent other("Информация о программе");
    QApplication::sendEvent(window.get(), &other);
    QCOMPARE(messages->text(), QString("Загрузка..."));
    // A command triggered while busy does nothing.
    int runs = 0;
    // The handler is set while busy so that a call would be counted; the run count must stay at 0.
    window->actions().setHandlers("DrawsAdd", {.execute = [&] { ++runs; }});
    window->actions().action("DrawsAdd")->trigger();
    QCOMPARE(runs, 0);
  }
  // Leaving the busy scope clears the message panel instead of restoring the earlier hint.
  QCOMPARE(messages->text(), QString());
  QVERIFY(!QApplication::overrideCursor());
  QVERIFY(exit->isEnabled());
  QVERIFY(window->actions().action("DrawsAdd")->isEnabled());
  // The start-up texts came in order, each cleared afterwards (other steps show theirs between).
  const std::vector<std::string> shown = {"Загрузка файла конфигурации...", "", "Инициализация...", ""};
  // Each search resumes after the previous match, so the four texts must appear in this order,
  // with other messages allowed between them.
  auto at = dialogs.messages.begin();
  for (const std::string& text : shown) {
    at = std::find(at, dialogs.messages.end(), text);
    QVERIFY2(at != dialogs.messages.end(), text.c_str());
    ++at;
  }
}

// StatFilter_Include and FiltersManager both use F7; updateAll gives the key to the first of them
// that is enabled.
void MainWindowTest::sharedShortcutGoesToTheFirstEnabledAction() {
  TempDir dir;
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  ActionRegistry& actions = window->actions();
  // The enabled check captures this flag by reference, so each updateAll sees its current value.
  bool statisticsReady = true;
  actions.setHandlers("StatFilter_Include", {.enabled = [&] { return statisticsReady; }, .execute = [] {}});
  actions.setHandlers("FiltersManager", {.execute = [] {}});
  actions.updateAll();
  QCOMPARE(actions.action("StatFilter_Include")->shortcut(), QKeySequence(Qt::Key_F7));
  // While the first action holds F7, the second has no shortcut at all.
  QCOMPARE(actions.action("FiltersManager")->shortcut(), QKeySequence());
  statisticsReady = false;
  actions.updateAll();
  // Once the first action is disabled, F7 moves to FiltersManager.
  QCOMPARE(actions.action("FiltersManager")->shortcut(), QKeySequence(Qt::Key_F7));
}

void MainWindowTest::settingsDialogWritesAtOnceAndReportsTheMask() {
  TempDir dir;
  // Two prize entries: overlap 0 pays 0 and overlap 1 pays 5. The dialog still shows seven rows,
  // and rows with no entry read 0.00.
  IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& ini) {
    ini.write("STAKES", "Profits", "2");
    ini.write("STAKES", "Profit_0_Overlap", "0");
    ini.write("STAKES", "Profit_0_Profit", "0");
    ini.write("STAKES", "Profit_1_Overlap", "1");
    ini.write("STAKES", "Profit_1_Profit", "5");
  });
  ScriptedHost dialogs;
  dialogs.answers = {false};
  auto window = openWindow(dir, dialogs);
  window->runStartupStep();

  // The driver must be registered before the trigger, because the dialog runs modally and the
  // trigger returns only after the dialog closes.
  whenDialogOpens<ConfigDialog>([](ConfigDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Параметры системы"));
    QCOMPARE(dialog->prizes()->rowCount(), 7);
    QCOMPARE(dialog->prizes()->item(1, 1)->text(), QString("5.00"));
    QCOMPARE(dialog->prizes()->item(6, 1)->text(), QString("0.00"));
    QCOMPARE(dialog->segments()->columnCount(), 7);
    QCOMPARE(dialog->segments()->rowCount(), 7);
    // Only the channel size changes, so the returned mask is kChangeChannel.
    dialog->channelSize()->setValue(9);
    dialog->segments()->item(0, 0)->setText("0");  // refused: becomes 1
    QCOMPARE(dialog->segments()->item(0, 0)->text(), QString("1"));
    dialog->accept();
  });
  window->actions().action("EditConfig")->trigger();
  QCOMPARE(window->controller().lastConfigChange(), unsigned{kChangeChannel});
  // The refused 0 in the segment table produces exactly one error box.
  QCOMPARE(dialogs.texts(BoxKind::Error).size(), std::size_t{1});
  QVERIFY(dialogs.texts(BoxKind::Error)[0].starts_with("Некорректное значение: 0!"));
  // A separate reader of the settings file shows that accepting the dialog wrote the file at once.
  const AnalysisSettings file(dir / "Tombaro_6r49.ini");
  QCOMPARE(file.loadConfig().channelSize, 9);
  QCOMPARE(file.loadConfig().prizes.size(), std::size_t{7});

  // Ten columns lay the segment digits out again in five rows; a changed digit is a segment change.
  whenDialogOpens<ConfigDialog>([](ConfigDialog* dialog) {
    // The digit is changed before the column count, to show that the re-layout keeps the entered
    // value.
    dialog->segments()->item(0, 1)->setText("3");
    // The 49 numbers fill 7 columns in 7 rows; with 10 columns they need 5 rows, and the last
    // row's tenth cell has no number.
    dialog->matrixCols()->setValue(10);
    QCOMPARE(dialog->segments()->rowCount(), 5);
    QCOMPARE(dialog->segments()->item(0, 1)->text(), QString("3"));
    QCOMPARE(dialog->segments()->item(4, 9)->flags(), Qt::NoItemFlags);  // no number 50
    dialog->accept();
  });
  window->actions().action("EditConfig")->trigger();
  // The channel size is unchanged, so only the matrix and segment bits are set.
  QCOMPARE(window->controller().lastConfigChange(), unsigned{kChangeMatrix | kChangeSegments});
  QCOMPARE(file.loadConfig().matrixCols, 10);
  // Segment index 1 is the cell at row 0, column 1 in the ten-column layout.
  QCOMPARE(int{file.loadConfig().segments[1]}, 3);

  // Cancel writes nothing.
  whenDialogOpens<ConfigDialog>([](ConfigDialog* dialog) {
    // A changed value followed by reject must leave the file's channel size at 9.
    dialog->channelSize()->setValue(20);
    dialog->reject();
  });
  window->actions().action("EditConfig")->trigger();
  QCOMPARE(file.loadConfig().channelSize, 9);
}

void MainWindowTest::layoutKeepsThePositionPerScreenSize() {
  TempDir dir;
  const auto frm = dir / "Tombaro_6r49.frm";
  {
    ScriptedHost dialogs;
    // The window is given a 1920x1080 screen and lives only in this block; its layout is in the
    // .frm file once the block ends.
    auto window = openWindow(dir, dialogs, {}, QSize(1920, 1080));
    window->setGeometry(100, 50, 1000, 700);
    window->splitter()->setSizes({300, 700});
  }
  LayoutFile layout(frm);
  // The geometry is kept as left, top, right, bottom: 100+1000 = 1100 and 50+700 = 750. It is
  // stored under the screen-size key and under the plain key.
  QCOMPARE(layout.readString("TFormMain", "NormPos_1920x1080"), std::optional<std::string>("100,50,1100,750"));
  QCOMPARE(layout.readString("TFormMain", "NormPos"), std::optional<std::string>("100,50,1100,750"));
  // The splitter's first size becomes the left panel width.
  QCOMPARE(layout.get(layout::LeftPanelWidth), 300);
  {
    // Another screen without its own key: the plain one.
    ScriptedHost dialogs;
    auto window = openWindow(dir, dialogs, {}, QSize(1280, 1024));
    // 1280x1024 has no key of its own, so the plain NormPos value is used.
    QCOMPARE(window->geometry(), QRect(100, 50, 1000, 700));
    QCOMPARE(window->splitter()->sizes().value(0), 300);
  }
  // A key for this screen size now exists, and it wins over the plain key.
  IniFile::update(frm, [](IniFile& ini) { ini.write("TFormMain", "NormPos_1280x1024", "10,20,810,620"); });
  {
    ScriptedHost dialogs;
    auto window = openWindow(dir, dialogs, {}, QSize(1280, 1024));
    // The string 10,20,810,620 gives a width of 810-10 = 800 and a height of 620-20 = 600.
    QCOMPARE(window->geometry(), QRect(10, 20, 800, 600));
  }
  // Windows on the other screen size leave the 1920x1080 key untouched.
  QCOMPARE(layout.readString("TFormMain", "NormPos_1920x1080"), std::optional<std::string>("100,50,1100,750"));
}

void MainWindowTest::firstRunDialogCanBeTurnedOff() {
  TempDir dir;
  LayoutFile layout(dir / "Tombaro_6r49.frm");
  // The first-run flag is set before the window opens, so the start-up step shows the first-run
  // dialog.
  layout.setFlag(layout::FirstRun, true);
  layout.set(layout::DownloadDrawsOnStart, 2);
  ScriptedHost dialogs;
  auto window = openWindow(dir, dialogs);
  whenDialogOpens<FirstRunDialog>([](FirstRunDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QString("Справочная информация"));
    QVERIFY(!dialog->findChild<QPushButton*>("btnHelp")->isEnabled());  // no help file
    dialog->findChild<QCheckBox*>("cbDontShow")->setChecked(true);
    dialog->findChild<QPushButton*>("btnClose")->click();
  });
  QCOMPARE(window->runStartupStep(), AppController::StartupOutcome::Running);
  QVERIFY(dialogs.questions.empty());  // DownloadDrawsOnStart 2: nothing asked
  QVERIFY(!layout.flag(layout::FirstRun));
}

void MainWindowTest::messageBoxesHaveTheirTitlesButtonsAndDefaults() {
  // The host is tested alone, with no main window.
  QtHost host;
  const std::pair<BoxKind, const char*> boxes[] = {{BoxKind::Error, "Ошибка"},
                                                   {BoxKind::Information, "Информация"},
                                                   {BoxKind::Attention, "Внимание!"},
                                                   {BoxKind::Warning, "Предупреждение"}};
  for (const auto& [kind, title] : boxes) {
    whenDialogOpens<QMessageBox>([title = QString(title)](QMessageBox* box) {
      QCOMPARE(box->windowTitle(), title);
      QCOMPARE(box->text(), QString("Строка 1\nСтрока 2"));
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->buttons()[0]->text(), QString("OK"));
      box->buttons()[0]->click();
    });
    // The text is passed with a carriage return, and the box shows a line break in its place.
    host.showBox(kind, "Строка 1\rСтрока 2");
  }
  // Enter takes the default button: Yes for questions and confirmations, No for the other kind.
  const std::tuple<QuestionKind, const char*, bool> questions[] = {
      {QuestionKind::Question, "Вопрос", true},
      {QuestionKind::QuestionNoDefault, "Вопрос", false},
      {QuestionKind::Confirmation, "Подтверждение", true}};
  for (const auto& [kind, title, answer] : questions) {
    whenDialogOpens<QMessageBox>([title = QString(title)](QMessageBox* box) {
      QCOMPARE(box->windowTitle(), title);
      QCOMPARE(box->icon(), QMessageBox::Question);
      QCOMPARE(box->button(QMessageBox::Yes)->text(), QString("Да"));
      QCOMPARE(box->button(QMessageBox::No)->text(), QString("Нет"));
      box->defaultButton()->click();
    });
    // Confirmations go through confirm(), which sets its own title; the other kinds pass their
    // title to ask().
    const bool got = kind == QuestionKind::Confirmation ? host.confirm("Удалить?") : host.ask(kind, title, "Удалить?");
    QCOMPARE(got, answer);
  }
}

void MainWindowTest::aDialogADriverLeavesOpenIsRejected() {
  // A failed check returns from the driving function early: the command must still return.
  TempDir dir;
  ScriptedHost dialogs;
  dialogs.answers = {false};
  auto window = openWindow(dir, dialogs);
  bool drove = false;
  // The driver returns without closing the dialog; the check below expects no modal widget to
  // remain after the trigger returns.
  whenDialogOpens<QDialog>([&](QDialog*) { drove = true; });
  // Refreshing the action states first, so the About action is enabled when it is triggered.
  window->actions().updateAll();
  window->actions().action("About")->trigger();
  QVERIFY(drove);
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void MainWindowTest::aboutNamesTheDataFolder() {
  TempDir dir;
  ScriptedHost dialogs;
  dialogs.answers = {false};
  auto window = openWindow(dir, dialogs);
  QString shown;
  whenDialogOpens<QDialog>([&](QDialog* about) {
    shown = about->findChild<QLabel*>("lblDataFolder")->text();
    about->accept();
  });
  window->actions().updateAll();
  window->actions().action("About")->trigger();
  // The label is a fixed prefix followed by the data folder path, which for this window is the
  // temporary folder.
  QCOMPARE(shown, "Папка данных: " + QString::fromStdString(window->controller().paths().dataFolder().string()));
  QVERIFY(shown.endsWith(QString::fromStdString(dir.path().string())));
}

// QTEST_MAIN supplies main() with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
