#pragma once
// The controller of the main window: it owns the program's long-lived state (the workspace, the
// settings files, the open stakes file) and runs the creation, start-up, closing, settings-change
// and shut-down sequences. The window (ShellView) only shows what it is told; the program's areas
// add their work to the sequences through steps() (shell/steps.h) and follow the workspace's
// changes (base/notifier.h).

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_line.h"
#include "base/host.h"
#include "base/layout_file.h"
#include "base/paths.h"
#include "model/settings.h"
#include "shell/languages.h"
#include "shell/links.h"
#include "shell/main_tabs.h"
#include "shell/shell_view.h"
#include "shell/steps.h"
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
  Steps& steps() { return steps_; }
  StakesFile& stakesFile() { return workspace_.stakes.file(); }
  Workspace& workspace() { return workspace_; }
  const Workspace& workspace() const { return workspace_; }

  // The analysis settings as read at start-up and changed since (the registry holds them).
  const TConfigData& config() const { return workspace_.registry.config(); }
  const NetworkSettings& network() const { return network_; }

  // The settings dialog closed with OK: the new settings are written at once and whatever depends
  // on a changed setting is rebuilt. Returns the change mask (kChangeMatrix, kChangeChannel,
  // kChangeSegments), which the steps of the settings change read from lastConfigChange().
  unsigned applyConfig(const TConfigData& config);
  unsigned lastConfigChange() const { return lastConfigChange_; }

  // Asks every analysis view to bring itself up to date (ViewsRefresh; each recomputes only when
  // its tab is visible and, unless forced, when the archive length or the offset changed). Nothing
  // happens before the start-up step has loaded the archive, nor while the views are suspended
  // (the table tester steps through history with the views suspended). The archive, offset and
  // settings changes call it.
  void refreshAnalysisViews(bool force);
  void setViewsSuspended(bool suspended) { viewsSuspended_ = suspended; }
  bool viewsSuspended() const { return viewsSuspended_; }

  // Tabs that the "Вид" menu shows and hides; the choice is written to the layout file at once.
  bool tabVisible(MainTab tab) const { return tabVisible_[static_cast<int>(tab)]; }
  void setTabVisible(MainTab tab, bool visible);

  // Language and help.
  int language() const { return language_; }                     // the chosen language
  int interfaceLanguage() const { return interfaceLanguage_; }   // the language whose texts show
  std::vector<LanguageInfo> languages() const { return availableLanguages(paths_); }
  // Checks the module exists, writes the Language key and restarts; false when nothing changed.
  bool switchLanguage(int id);
  // The folder of the manual (base/paths.h), empty when the program has none.
  const std::filesystem::path& manualFolder() const { return manualFolder_; }
  // What the registry's help links and names files use.
  RegistryLanguage registryLanguage() const;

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

  DataPaths paths_;
  CommandLine commandLine_;
  Host& host_;
  ShellView& view_;
  ShellPlatform platform_;
  LayoutFile layout_;
  AnalysisSettings settings_;
  Steps steps_;
  Workspace workspace_;
  NetworkSettings network_;
  unsigned lastConfigChange_ = 0;

  bool viewsReady_ = false;  // from the start-up step's refresh of the views to the shut-down
  bool viewsSuspended_ = false;
  std::array<bool, kMainTabCount> tabVisible_{};

  int language_ = kBuiltinLanguage;
  int interfaceLanguage_ = kBuiltinLanguage;
  std::filesystem::path manualFolder_;

  Phase phase_ = Phase::Created;
  bool quitRequested_ = false;
  // Another copy of the program works on the data folder: this one leaves its files alone.
  bool folderTaken_ = false;
};

}  // namespace tombaro
