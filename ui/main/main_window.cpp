/*
 * Builds the main window: two tab widgets in a splitter, a status bar, the action registry and the
 * main menu. It then hands the program's work to an AppController and its areas. The order
 * matters: tabs, status bar and actions exist before the areas build their tab contents, bind
 * commands, follow changes and register startup steps, and only then is the controller created.
 * The ShellView methods let the controller set captions, status panels and tab visibility and
 * restore or save the window's placement and splitter width. A single-shot timer runs the
 * controller's startup, and status tips and close requests go through the host and the controller.
 */
#include "main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/strings.h"
#include "areas/area.h"
#include "areas/areas.h"
#include "areas/help_area.h"
#include "dialogs/first_run_dialog.h"
#include "dialogs/screen_fit.h"
#include "main/main_menu.h"
#include "main/status_panels.h"
#include "qt_texts.h"
#include "shell/placement.h"

namespace tombaro::ui {

namespace {
// This size is the fallback screen size in screenSize and the upper bound for a window without a
// stored placement.
constexpr QSize kDesignedSize{1296, 782};
constexpr const char* kSection = layout::kMainSection;

// Each page gets a vertical layout without margins, so setTabContent only has to add its widget.
QWidget* makePage(const TabInfo& info) {
  auto* page = new QWidget;
  page->setObjectName(info.objectName);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}
}  // namespace

MainWindow::MainWindow(DataPaths paths, CommandLine commandLine, MainWindowOptions options)
    : host_(this), options_(std::move(options)) {
  setObjectName("TFormMain");
  host_.setDialogs(options_.dialogs);
  host_.setStartFolder(paths.dataFolder());
  resize(kDesignedSize);

  buildTabs();
  status_ = new StatusPanels(this);
  setStatusBar(status_);
  // The registry is created after the tabs and status bar and before the menu, which looks its
  // actions up by name.
  actions_ = new ActionRegistry(host_, this);
  menu_ = std::make_unique<MainMenu>(menuBar(), *actions_);
  // retranslate needs the tabs, the actions and the menu, so it runs after all three exist.
  retranslate();

  host_.setMessageSink([this](const QString& text) { status_->setText(StatusPanels::kMessagePanel, text); });
  // Each change of the busy state updates availability at once instead of waiting for the next
  // input.
  host_.setBusySink([this](bool) { actions_->updateAll(); });

  startupTimer_ = new QTimer(this);
  startupTimer_->setObjectName("StartupTimer");
  startupTimer_->setSingleShot(true);
  startupTimer_->setInterval(AppController::kStartupDelay);
  connect(startupTimer_, &QTimer::timeout, this, [this] { runStartupStep(); });

  controller_ = std::make_unique<AppController>(std::move(paths), std::move(commandLine), host_, *this,
                                                options_.platform);
  areas_ = makeAreas(*this);
  // Each pass runs over all areas before the next one starts, so a later pass can rely on every
  // area having finished the earlier ones.
  for (const auto& area : areas_) area->buildTabs();
  for (const auto& area : areas_) area->bindCommands();
  for (const auto& area : areas_) area->followChanges();
  for (const auto& area : areas_) area->registerSteps(controller_->steps());
  // Switching main tabs refreshes the analysis views unforced, and only once the controller is
  // running; tab changes during startup do nothing here.
  connect(mainTabs_, &QTabWidget::currentChanged, this, [this] {
    if (controller_->phase() == AppController::Phase::Running) controller_->refreshAnalysisViews(false);
  });

  controller_->create();
  installQtTexts(controller_->interfaceLanguage());
  actions_->updateAll();
}

MainWindow::~MainWindow() {
  // The timer is stopped before shutdown so a pending startup step cannot fire. The sinks are
  // cleared so the host stops calling back into this window.
  startupTimer_->stop();
  controller_->shutdown();
  host_.setMessageSink({});
  host_.setBusySink({});
}

void MainWindow::buildTabs() {
  listTabs_ = new QTabWidget;
  listTabs_->setObjectName("pcLists");
  for (int i = 0; i < kListTabCount; ++i) {
    // The pages are indexed by the tab enum's value, which is also the tab's index, as activateTab
    // and setTabVisible rely on.
    listPages_[i] = makePage(tabInfo(static_cast<ListTab>(i)));
    listTabs_->addTab(listPages_[i], QString());
  }
  mainTabs_ = new QTabWidget;
  mainTabs_->setObjectName("pcMain");
  for (int i = 0; i < kMainTabCount; ++i) {
    mainPages_[i] = makePage(tabInfo(static_cast<MainTab>(i)));
    mainTabs_->addTab(mainPages_[i], QString());
  }
  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setObjectName("Splitter");
  splitter_->addWidget(listTabs_);
  splitter_->addWidget(mainTabs_);
  // Only the right side grows with the window, and neither side can be collapsed to nothing.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(false);
  setCentralWidget(splitter_);
}

void MainWindow::setTabContent(ListTab tab, QWidget* content) { tabPage(tab)->layout()->addWidget(content); }
void MainWindow::setTabContent(MainTab tab, QWidget* content) { tabPage(tab)->layout()->addWidget(content); }

void MainWindow::activateTab(MainTab tab) { mainTabs_->setCurrentIndex(static_cast<int>(tab)); }

QLabel* MainWindow::statusPanel(int index) const { return status_->panel(index); }

AppController::StartupOutcome MainWindow::runStartupStep() {
  // A direct call also cancels a pending timed run.
  startupTimer_->stop();
  const auto outcome = controller_->startup();
  actions_->updateAll();
  return outcome;
}

// ---------------------------------------------------------------------------------------------
// ShellView

void MainWindow::applyInterfaceFont() { setFont(QApplication::font("QMenu")); }

void MainWindow::retranslate() {
  for (int i = 0; i < kListTabCount; ++i) listTabs_->setTabText(i, qs(str(tabInfo(static_cast<ListTab>(i)).caption)));
  for (int i = 0; i < kMainTabCount; ++i) mainTabs_->setTabText(i, qs(str(tabInfo(static_cast<MainTab>(i)).caption)));
  actions_->retranslate();
  menu_->retranslate();
}

void MainWindow::setCaption(const std::string& caption) {
  setWindowTitle(qs(caption));
}

void MainWindow::setStatusPanel(int panel, const std::string& text) { status_->setText(panel, qs(text)); }

void MainWindow::setTabVisible(MainTab tab, bool visible) { mainTabs_->setTabVisible(static_cast<int>(tab), visible); }

void MainWindow::setSystemsVisible(bool visible) {
  mainTabs_->setTabVisible(static_cast<int>(MainTab::Systems), visible);
  if (QMenu* systems = menu_->menu("mnSystems")) systems->menuAction()->setVisible(visible);
  // Hiding the systems hides their tab, the mnSystems menu when it exists and the two stake
  // actions.
  for (const char* name : {"SystemStakeAll", "SystemStakeFilter"}) actions_->action(name)->setVisible(visible);
}

QSize MainWindow::screenSize() const {
  // A screen size injected through the options wins; otherwise the window's screen, then the
  // primary screen, then the designed size.
  if (options_.screenSize) return *options_.screenSize;
  const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
  return s ? s->size() : kDesignedSize;
}

int MainWindow::pixelsPerInch() const {
  const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
  // With no screen available, 96 is used.
  return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void MainWindow::restoreLayout(const LayoutFile& layout) {
  const QSize screen = screenSize();
  // The stored placement is read for the current screen size and converted with the current pixel
  // density.
  const PlacementToApply placement =
      placementToApply(layout.loadPlacement(kSection, screen.width(), screen.height()), pixelsPerInch());
  if (placement.rect) {
    setGeometry(placement.rect->left, placement.rect->top, placement.rect->width, placement.rect->height);
  } else {
    // The designed size, centred; a smaller screen gets a window that fits it.
    QRect area(QPoint(0, 0), screen);
    // With an injected screen size the whole assumed screen is used; otherwise the real screen's
    // available geometry, which leaves out panels and taskbars.
    if (!options_.screenSize)
      if (const QScreen* s = this->screen() ? this->screen() : QApplication::primaryScreen()) area = s->availableGeometry();
    // The frame and title bar the window system adds count too (move() places the frame).
    const QSize room = roomForWindow(area.size());
    // Example: a room of 1400x900 keeps 1296x782 and moves the window by (52, 59) from the area's
    // corner; a room of 1200x700 shrinks the window to exactly that size, with no offset.
    const QSize size = kDesignedSize.boundedTo(room);
    resize(size);
    move(area.x() + (room.width() - size.width()) / 2, area.y() + (room.height() - size.height()) / 2);
  }
  // The geometry is set first, so a window shown maximized returns to the restored rectangle when
  // it is restored.
  if (placement.show == WindowShow::Maximized) setWindowState(Qt::WindowMaximized);
  else if (placement.show == WindowShow::Minimized) setWindowState(Qt::WindowMinimized);

  const int left = layout.get(layout::LeftPanelWidth);
  // The right side gets the rest of the width, at least 1 pixel.
  splitter_->setSizes({left, std::max(1, width() - left)});
  // Until the user has moved the splitter, the left panel shows the draw list's columns whole.
  widenLeftPanel_ = !layout.readString(kSection, layout::LeftPanelWidth.name).has_value();
  for (const auto& area : areas_) area->restoreLayout(layout);
}

void MainWindow::saveLayout(const LayoutFile& layout) {
  // For a maximized or minimized window, normalGeometry gives the rectangle it returns to, which
  // is what gets saved.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  const WindowShow show = isMinimized() ? WindowShow::Minimized
                          : isMaximized() ? WindowShow::Maximized
                                          : WindowShow::Normal;
  const QSize screen = screenSize();
  layout.savePlacement(kSection,
                       placementToStore({normal.x(), normal.y(), normal.width(), normal.height()}, show,
                                        pixelsPerInch()),
                       screen.width(), screen.height());
  // value falls back to the default width when the splitter reports no sizes.
  layout.set(layout::LeftPanelWidth, splitter_->sizes().value(0, layout::LeftPanelWidth.defaultValue));
  for (const auto& area : areas_) area->saveLayout(layout);
}

void MainWindow::startStartupTimer() { startupTimer_->start(); }

void MainWindow::showFirstRunDialog() {
  // The dialog can open the manual's index through the help area.
  FirstRunDialog dialog(*controller_, [this] { area<HelpArea>().showPage(kManualIndexPage); }, this);
  dialog.exec();
  // The controller learns whether the user asked not to see the dialog again.
  controller_->firstRunClosed(dialog.dontShowAgain());
}

void MainWindow::quitApplication() {
  // The flag is set and the timer stopped before the signal, so no startup step runs once quitting
  // has been asked.
  quitRequested_ = true;
  startupTimer_->stop();
  emit applicationQuitRequested();
}

// ---------------------------------------------------------------------------------------------
// Events

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Measured once the window is laid out.
  if (widenLeftPanel_) QTimer::singleShot(0, this, [this] { showDrawListWhole(); });
}

void MainWindow::showDrawListWhole() {
  // Runs only once: the flag is cleared before measuring.
  if (!widenLeftPanel_) return;
  widenLeftPanel_ = false;
  const QWidget* draws = tabPage(ListTab::Draws);
  // The gap is how much wider the draw list wants to be; for a hint of 420 and a width of 350 it
  // is 70, taken from the right pane only when that pane is wider than 70.
  const int missing = draws->sizeHint().width() - draws->width();
  const QList<int> sizes = splitter_->sizes();
  if (missing > 0 && sizes.size() == 2 && sizes[1] > missing) splitter_->setSizes({sizes[0] + missing, sizes[1] - missing});
}

bool MainWindow::event(QEvent* event) {
  // The hint of the control or menu item under the mouse goes to the message panel, unless a long
  // operation shows its own text there.
  if (event->type() == QEvent::StatusTip) {
    // While the host is busy the tip is dropped, so the operation's own text stays; the event is
    // consumed either way.
    if (host_.notBusy()) status_->setText(StatusPanels::kMessagePanel, static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The controller decides; an ignored close leaves the window open.
  if (controller_->canClose()) event->accept();
  else event->ignore();
}

}  // namespace tombaro::ui
