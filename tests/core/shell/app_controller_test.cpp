/*
 * Tests AppController through its life cycle of create(), startup(), applyConfig() and shutdown(),
 * each time on a temporary data folder with a scripted host, a recording view and a fake platform
 * standing in for the user, the window and the operating system. The Shell fixture wires those
 * fakes into one controller and hooks a few steps so that each run leaves the names of the steps
 * it ran in calls, in order. A test compares that list with what it expects. It also reads what
 * the fakes kept: questions asked, boxes shown, quits, sleeps and started processes. Several tests
 * put two Shells on one folder to check that only one copy at a time holds it.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/files.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "shell/app_controller.h"
#include "support/scripted_host.h"
#include "support/shell_fakes.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::ScriptedHost;
using test::FakePlatform;
using test::RecordingView;
using test::TempDir;

namespace {

// Members are built in declaration order, so host, view and os exist before the controller that
// takes references to them, and the controller is destroyed before them.
struct Shell {
  // The program and data folders are both the temporary folder, so every file the controller reads
  // or writes lands there.
  explicit Shell(const TempDir& dir, std::vector<std::string> args = {})
      : controller(DataPaths(dir.path(), dir.path()), parseCommandLine(args), host, view, os.platform()) {
    // The steps the tests look at are recorded by name.
    Steps& s = controller.steps();
    // Each closure keeps its own moved copy of the name and captures this, so it writes into this
    // Shell's calls for as long as the controller may run it.
    const auto record = [&](Step step, std::string name) {
      s.add(step, [this, name = std::move(name)] { calls.push_back(name); });
    };
    record(Step::LoadArchive, "loadArchive");
    record(Step::DownloadDraws, "download");
    record(Step::RecreateAllPrecomputed, "recreateAll");
    // Records whether the full-refresh switch was on, so BatchSwitches can tell a forced creation
    // from an ordinary one.
    s.add(Step::CreateMissingPrecomputed, [this] {
      calls.push_back(controller.commandLine().fullRefresh ? "createMissing(forced)" : "createMissing");
    });
    // Records the change mask that applyConfig left, so a test can see which change led to the
    // rebuild.
    s.add(Step::RebuildPrecomputed, [this] { calls.push_back("rebuild " + std::to_string(controller.lastConfigChange())); });
    record(Step::SetupSystems, "systems");
    record(Step::SetupOnlineCatalogue, "catalogue");
  }
  // Lets a copy that holds the data folder release it at scope exit; each test declares its
  // TempDir before the Shell, so the folder outlives the controller.
  ~Shell() { controller.shutdown(); }

  ScriptedHost host;
  RecordingView view;
  FakePlatform os;
  AppController controller;
  // Names of the hooked steps in the order the controller ran them.
  std::vector<std::string> calls;
};

}  // namespace

TEST(AppController, FirstStartWithoutFilesRunsOnDefaultsAndAsksForDraws) {
  TempDir dir;
  Shell shell(dir);
  ASSERT_TRUE(shell.controller.create());
  // create() starts the view's timer once.
  EXPECT_EQ(shell.view.timerStarts, 1);
  EXPECT_EQ(shell.view.panels[0], "Архив тиражей: 0");
  EXPECT_EQ(shell.view.panels[3], "Комбинаций: 0");
  EXPECT_FALSE(shell.view.systemsVisible);
  // With no settings file the configuration equals a default-constructed TConfigData.
  EXPECT_EQ(shell.controller.config(), TConfigData{});
  EXPECT_EQ(shell.controller.language(), 1033);          // the Language key's default
  EXPECT_EQ(shell.controller.interfaceLanguage(), 1049);  // no module: the built-in texts

  // The scripted host answers its first question with false, which declines the download offered
  // at start.
  shell.host.answers = {false};
  EXPECT_EQ(shell.controller.startup(), AppController::StartupOutcome::Running);
  ASSERT_EQ(shell.host.questions.size(), 1u);
  EXPECT_EQ(shell.host.questions[0].title, "Подтверждение");
  EXPECT_EQ(shell.host.questions[0].text, str(Str::DownloadOnStartQuestion));
  EXPECT_TRUE(shell.host.boxes.empty());
  // Declining leaves download out of the list, while loading, systems and catalogue still run in
  // that order.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"loadArchive", "systems", "catalogue"}));
  EXPECT_TRUE(shell.view.systemsVisible);
  EXPECT_NE(shell.view.caption.find(" версия "), std::string::npos);
  // Start-up creates the stakes file when it is missing.
  EXPECT_TRUE(std::filesystem::exists(dir / "Tombaro_6r49.lsk"));
  EXPECT_EQ(shell.controller.phase(), AppController::Phase::Running);
  // The first start fixed the precomputed-files choice.
  const LayoutFile& layout = shell.controller.layout();
  // The flag marks that the choice was made, and the stored value "0" leaves precomputed files
  // off.
  EXPECT_TRUE(layout.flag(layout::PrefetchsInit));
  EXPECT_EQ(layout.readString("TFormMain", "PrefetchsEnabled"), "0");
}

// Each tuple holds the setting, the answer, the expected downloads and the expected questions: 0
// asks and follows the answer, 1 downloads without asking, 2 neither asks nor downloads.
TEST(AppController, DownloadOnStartFollowsTheSetting) {
  for (const auto& [setting, answer, downloads, asked] :
       {std::tuple{0, true, 1, 1}, {0, false, 0, 1}, {1, false, 1, 0}, {2, false, 0, 0}}) {
    TempDir dir;
    // The layout file is written before the Shell exists, so create() reads this setting.
    LayoutFile(dir / "Tombaro_6r49.frm").set(layout::DownloadDrawsOnStart, setting);
    Shell shell(dir);
    shell.host.answers = {answer};
    shell.controller.create();
    shell.controller.startup();
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "download"), downloads) << setting;
    EXPECT_EQ(static_cast<int>(shell.host.questions.size()), asked) << setting;
  }
}

// A kill half-way through a rewrite leaves "<file>.~tmp" behind (up to 250 MB for a full list):
// the next start clears them, once the data folder is its own; a second copy touches nothing.
TEST(AppController, StartupClearsTemporaryFilesOfKilledRewrites) {
  TempDir dir;
  // Carries the program's file-name prefix, so start-up is expected to delete it.
  writeFileAtomic(dir / "Tombaro_6r49.ldr.~tmp", std::string(1000, 'x'));
  // A temporary file under some other name is expected to survive.
  writeFileAtomic(dir / "notes.txt.~tmp", "not ours");
  Shell first(dir);
  first.host.answers = {false};
  first.controller.create();
  // create() alone deletes nothing; the clearing waits for startup().
  EXPECT_TRUE(std::filesystem::exists(dir / "Tombaro_6r49.ldr.~tmp"));  // not before the folder is held
  ASSERT_EQ(first.controller.startup(), AppController::StartupOutcome::Running);
  EXPECT_FALSE(std::filesystem::exists(dir / "Tombaro_6r49.ldr.~tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt.~tmp"));

  // Written while the first copy still holds the folder: a second copy must quit before it touches
  // this file.
  writeFileAtomic(dir / "Tombaro_6r49.ini.~tmp", "a rewrite of the first copy under way");
  Shell second(dir);
  second.controller.create();
  EXPECT_EQ(second.controller.startup(), AppController::StartupOutcome::Quit);
  EXPECT_TRUE(std::filesystem::exists(dir / "Tombaro_6r49.ini.~tmp"));
}

TEST(AppController, SecondCopyOnTheSameFolderQuitsWithoutTouchingTheLayout) {
  TempDir dir;
  Shell first(dir);
  first.host.answers = {false};
  first.controller.create();
  ASSERT_EQ(first.controller.startup(), AppController::StartupOutcome::Running);
  {
    Shell second(dir);
    second.controller.create();
    // The second copy cannot take the folder, so its start-up quits.
    EXPECT_EQ(second.controller.startup(), AppController::StartupOutcome::Quit);
    // The stakes file's own read error comes first, then the exclusive-access box.
    const std::string locked = strf(Str::StakesFileLocked, (dir / "Tombaro_6r49.lsk").string());
    EXPECT_EQ(second.host.texts(BoxKind::Error),
              (std::vector<std::string>{strf(Str::StakesReadError, locked), str(Str::ExclusiveAccessError)}));
    EXPECT_EQ(second.view.quits, 1);
    // With the folder refused, none of the hooked steps ran.
    EXPECT_TRUE(second.calls.empty());  // nothing was loaded
    second.controller.shutdown();
    // A copy that never held the folder does not save the layout when it shuts down.
    EXPECT_EQ(second.view.layoutSaves, 0);
  }
  first.controller.shutdown();
  // The copy that did hold the folder saves its layout exactly once, at shutdown().
  EXPECT_EQ(first.view.layoutSaves, 1);
  EXPECT_EQ(first.controller.layout().get(layout::LeftPanelWidth), 400);
  // Once the first copy is gone the folder is free again.
  Shell third(dir);
  third.host.answers = {false};
  third.controller.create();
  EXPECT_EQ(third.controller.startup(), AppController::StartupOutcome::Running);
}

// Each case lists the arguments and the steps expected to run. The switches are accepted with a
// "/", "-", "--" or "\\" prefix or none, in any letter case. Each batch run quits after its work
// without asking anything and without setting up systems or the catalogue. For example,
// {"loadonly", "/fullrecreate"} runs loadArchive, download and recreateAll.
TEST(AppController, BatchSwitches) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {{"/LOADONLY"}, {"loadArchive", "download"}},
      {{"--fullrefresh"}, {"loadArchive", "createMissing(forced)"}},
      {{"-FullRecreate"}, {"loadArchive", "recreateAll"}},
      {{"\\loadonly", "fullrefresh"}, {"loadArchive", "download", "createMissing(forced)"}},
      {{"loadonly", "/fullrecreate"}, {"loadArchive", "download", "recreateAll"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Shell shell(dir, c.args);
    shell.controller.create();
    EXPECT_EQ(shell.controller.startup(), AppController::StartupOutcome::Quit) << c.args[0];
    EXPECT_EQ(shell.calls, c.calls) << c.args[0];
    EXPECT_TRUE(shell.host.questions.empty()) << c.args[0];
    EXPECT_EQ(shell.view.quits, 1) << c.args[0];
  }
}

TEST(AppController, RestartWaitsForThePreviousCopy) {
  {
    TempDir dir;
    Shell shell(dir, {"restart"});
    // The fake reports the previous copy as running for three checks, so create() sleeps three
    // times and then goes on.
    shell.os.runningChecksLeft = 3;
    EXPECT_TRUE(shell.controller.create());
    EXPECT_EQ(shell.os.sleeps, 3);
  }
  {
    TempDir dir;
    Shell shell(dir, {"/RESTART"});
    // The previous copy never ends, so create() gives up after kRestartWaitSteps sleeps, quits the
    // view and starts no timer.
    shell.os.runsForever = true;
    EXPECT_FALSE(shell.controller.create());
    EXPECT_EQ(shell.os.sleeps, AppController::kRestartWaitSteps);
    EXPECT_EQ(shell.view.quits, 1);
    EXPECT_EQ(shell.view.timerStarts, 0);
  }
}

TEST(AppController, ConfigChangesAreWrittenAtOnceWithTheirMask) {
  TempDir dir;
  Shell shell(dir);
  shell.controller.create();
  TConfigData c = shell.controller.config();
  c.channelSize = 9;
  c.stakeCost = moneyFromFloat(12.5);
  // The returned mask names what changed. Here the channel size and the stake cost both changed,
  // yet only kChangeChannel is expected.
  EXPECT_EQ(shell.controller.applyConfig(c), unsigned{kChangeChannel});
  // The new configuration reaches the settings file within applyConfig, before shutdown.
  EXPECT_EQ(AnalysisSettings(dir / "Tombaro_6r49.ini").loadConfig(), c);
  EXPECT_TRUE(shell.calls.empty());  // precomputed files are off

  // From here on, a change that returns a mask also runs RebuildPrecomputed.
  shell.controller.layout().setFlag(layout::PrefetchsEnabled, true);
  c.matrixCols = 8;
  EXPECT_EQ(shell.controller.applyConfig(c), unsigned{kChangeMatrix});
  c.segments[0] = 5;
  EXPECT_EQ(shell.controller.applyConfig(c), unsigned{kChangeSegments});
  // Applying an unchanged configuration returns 0 and rebuilds nothing.
  EXPECT_EQ(shell.controller.applyConfig(c), 0u);
  // One rebuild each for the matrix change and the segments change, each recording the mask it
  // saw.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"rebuild 16", "rebuild 32"}));
  EXPECT_EQ(shell.host.messages.back(), "");  // the saving message is cleared
}

TEST(AppController, LanguageModuleAndSwitching) {
  TempDir dir;
  // A valid module with one key.
  writeFileAtomic(dir / "Tombaro_6r49_ENU.lng", "TitleError=Error\n");
  // A module that has no key=value line.
  writeFileAtomic(dir / "Tombaro_6r49_UKR.lng", "no equals sign\n");
  {
    Shell shell(dir);
    shell.controller.create();
    // With a readable module present, the interface switches from the built-in texts to it.
    EXPECT_EQ(shell.controller.interfaceLanguage(), 1033);
    EXPECT_EQ(str(Str::TitleError), "Error");
    // The test expects three languages with two module files in the folder.
    EXPECT_EQ(shell.controller.languages().size(), 3u);

    // Switching to a language that has no module shows one error box and starts no new process.
    EXPECT_FALSE(shell.controller.switchLanguage(1031));  // no German module
    EXPECT_EQ(shell.host.texts(BoxKind::Error).size(), 1u);
    EXPECT_TRUE(shell.os.started.empty());

    // A successful switch stores the language in the layout, starts a new copy with "restart" and
    // quits this one.
    EXPECT_TRUE(shell.controller.switchLanguage(1058));
    EXPECT_EQ(shell.controller.layout().get(layout::Language), 1058);
    ASSERT_EQ(shell.os.started.size(), 1u);
    EXPECT_EQ(shell.os.started[0], std::vector<std::string>{"restart"});
    EXPECT_EQ(shell.view.quits, 1);
  }
  {
    // The broken Ukrainian module is refused: the built-in texts stay.
    Shell shell(dir);
    shell.controller.create();
    EXPECT_EQ(shell.controller.interfaceLanguage(), 1049);
    EXPECT_EQ(str(Str::TitleError), "Ошибка");
    ASSERT_EQ(shell.host.texts(BoxKind::Error).size(), 1u);
    EXPECT_TRUE(shell.host.texts(BoxKind::Error)[0].starts_with("Не удалось загрузить языковый модуль"));
  }
  {
    // --no-language keeps the built-in language whatever the layout says.
    Shell shell(dir, {"--no-language", "--data", dir.path().string()});
    shell.controller.create();
    EXPECT_EQ(shell.controller.language(), 1049);
    shell.controller.restart();
    // A restart passes "restart" and the --data pair on, but not --no-language.
    EXPECT_EQ(shell.os.started[0], (std::vector<std::string>{"restart", "--data", dir.path().string()}));
  }
  // The texts that str() returns are global, so they go back to the built-in ones before other
  // tests run.
  resetLanguage();
}

TEST(AppController, ViewsRefreshUnlessSuspendedAndTabsRememberTheirState) {
  TempDir dir;
  Shell shell(dir);
  shell.host.answers = {false};
  shell.controller.create();
  std::vector<bool> refreshes;
  shell.controller.workspace().changes.subscribe<ViewsRefresh>(
      [&](const ViewsRefresh& r) { refreshes.push_back(r.force); });
  // Before start-up this forced refresh publishes nothing.
  shell.controller.refreshAnalysisViews(true);  // nothing to show before the start-up step
  shell.controller.startup();
  shell.controller.refreshAnalysisViews(false);
  shell.controller.setViewsSuspended(true);
  shell.controller.refreshAnalysisViews(true);
  shell.controller.setViewsSuspended(false);
  // An archive change refreshes them, forced.
  shell.controller.workspace().archive.changes.raise(ArchiveChanged{});
  // The first true is start-up's own refresh, false is the call after it, and the last true comes
  // from the archive change. The call made while suspended published nothing.
  EXPECT_EQ(refreshes, (std::vector<bool>{true, false, true}));

  // Hiding a tab updates both the view and the layout flag.
  shell.controller.setTabVisible(MainTab::Week, false);
  EXPECT_FALSE(shell.view.tabs[MainTab::Week]);
  EXPECT_FALSE(shell.controller.layout().flag(layout::TabWeek));
  // shell still holds the folder, but create() alone does not need it, so this copy can still read
  // the saved tab state.
  Shell again(dir);
  again.controller.create();
  EXPECT_FALSE(again.controller.tabVisible(MainTab::Week));
  EXPECT_TRUE(again.controller.tabVisible(MainTab::Graphs));
}

// Every step the areas can add work to runs in the order of the window's creation, start-up,
// settings change and shut-down; the views are first computed once the combinations exist.
TEST(AppController, StepsRunInTheirOrder) {
  TempDir dir;
  LayoutFile layout(dir / "Tombaro_6r49.frm");
  layout.setFlag(layout::PrefetchsEnabled, true);
  // Downloading on start without a question and precomputed files on put DownloadDraws and
  // CreateMissingPrecomputed into the order with no dialog.
  layout.set(layout::DownloadDrawsOnStart, 1);
  writeFileAtomic(dir / "Tombaro_6r49.lss", "");
  ScriptedHost host;
  RecordingView view;
  FakePlatform os;
  // Built without Shell, so no named hooks are present and every step records only its number.
  AppController c(DataPaths(dir.path(), dir.path()), {}, host, view, os.platform());
  std::vector<std::string> order;
  for (std::size_t i = 0; i < kStepCount; ++i)
    c.steps().add(static_cast<Step>(i), [&order, i] { order.push_back(std::to_string(i)); });
  // Returning false means no update is installed, so start-up goes on.
  c.steps().addUpdateCheck([&] {
    order.push_back("update");
    return false;
  });
  c.workspace().changes.subscribe<ViewsRefresh>([&](const ViewsRefresh&) { order.push_back("views"); });
  // Turns a step into the string its recorder pushed.
  const auto at = [](Step s) { return std::to_string(static_cast<int>(s)); };

  ASSERT_TRUE(c.create());
  ASSERT_EQ(c.startup(), AppController::StartupOutcome::Running);
  TConfigData config = c.config();
  config.channelSize = 5;
  c.applyConfig(config);
  c.shutdown();
  // The first views refresh comes just after GenerateCombinations, and the update check runs
  // between SetupRatingSort and CreateMissingPrecomputed. The settings change adds
  // RegisterMethodsAgain, RebuildPrecomputed and a second refresh, and the last four entries empty
  // the workspace again.
  const std::vector<std::string> expected = {
      at(Step::EmptyCombinationLists), at(Step::ResetViewMarkers), at(Step::PrepareStakesGrid),
      at(Step::PrepareRegistry),
      at(Step::SizeCombinationArrays), at(Step::OpenStakes), at(Step::LoadArchive), at(Step::GenerateCombinations),
      "views", at(Step::LoadRatings), at(Step::LoadTables), at(Step::LoadScript), at(Step::SetupSystems),
      at(Step::SetupOnlineCatalogue), at(Step::SetupRatingSort), "update", at(Step::CreateMissingPrecomputed),
      at(Step::DownloadDraws),
      at(Step::RegisterMethodsAgain), at(Step::RebuildPrecomputed), "views",
      at(Step::EmptyCombinationLists), at(Step::EmptyArchive), at(Step::CloseStakes),
      at(Step::EmptyRatingsAndTables)};
  EXPECT_EQ(order, expected);
  // No box at all: every step ran without an error.
  EXPECT_TRUE(host.boxes.empty());
}

TEST(AppController, AMissingDataFolderIsMade) {
  TempDir dir;
  ScriptedHost host;
  RecordingView view;
  FakePlatform os;
  const auto data = dir / "new" / "folder";
  // The data folder is two levels below the temporary folder and does not exist yet.
  AppController c(DataPaths(dir.path(), data), {}, host, view, os.platform());
  ASSERT_TRUE(c.create());
  // create() makes the missing folders, and start-up can then open the stakes file inside them.
  EXPECT_TRUE(std::filesystem::is_directory(data));
  host.answers = {false};
  EXPECT_EQ(c.startup(), AppController::StartupOutcome::Running);
  EXPECT_TRUE(c.stakesFile().isOpen());
  c.shutdown();
}
