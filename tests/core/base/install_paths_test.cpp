// Where an installed copy and a copy in a folder of its own keep their data and find their files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "base/files.h"
#include "base/paths.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::TempDir;

namespace {

void makeFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  writeFileAtomic(path, "x");
}

}  // namespace

TEST(InstallPaths, UserDataFolderFollowsXdgDataHome) {
  const fs::path home = "/home/ivan";
  EXPECT_EQ(userDataFolder("", home), "/home/ivan/.local/share/Tombaro_6r49");
  EXPECT_EQ(userDataFolder("/srv/data", home), "/srv/data/Tombaro_6r49");
  // A relative XDG_DATA_HOME is not valid and falls back to the default.
  EXPECT_EQ(userDataFolder("data", home), "/home/ivan/.local/share/Tombaro_6r49");
}

TEST(InstallPaths, OnlyAnInstalledCopyMovesItsData) {
  TempDir dir;
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  struct Case {
    const char* program;  // relative to the temporary folder
    const char* shared;   // made beside it, "" for none
    bool installed;
  };
  const Case cases[] = {
      {"usr/bin", "usr/share/Tombaro_6r49", true},   // installed from the package
      {"opt/t/bin", "", false},                       // a bin folder without the shared files
      {"build/app", "build/share/Tombaro_6r49", false},  // the build tree
      {"portable", "share/Tombaro_6r49", false},       // a folder of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const fs::path program = dir / c.program;
    fs::create_directories(program);
    if (*c.shared) fs::create_directories(dir / c.shared);
    EXPECT_EQ(isInstalledCopy(program), c.installed);
    EXPECT_EQ(defaultDataFolder(program), c.installed ? dir / "xdg" / "Tombaro_6r49" : program);
  }
  // A folder the user cannot write is treated as installed (root writes everywhere).
  if (geteuid() != 0) {
    const fs::path readOnly = dir / "readonly";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(isInstalledCopy(readOnly));
    fs::permissions(readOnly, fs::perms::owner_all);
  }
  ::unsetenv("XDG_DATA_HOME");
}

TEST(InstallPaths, ShippedFilesBesideTheProgramFirstThenTheSharedFolder) {
  TempDir dir;
  const fs::path program = dir / "usr" / "bin";
  const fs::path shared = dir / "usr" / "share" / "Tombaro_6r49";
  fs::create_directories(program);
  DataPaths paths(program, dir / "home");
  EXPECT_EQ(paths.sharedFolder(), shared);

  EXPECT_EQ(paths.shippedFile("sample-draws.csv"), program / "sample-draws.csv");  // none: beside
  makeFile(shared / "sample-draws.csv");
  EXPECT_EQ(paths.shippedFile("sample-draws.csv"), shared / "sample-draws.csv");
  makeFile(program / "sample-draws.csv");
  EXPECT_EQ(paths.shippedFile("sample-draws.csv"), program / "sample-draws.csv");

  // Language modules: beside the program, the user's data folder, then the shared folder.
  makeFile(shared / "Tombaro_6r49_ENU.lng");
  EXPECT_EQ(paths.languageModule("ENU"), shared / "Tombaro_6r49_ENU.lng");
  makeFile(dir / "home" / "Tombaro_6r49_ENU.lng");
  EXPECT_EQ(paths.languageModule("ENU"), dir / "home" / "Tombaro_6r49_ENU.lng");

  EXPECT_TRUE(paths.findManual("RUS").empty());
  makeFile(shared / "manual" / kManualIndexPage);
  EXPECT_EQ(paths.findManual("RUS"), shared / "manual");
}
