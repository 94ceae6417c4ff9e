#include "shell/app_controller.h"

#include <exception>
#include <thread>

#include "archive/draw_list.h"
#include "base/guarded.h"
#include "base/strings.h"
#include "model/game.h"
#include "net/tls_trust.h"
#include "shell/process.h"
#include "base/user_file.h"
#include "shell/version.h"
#include "stakes/stake_commands.h"

namespace tombaro {

ShellPlatform ShellPlatform::system() {
  ShellPlatform p;
  p.programFile = [] { return tombaro::programFile(); };
  p.otherInstanceRunning = [](const std::filesystem::path& program) { return tombaro::otherInstanceRunning(program); };
  p.startDetached = [](const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder) { return tombaro::startDetached(program, args, folder); };
  p.sleep = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  return p;
}

AppController::AppController(DataPaths paths, CommandLine commandLine, Host& host, ShellView& view,
                             ShellPlatform platform)
    : paths_(std::move(paths)),
      commandLine_(std::move(commandLine)),
      host_(host),
      view_(view),
      platform_(std::move(platform)),
      layout_(paths_.layout()),
      settings_(paths_.settings()),
      workspace_(paths_) {
  tabVisible_.fill(true);
  // The analysis views follow every change of what they analyse.
  Notifier& changes = workspace_.changes;
  changes.subscribe<ArchiveChanged>([this](const ArchiveChanged&) { refreshAnalysisViews(true); });
  changes.subscribe<OffsetChanged>([this](const OffsetChanged&) { refreshAnalysisViews(false); });
  changes.subscribe<SettingsChanged>([this](const SettingsChanged&) { refreshAnalysisViews(true); });
}

AppController::~AppController() = default;

// ---------------------------------------------------------------------------------------------
// Creation of the main window

bool AppController::create() {
  phase_ = Phase::Created;
  const bool created = guarded(host_, Str::StartupError, [&] {
    // A data folder named on the command line is made when it does not exist yet.
    std::filesystem::create_directories(paths_.dataFolder());
    view_.applyInterfaceFont();
    // The wheel systems stay hidden until the start-up step shows them; the lists start empty.
    view_.setSystemsVisible(false);
    tabVisible_[static_cast<int>(MainTab::Systems)] = false;
    steps_.run(Step::EmptyCombinationLists);
    const auto drawPanels = drawStatusTexts(DrawArchive{});
    for (int i = 0; i < 3; ++i) view_.setStatusPanel(i, drawPanels[i]);
    view_.setStatusPanel(3, strf(Str::PanelCombs, 0));
    view_.setStatusPanel(4, strf(Str::PanelStakes, 0));
    view_.setStatusPanel(5, strf(Str::PanelRatings, 0));
    // Started by a restart: the previous copy must be gone first.
    if (!waitForPreviousCopy()) return;
    chooseLanguage();
    // Every view computes afresh; nothing is suspended or running.
    steps_.run(Step::ResetViewMarkers);
    viewsSuspended_ = false;
    // The stakes grid and the tabs the user has hidden.
    steps_.run(Step::PrepareStakesGrid);
    applyTabVisibility();
    readLayout();
    // Analysis, generation, shredding and proxy settings.
    loadSettings();
    // The statistics registry and the method names; the method lists fill as it is ready.
    steps_.run(Step::PrepareRegistry);
  });
  if (!created || quitRequested_) return false;
  view_.startStartupTimer();
  return true;
}

bool AppController::waitForPreviousCopy() {
  if (!commandLine_.restart) return true;
  const std::filesystem::path program = platform_.programFile();
  for (int step = 0; step < kRestartWaitSteps && platform_.otherInstanceRunning(program); ++step)
    platform_.sleep(kRestartWaitStep);
  if (!platform_.otherInstanceRunning(program)) return true;
  quit();
  return false;
}

void AppController::chooseLanguage() {
  language_ = chosenLanguage(layout_.get(layout::Language), commandLine_.noLanguage);
  interfaceLanguage_ = kBuiltinLanguage;
  resetLanguage();
  if (language_ != kBuiltinLanguage && findLanguage(language_)) {
    const std::filesystem::path module = paths_.languageModule(languageAbbreviation(language_));
    std::error_code ec;
    if (std::filesystem::is_regular_file(module, ec)) {
      try {
        loadLanguageModule(module);
        interfaceLanguage_ = language_;
      } catch (const std::exception& e) {
        host_.error(strf(Str::LanguageLoadError, module.string(), e.what()));
      }
    }
  }
  view_.retranslate();
  view_.setCaption(str(Str::MainCaption));
  // The manual of the chosen language; when it has none, the one of the language shown.
  manualFolder_ = paths_.findManual(languageAbbreviation(language_));
  if (manualFolder_.empty() && interfaceLanguage_ != language_)
    manualFolder_ = paths_.findManual(languageAbbreviation(interfaceLanguage_));
}

void AppController::applyTabVisibility() {
  for (int i = 0; i < kMainTabCount; ++i) {
    const auto tab = static_cast<MainTab>(i);
    const TabInfo& info = tabInfo(tab);
    if (!info.visibleKey || tab == MainTab::Systems) continue;
    tabVisible_[i] = layout_.flag(*info.visibleKey);
    view_.setTabVisible(tab, tabVisible_[i]);
  }
}

void AppController::readLayout() {
  guarded(host_, Str::LayoutReadError, [&] {
    layout_.checkReadable();
    view_.restoreLayout(layout_);
    // The first start fixes the precomputed-files choice in the layout file.
    if (!layout_.flag(layout::PrefetchsInit)) {
      layout_.setFlag(layout::PrefetchsInit, true);
      layout_.setFlag(layout::PrefetchsEnabled, layout_.flag(layout::PrefetchsEnabled));
    }
  });
}

void AppController::loadSettings() {
  host_.showMessage(str(Str::MsgLoadingConfig));
  // A settings file that cannot be read says so in its own words; the defaults stay in memory.
  const auto load = [&](auto&& read) {
    try {
      read();
    } catch (const SettingsReadError& e) {
      host_.error(e.what());
    } catch (const std::exception& e) {
      host_.error(strf(Str::ConfigReadError, e.what()));
    }
  };
  load([&] { workspace_.registry.readSettings(settings_); });
  load([&] {
    workspace_.proxy.setSettings(settings_.loadProxy());
    network_ = settings_.loadNetwork();
    net::applyNetworkTrust(network_, paths_.dataFolder());
  });
  host_.showMessage({});
}

// ---------------------------------------------------------------------------------------------
// The start-up step

AppController::StartupOutcome AppController::startup() {
  phase_ = Phase::Initialising;
  auto step = [&](auto&& f) { guarded(host_, Str::InitError, f); };
  auto run = [&](Step s) { step([&] { steps_.run(s); }); };
  const auto finish = [&](StartupOutcome outcome) {
    host_.showMessage({});
    if (outcome == StartupOutcome::Running) phase_ = Phase::Running;
    return outcome;
  };

  // Room for every combination, and the matches distribution.
  host_.showMessage(str(Str::MsgInitializing));
  step([&] {
    steps_.run(Step::SizeCombinationArrays);
    matchesDistribution();
  });
  step([&] { view_.setCaption(str(Str::MainCaption) + str(Str::CaptionVersion) + fileVersion()); });
  // The stakes file, opened for this process alone and read (a damaged one is moved aside): a
  // second copy on the same folder, or a file that cannot be read, stops here.
  if (!openStakes(host_, workspace_.stakes, layout_)) {
    folderTaken_ = true;
    host_.error(str(Str::ExclusiveAccessError));
    quit();
    return finish(StartupOutcome::Quit);
  }
  // The folder is ours now: temporary files that a killed rewrite left behind can go.
  step([&] { removeStaleTemporaryFiles(paths_); });
  run(Step::OpenStakes);
  // The archive and the combination list, then the views computed once from both.
  run(Step::LoadArchive);
  run(Step::GenerateCombinations);
  viewsReady_ = true;
  step([&] { refreshAnalysisViews(true); });
  // Ratings, regular tables (when their tab shows), the current script (when its file exists).
  run(Step::LoadRatings);
  if (tabVisible(MainTab::Tables)) run(Step::LoadTables);
  if (std::error_code ec; std::filesystem::exists(paths_.script(), ec)) run(Step::LoadScript);
  // Wheel systems and the online catalogue, unless started for a batch job.
  if (!commandLine_.batch()) {
    step([&] {
      const bool systems = layout_.flag(layout::SystemsEnabled);
      tabVisible_[static_cast<int>(MainTab::Systems)] = systems;
      view_.setSystemsVisible(systems);
      if (systems) steps_.run(Step::SetupSystems);
    });
    run(Step::SetupOnlineCatalogue);
  }
  run(Step::SetupRatingSort);
  // loadonly: download, then quit unless a precomputed-files job follows.
  if (commandLine_.loadOnly) {
    run(Step::DownloadDraws);
    if (!commandLine_.fullRecreate && !commandLine_.fullRefresh) {
      quit();
      return finish(StartupOutcome::Quit);
    }
  }
  // The automatic update; an installed one restarts the program.
  bool updated = false;
  step([&] { updated = layout_.flag(layout::AutoUpdates) && steps_.updateInstalled(); });
  if (updated) {
    restart();
    return finish(StartupOutcome::Restarting);
  }
  // Precomputed files: all of them with fullrecreate, else the missing ones.
  if (commandLine_.fullRecreate) {
    run(Step::RecreateAllPrecomputed);
    quit();
    return finish(StartupOutcome::Quit);
  }
  if (layout_.flag(layout::PrefetchsEnabled) || commandLine_.fullRefresh) run(Step::CreateMissingPrecomputed);
  if (commandLine_.fullRefresh) {
    quit();
    return finish(StartupOutcome::Quit);
  }
  // New draws at start, as the user chose.
  step([&] {
    switch (layout_.get(layout::DownloadDrawsOnStart)) {
      case 0:
        if (host_.confirm(str(Str::DownloadOnStartQuestion))) steps_.run(Step::DownloadDraws);
        break;
      case 1: steps_.run(Step::DownloadDraws); break;
      default: break;
    }
  });
  step([&] {
    if (layout_.flag(layout::FirstRun)) view_.showFirstRunDialog();
  });
  return finish(StartupOutcome::Running);
}

// ---------------------------------------------------------------------------------------------
// Closing and shut-down

bool AppController::canClose() { return steps_.mayClose(); }

void AppController::shutdown() {
  if (phase_ == Phase::Destroyed) return;
  phase_ = Phase::Closing;
  viewsReady_ = false;
  // Another copy owns the folder: its layout file is not ours to overwrite.
  if (!folderTaken_) guarded(host_, Str::LayoutWriteError, [&] { view_.saveLayout(layout_); });
  auto run = [&](Step s) {
    try {
      steps_.run(s);
    } catch (const std::exception& e) {
      host_.error(e.what());
    }
  };
  run(Step::EmptyCombinationLists);
  run(Step::EmptyArchive);
  if (workspace_.stakes.file().isOpen()) {
    run(Step::CloseStakes);
    saveStakes(host_, workspace_.stakes);
  }
  run(Step::EmptyRatingsAndTables);
  phase_ = Phase::Destroyed;
}

// ---------------------------------------------------------------------------------------------
// Settings

unsigned AppController::applyConfig(const TConfigData& config) {
  TStatList& registry = workspace_.registry;
  lastConfigChange_ = configChangeMask(registry.config(), config);
  registry.setConfig(config);
  {
    BusyScope busy(host_, str(Str::MsgSavingConfig));
    guarded(host_, Str::ConfigWriteError, [&] { settings_.saveConfig(config); });
  }
  // The method lists and filters follow the registry; the views and lists follow the settings.
  steps_.run(Step::RegisterMethodsAgain);
  if (lastConfigChange_ != 0 && layout_.flag(layout::PrefetchsEnabled)) steps_.run(Step::RebuildPrecomputed);
  workspace_.changes.raise(SettingsChanged{lastConfigChange_});
  return lastConfigChange_;
}

// ---------------------------------------------------------------------------------------------
// Views and tabs

void AppController::refreshAnalysisViews(bool force) {
  if (!viewsReady_ || viewsSuspended_) return;
  workspace_.changes.raise(ViewsRefresh{force});
}

void AppController::setTabVisible(MainTab tab, bool visible) {
  tabVisible_[static_cast<int>(tab)] = visible;
  if (tab == MainTab::Systems) view_.setSystemsVisible(visible);
  else view_.setTabVisible(tab, visible);
  if (const LayoutKey* key = tabInfo(tab).visibleKey) layout_.setFlag(*key, visible);
}

// ---------------------------------------------------------------------------------------------
// Language, help, web pages, restart

bool AppController::switchLanguage(int id) {
  if (id == interfaceLanguage_) return false;
  if (id != kBuiltinLanguage) {
    const std::filesystem::path module = paths_.languageModule(languageAbbreviation(id));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(module, ec)) {
      host_.error(strf(Str::LanguageNotFound, module.string()));
      return false;
    }
  }
  layout_.set(layout::Language, id);
  restart();
  return true;
}

RegistryLanguage AppController::registryLanguage() const {
  return {manualFolder_, languageAbbreviation(interfaceLanguage_)};
}

bool AppController::openAddress(std::string_view text) {
  if (text.empty()) return false;
  return host_.openAddress(webAddress(text));
}

void AppController::firstRunClosed(bool dontShowAgain) {
  if (dontShowAgain) layout_.setFlag(layout::FirstRun, false);
}

void AppController::restart() {
  std::vector<std::string> args{"restart"};
  // A copy working on another data folder comes back on that folder.
  if (!commandLine_.dataFolder.empty()) {
    args.push_back("--data");
    args.push_back(paths_.dataFolder().string());
  }
  platform_.startDetached(platform_.programFile(), args, paths_.programFolder());
  quit();
}

void AppController::quit() {
  quitRequested_ = true;
  view_.quitApplication();
}

}  // namespace tombaro
