#include "shell/app_controller.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <thread>

#include "archive/draw_archive.h"
#include "archive/draw_list.h"
#include "base/strings.h"
#include "model/game.h"
#include "shell/process.h"
#include "base/user_file.h"
#include "shell/version.h"

namespace tombaro {

namespace {
// Runs one step of a sequence; a failure shows `message` with the failure's own text.
template <class F>
bool guarded(Host& host, Str message, F&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    host.error(strf(message, e.what()));
    return false;
  }
}
}  // namespace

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
      steps_(pendingAreaSteps()),
      workspace_(paths_) {
  tabVisible_.fill(true);
}

AppController::~AppController() = default;

void AppController::run(const AreaSteps::Step& step) {
  if (step) step(*this);
}

// ---------------------------------------------------------------------------------------------
// Creation of the main window

bool AppController::create() {
  phase_ = Phase::Created;
  const bool created = guarded(host_, Str::StartupError, [&] {
    // A data folder named on the command line is made when it does not exist yet.
    std::filesystem::create_directories(paths_.dataFolder());
    // 1. Font and random numbers.
    view_.applyInterfaceFont();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // 2. The wheel systems stay hidden until the start-up step shows them; the lists start empty.
    view_.setSystemsVisible(false);
    tabVisible_[static_cast<int>(MainTab::Systems)] = false;
    run(steps_.emptyCombinationLists);
    const auto drawPanels = drawStatusTexts(DrawArchive{});
    for (int i = 0; i < 3; ++i) view_.setStatusPanel(i, drawPanels[i]);
    view_.setStatusPanel(3, strf(Str::PanelCombs, 0));
    view_.setStatusPanel(4, strf(Str::PanelStakes, 0));
    view_.setStatusPanel(5, strf(Str::PanelRatings, 0));
    // 3. Started by a restart: the previous copy must be gone first.
    if (!waitForPreviousCopy()) return;
    // 4. Language and help.
    chooseLanguage();
    // 5. Every view computes afresh; nothing is suspended or running.
    run(steps_.resetViewMarkers);
    viewsSuspended_ = false;
    // 6. The stakes grid and the tabs the user has hidden.
    run(steps_.prepareStakesGrid);
    applyTabVisibility();
    // 7. Window layout.
    readLayout();
    // 8, 9. Analysis, generation, shredding and proxy settings.
    loadSettings();
    // 10. The statistics registry and the filter names.
    run(steps_.prepareRegistry);
    // 11. Method lists, then the start-up timer.
    run(steps_.fillStatisticLists);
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
  // The help file of the chosen language; when it has none, the one of the language shown.
  helpFile_ = paths_.findHelpFile(languageAbbreviation(language_));
  if (helpFile_.empty() && interfaceLanguage_ != language_)
    helpFile_ = paths_.findHelpFile(languageAbbreviation(interfaceLanguage_));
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
    for (const auto& keeper : layoutKeepers_)
      if (keeper.restore) keeper.restore(layout_);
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
  load([&] {
    generation_ = settings_.loadGeneration();
    config_ = settings_.loadConfig();
    shredding_ = settings_.loadShredding();
  });
  load([&] {
    proxy_ = settings_.loadProxy();
    network_ = settings_.loadNetwork();
  });
  host_.showMessage({});
}

// ---------------------------------------------------------------------------------------------
// The start-up step

AppController::StartupOutcome AppController::startup() {
  phase_ = Phase::Initialising;
  auto step = [&](auto&& f) { guarded(host_, Str::InitError, f); };
  const auto finish = [&](StartupOutcome outcome) {
    host_.showMessage({});
    if (outcome == StartupOutcome::Running) phase_ = Phase::Running;
    return outcome;
  };

  // 12. Combination arrays and the matches distribution.
  host_.showMessage(str(Str::MsgInitializing));
  step([&] {
    run(steps_.sizeCombinationArrays);
    matchesDistribution();
  });
  // 13. The version in the caption.
  step([&] { view_.setCaption(str(Str::MainCaption) + str(Str::CaptionVersion) + fileVersion()); });
  // 14. The stakes file, ours alone: a second copy on the same folder stops here.
  if (!stakesFile_.open(paths_.stakes())) {
    folderTaken_ = true;
    host_.error(str(Str::ExclusiveAccessError));
    quit();
    return finish(StartupOutcome::Quit);
  }
  // The folder is ours now: temporary files that a killed rewrite left behind can go.
  step([&] { removeStaleTemporaryFiles(paths_); });
  step([&] { run(steps_.openStakes); });
  // 15-17. Archive, combination list, views.
  step([&] { run(steps_.loadArchive); });
  step([&] { run(steps_.generateCombinations); });
  step([&] { refreshAnalysisViews(true); });
  // 18. Ratings, regular tables, the current script.
  step([&] {
    run(steps_.loadRatings);
    if (tabVisible(MainTab::Tables)) run(steps_.loadTables);
    std::error_code ec;
    if (std::filesystem::exists(paths_.script(), ec)) run(steps_.loadScript);
  });
  // 19. Wheel systems and the online catalogue, unless started for a batch job.
  if (!commandLine_.batch()) {
    step([&] {
      const bool systems = layout_.flag(layout::SystemsEnabled);
      tabVisible_[static_cast<int>(MainTab::Systems)] = systems;
      view_.setSystemsVisible(systems);
      if (systems) run(steps_.setupSystems);
    });
    step([&] { run(steps_.setupOnlineCatalogue); });
  }
  // 20. The rating list's sort.
  step([&] { run(steps_.setupRatingSort); });
  // 21. loadonly: download, then quit unless a prefetch job follows.
  if (commandLine_.loadOnly) {
    step([&] { run(steps_.downloadDraws); });
    if (!commandLine_.fullRecreate && !commandLine_.fullRefresh) {
      quit();
      return finish(StartupOutcome::Quit);
    }
  }
  // 22. Automatic update.
  bool updated = false;
  step([&] {
    if (layout_.flag(layout::AutoUpdates) && steps_.checkForUpdate)
      updated = steps_.checkForUpdate(*this) == UpdateOutcome::Installed;
  });
  if (updated) {
    restart();
    return finish(StartupOutcome::Restarting);
  }
  // 23. Precomputed files.
  if (commandLine_.fullRecreate) {
    step([&] { run(steps_.recreateAllPrecomputed); });
    quit();
    return finish(StartupOutcome::Quit);
  }
  step([&] {
    if ((layout_.flag(layout::PrefetchsEnabled) || commandLine_.fullRefresh) && steps_.createMissingPrecomputed)
      steps_.createMissingPrecomputed(*this, commandLine_.fullRefresh);
  });
  if (commandLine_.fullRefresh) {
    quit();
    return finish(StartupOutcome::Quit);
  }
  // 24. New draws at start.
  step([&] {
    switch (layout_.get(layout::DownloadDrawsOnStart)) {
      case 0:
        if (host_.confirm(str(Str::DownloadOnStartQuestion))) run(steps_.downloadDraws);
        break;
      case 1: run(steps_.downloadDraws); break;
      default: break;
    }
  });
  // 25. The first-run dialog.
  step([&] {
    if (layout_.flag(layout::FirstRun)) view_.showFirstRunDialog();
  });
  return finish(StartupOutcome::Running);
}

// ---------------------------------------------------------------------------------------------
// Closing and shut-down

bool AppController::canClose() {
  if (!steps_.scriptRunning || !steps_.scriptRunning(*this)) return true;
  return steps_.stopScript && steps_.stopScript(*this);
}

void AppController::shutdown() {
  if (phase_ == Phase::Destroyed) return;
  phase_ = Phase::Closing;
  // Another copy owns the folder: its layout file is not ours to overwrite.
  if (!folderTaken_) {
    guarded(host_, Str::LayoutWriteError, [&] {
      view_.saveLayout(layout_);
      for (const auto& keeper : layoutKeepers_)
        if (keeper.save) keeper.save(layout_);
    });
  }
  auto step = [&](const AreaSteps::Step& s) {
    try {
      run(s);
    } catch (const std::exception& e) {
      host_.error(e.what());
    }
  };
  step(steps_.emptyCombinationLists);
  step(steps_.emptyArchive);
  if (stakesFile_.isOpen()) {
    host_.showMessage(str(Str::SavingStakes));
    step(steps_.closeStakes);
    stakesFile_.close();
    host_.showMessage({});
  }
  step(steps_.emptyRatingsAndTables);
  phase_ = Phase::Destroyed;
}

// ---------------------------------------------------------------------------------------------
// Settings

unsigned AppController::applyConfig(const TConfigData& config) {
  const unsigned mask = configChangeMask(config_, config);
  config_ = config;
  {
    BusyScope busy(host_, str(Str::MsgSavingConfig));
    guarded(host_, Str::ConfigWriteError, [&] { settings_.saveConfig(config_); });
  }
  run(steps_.settingsChanged);
  run(steps_.fillStatisticLists);
  run(steps_.rebuildFilterList);
  if (mask != 0 && layout_.flag(layout::PrefetchsEnabled) && steps_.rebuildPrecomputed)
    steps_.rebuildPrecomputed(*this, mask);
  refreshAnalysisViews(true);
  run(steps_.repaintLists);
  lastConfigChange_ = mask;
  return mask;
}

void AppController::shreddingChanged(const TShreddingData& shredding) {
  shredding_ = shredding;
  run(steps_.fillStatisticLists);
  run(steps_.rebuildFilterList);
  refreshAnalysisViews(true);
}

// ---------------------------------------------------------------------------------------------
// Views, layout, tabs

void AppController::refreshAnalysisViews(bool force) {
  if (viewsSuspended_) return;
  for (const auto& refresh : viewRefreshers_) refresh(force);
}

void AppController::addViewRefresher(std::function<void(bool force)> refresh) {
  viewRefreshers_.push_back(std::move(refresh));
}

void AppController::addLayoutKeeper(std::function<void(const LayoutFile&)> restore,
                                    std::function<void(const LayoutFile&)> save) {
  layoutKeepers_.push_back({std::move(restore), std::move(save)});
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

bool AppController::openHelp() { return !helpFile_.empty() && host_.openDocument(helpFile_.string()); }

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
