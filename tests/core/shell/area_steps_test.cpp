/*
 * Runs the controller with its own real steps instead of hooked ones. The archive comes from the
 * sample draws file. The test checks that start-up fills the archive, the full combination list
 * and the method registry. It also checks that a narrower channel registers the methods again
 * while keeping the favourites, and that shut-down empties the workspace.
 */
#include <gtest/gtest.h>

#include "archive/draws_csv.h"
#include "archive/archive_file.h"
#include "combs/prefetch.h"
#include "shell/app_controller.h"
#include "support/scripted_host.h"
#include "support/shell_fakes.h"
#include "support/temp_dir.h"

using namespace tombaro;

// The program's own steps, as the window runs them: archive, registry, combinations, precomputed
// files and the settings change.
TEST(AreaSteps, StartUpFillsTheWorkspaceAndSettingsChangesRegisterAgain) {
  test::TempDir dir;
  {
    // The draws are imported and written as the archive file before any controller exists, so
    // start-up loads them from disk.
    DrawArchive a;
    importDrawsFile(a, TOMBARO_SAMPLE_DRAWS);
    writeArchiveFile(dir / "Tombaro_6r49.ldr", a.draws());
  }
  // Setting 2 skips both the download and its question.
  LayoutFile(dir / "Tombaro_6r49.frm").set(layout::DownloadDrawsOnStart, 2);
  test::ScriptedHost host;
  test::RecordingView view;
  test::FakePlatform os;
  AppController c(DataPaths(dir.path(), dir.path()), {}, host, view, os.platform());
  ASSERT_TRUE(c.create());
  ASSERT_EQ(c.startup(), AppController::StartupOutcome::Running);
  Workspace& w = c.workspace();
  EXPECT_EQ(w.archive.size(), 3622);
  EXPECT_EQ(w.combs.list.count(), kTotalCombinations);
  EXPECT_EQ(w.registry.draws(), &w.archive.draws());
  const int chn = w.registry.indexOfCode("CHN7");
  EXPECT_GE(chn, 0);
  // The newest draw in use is the last index of the 3622 loaded draws.
  EXPECT_EQ(w.newestInUse(), 3621);

  // A narrower channel: more per-channel methods; favourites survive the new registration.
  w.registry.setFavoritesText("NUMS,CHN7");
  // The favourites are saved to the names file, so they can be read back after the methods are
  // registered again.
  w.registry.saveNames(dir / "Tombaro_6r49.flt", true, false, host);
  TConfigData config = c.config();
  config.channelSize = 5;
  EXPECT_EQ(c.applyConfig(config), unsigned(kChangeChannel));
  // A method that the test expects only once the channel size becomes 5.
  EXPECT_GE(w.registry.indexOfCode("CHN10"), 0);
  EXPECT_EQ(w.registry.favoritesText(), "NUMS,CHN7");
  EXPECT_EQ(w.registry.config().channelSize, 5);
  EXPECT_TRUE(host.boxes.empty()) << host.boxes.front().text;
  c.shutdown();
  EXPECT_EQ(w.archive.size(), 0);
  EXPECT_EQ(w.combs.list.count(), 0u);
}

// Makes the data folder from a missing path, as in the AppController test of the same name.
TEST(AreaSteps, AMissingDataFolderIsMade) {
  test::TempDir dir;
  test::ScriptedHost host;
  test::RecordingView view;
  test::FakePlatform os;
  const auto data = dir / "new" / "folder";
  AppController c(DataPaths(dir.path(), data), {}, host, view, os.platform());
  ASSERT_TRUE(c.create());
  EXPECT_TRUE(std::filesystem::is_directory(data));
  host.answers = {false};
  EXPECT_EQ(c.startup(), AppController::StartupOutcome::Running);
  EXPECT_TRUE(c.stakesFile().isOpen());
  c.shutdown();
}
