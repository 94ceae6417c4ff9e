#pragma once
// The controller of the main window: it owns the program's long-lived state and runs the creation,
// start-up, closing and shut-down sequences. The window (ShellView) only shows what it is told;
// the program's areas plug their work into the sequences through AreaSteps (pending_steps.cpp).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_line.h"
#include "base/exclusive_file.h"
#include "base/host.h"
#include "base/layout_file.h"
#include "base/paths.h"
#include "model/settings.h"
#include "shell/area_steps.h"
#include "shell/languages.h"
#include "shell/links.h"
#include "shell/main_tabs.h"
#include "shell/shell_view.h"
#include "shell/workspace.h"

namespace tombaro {

// The operating system's side of the shell; tests replace it.
struct ShellPlatform {
  std::function<std::filesystem::path()> programFile;
  std::function<bool(const std::filesystem::path& program)> otherInstanceRunning;
  std::function<bool(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workingFolder)>
      startDetached;
  std::function<void(std::chrono::milliseconds)> sleep;

  // The real process functions.
  static ShellPlatform system();
};

class AppController {
 public:
  enum class Phase { Created, Initialising, Running, Closing, Destroyed };
  enum class StartupOutcome { Running, Quit, Restarting };

  // How long the "restart" switch waits for the previous copy: 601 steps of 100 ms.
  static constexpr int kRestartWaitSteps = 601;
  static constexpr std::chrono::milliseconds kRestartWaitStep{100};
  // The start-up timer of the window.
  static constexpr std::chrono::milliseconds kStartupDelay{100};

  AppController(DataPaths paths, CommandLine commandLine, Host& host, ShellView& view,
                ShellPlatform platform = ShellPlatform::system());
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // Creation of the main window, before it is first shown. False when the start-up step must not
  // run (a step failed, or the program is quitting).
  bool create();
  // The one-shot start-up step once the window is on screen.
  StartupOutcome startup();
  // The window's close request: refused while a script run goes on and the user keeps it going.
  bool canClose();
  // Destruction of the main window: the layout is written, the lists emptied, the stakes file closed.
  void shutdown();

  Phase phase() const { return phase_; }
  bool quitRequested() const { return quitRequested_; }

  // What the program works with.
  const DataPaths& paths() const { return paths_; }
  const CommandLine& commandLine() const { return commandLine_; }
  Host& host() { return host_; }
  ShellView& view() { return view_; }
  const LayoutFile& layout() const { return layout_; }
  const AnalysisSettings& settings() const { return settings_; }
  AreaSteps& steps() { return steps_; }
  ExclusiveFile& stakesFile() { return stakesFile_; }
  Workspace& workspace() { return workspace_; }
  const Workspace& workspace() const { return workspace_; }

  // The analysis settings as read at start-up and changed since.
  const TConfigData& config() const { return config_; }
  GenerationSettings& generation() { return generation_; }
  const TShreddingData& shredding() const { return shredding_; }
  ProxySettings& proxy() { return proxy_; }
  const NetworkSettings& network() const { return network_; }

  // The settings dialog closed with OK: the new settings are written at once and whatever depends
  // on a changed setting is rebuilt. Returns the change mask (kChangeMatrix, kChangeChannel,
  // kChangeSegments).
  unsigned applyConfig(const TConfigData& config);
  unsigned lastConfigChange() const { return lastConfigChange_; }
  // The shredding formulas dialog closed with OK (it has written the formulas, registered the
  // methods again and rebuilt their precomputed files): the method and filter lists follow.
  void shreddingChanged(const TShreddingData& shredding);

  // Asks every analysis view to bring itself up to date (each recomputes only when its tab is
  // visible and, unless forced, when the archive length or the offset changed). Does nothing while
  // suspended (the table tester steps through history with the views suspended).
  void refreshAnalysisViews(bool force);
  void addViewRefresher(std::function<void(bool force)> refresh);
  void setViewsSuspended(bool suspended) { viewsSuspended_ = suspended; }
  bool viewsSuspended() const { return viewsSuspended_; }

  // Parts of the window with keys of their own in the layout file: read while the window is
  // created, written while it is destroyed.
  void addLayoutKeeper(std::function<void(const LayoutFile&)> restore, std::function<void(const LayoutFile&)> save);

  // Tabs that the "Вид" menu shows and hides; the choice is written to the layout file at once.
  bool tabVisible(MainTab tab) const { return tabVisible_[static_cast<int>(tab)]; }
  void setTabVisible(MainTab tab, bool visible);

  // Language and help.
  int language() const { return language_; }                     // the chosen language
  int interfaceLanguage() const { return interfaceLanguage_; }   // the language whose texts show
  std::vector<LanguageInfo> languages() const { return availableLanguages(paths_); }
  // Checks the module exists, writes the Language key and restarts; false when nothing changed.
  bool switchLanguage(int id);
  const std::filesystem::path& helpFile() const { return helpFile_; }
  bool openHelp();

  // Web pages; empty when the site is not configured.
  std::string vendorPage(VendorPage page) const { return vendorPageAddress(page, network_); }
  std::string lotterySite() const { return lotterySiteAddress(network_); }
  bool openAddress(std::string_view text);

  // The first-run dialog closed; with `dontShowAgain` it will not show at the next start.
  void firstRunClosed(bool dontShowAgain);

  // Starts the program again with the argument "restart" and quits this copy.
  void restart();
  void quit();

 private:
  bool waitForPreviousCopy();
  void chooseLanguage();
  void readLayout();
  void loadSettings();
  void applyTabVisibility();
  void run(const AreaSteps::Step& step);

  DataPaths paths_;
  CommandLine commandLine_;
  Host& host_;
  ShellView& view_;
  ShellPlatform platform_;
  LayoutFile layout_;
  AnalysisSettings settings_;
  AreaSteps steps_;
  ExclusiveFile stakesFile_;
  Workspace workspace_;

  TConfigData config_;
  GenerationSettings generation_;
  TShreddingData shredding_;
  ProxySettings proxy_;
  NetworkSettings network_;
  unsigned lastConfigChange_ = 0;

  std::vector<std::function<void(bool)>> viewRefreshers_;
  bool viewsSuspended_ = false;
  struct LayoutKeeper {
    std::function<void(const LayoutFile&)> restore, save;
  };
  std::vector<LayoutKeeper> layoutKeepers_;
  std::array<bool, kMainTabCount> tabVisible_{};

  int language_ = kBuiltinLanguage;
  int interfaceLanguage_ = kBuiltinLanguage;
  std::filesystem::path helpFile_;

  Phase phase_ = Phase::Created;
  bool quitRequested_ = false;
  // Another copy of the program works on the data folder: this one leaves its files alone.
  bool folderTaken_ = false;
};

}  // namespace tombaro
