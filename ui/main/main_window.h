#pragma once
// The program's main window: the two page controls with the splitter between them, the main
// menu, the status bar and the one-shot start-up timer. It shows what the AppController tells
// it and hands every command to the action registry.
//
// The window is made of areas (areas/area.h), one class each, listed in areas/areas.cpp. A tab's
// content: every tab is an empty page with a vertical layout; an area puts its widget in with
// setTabContent(MainTab::Week, new WeekTab(...)) (or fills tabPage() itself).

#include <QMainWindow>
#include <QSize>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/command_line.h"
#include "base/paths.h"
#include "main/actions.h"
#include "qt_host.h"
#include "shell/app_controller.h"
#include "shell/main_tabs.h"
#include "shell/shell_view.h"

class QSplitter;
class QTabWidget;
class QTimer;
class QLabel;

namespace tombaro::ui {

class Area;
class MainMenu;
class StatusPanels;

struct MainWindowOptions {
  // Answers every box, question and file choice instead of real dialogs (tests).
  Host* dialogs = nullptr;
  ShellPlatform platform = ShellPlatform::system();
  // The screen size the placement keys are kept for; none: the window's screen.
  std::optional<QSize> screenSize;
};

class MainWindow : public QMainWindow, public ShellView {
  Q_OBJECT
 public:
  // Builds the window and runs the creation steps; the start-up step follows once the start-up
  // timer fires (or runStartupStep() is called).
  MainWindow(DataPaths paths, CommandLine commandLine, MainWindowOptions options = {});
  ~MainWindow() override;

  AppController& controller() { return *controller_; }
  QtHost& host() { return host_; }
  ActionRegistry& actions() { return *actions_; }
  Workspace& workspace() { return controller_->workspace(); }
  MainMenu& menu() { return *menu_; }

  QTabWidget* listTabs() const { return listTabs_; }  // "pcLists"
  QTabWidget* mainTabs() const { return mainTabs_; }  // "pcMain"
  QSplitter* splitter() const { return splitter_; }
  QWidget* tabPage(ListTab tab) const { return listPages_[static_cast<int>(tab)]; }
  QWidget* tabPage(MainTab tab) const { return mainPages_[static_cast<int>(tab)]; }
  void setTabContent(ListTab tab, QWidget* content);
  void setTabContent(MainTab tab, QWidget* content);
  void activateTab(MainTab tab);
  QLabel* statusPanel(int index) const;

  // The window's area of type A, for an area that shows what another one holds.
  template <class A>
  A& area() const {
    for (const auto& a : areas_)
      if (auto* found = dynamic_cast<A*>(a.get())) return *found;
    throw std::logic_error("the main window has no such area");
  }

  // The one-shot start-up timer (100 ms, started by the last creation step).
  QTimer* startupTimer() const { return startupTimer_; }
  // What the timer does: stops it and runs the start-up step.
  AppController::StartupOutcome runStartupStep();
  // The program asked to end (second copy, batch switches, restart, a failed restart wait).
  bool quitRequested() const { return quitRequested_; }

  // ShellView
  void applyInterfaceFont() override;
  void retranslate() override;
  void setCaption(const std::string& caption) override;
  void setStatusPanel(int panel, const std::string& text) override;
  void setTabVisible(MainTab tab, bool visible) override;
  void setSystemsVisible(bool visible) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) override;
  void startStartupTimer() override;
  void showFirstRunDialog() override;
  void quitApplication() override;

 signals:
  // Connected to the application's quit by the program's main().
  void applicationQuitRequested();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildTabs();
  QSize screenSize() const;
  // Widens the left panel (once, when the layout file holds no width for it) so that the draw
  // list shows every column.
  void showDrawListWhole();
  int pixelsPerInch() const;

  QtHost host_;
  MainWindowOptions options_;
  QSplitter* splitter_ = nullptr;
  QTabWidget* listTabs_ = nullptr;
  QTabWidget* mainTabs_ = nullptr;
  std::array<QWidget*, kListTabCount> listPages_{};
  std::array<QWidget*, kMainTabCount> mainPages_{};
  StatusPanels* status_ = nullptr;
  ActionRegistry* actions_ = nullptr;
  std::unique_ptr<MainMenu> menu_;
  QTimer* startupTimer_ = nullptr;
  // Before the controller, so that they go after it: its steps call into them to the end.
  std::vector<std::unique_ptr<Area>> areas_;
  std::unique_ptr<AppController> controller_;
  bool quitRequested_ = false;
  bool widenLeftPanel_ = false;
};

}  // namespace tombaro::ui
