#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

#include "base/paths.h"
#include "base/strings.h"
#include "base/user_file.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "base/error.h"
#include "base/files.h"

using namespace tombaro;
using test::ScriptedHost;
using test::TempDir;

namespace {
mode_t modeOf(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// "<name>.yyyy-mm-dd-hh-nn-ss" of a moment, written independently of the code under test.
std::string dated(const std::string& name, std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d-%H-%M-%S", &t);
  return name + "." + buf;
}
}  // namespace

// A file that failed to load is never written over: each save after a failed load moves it aside
// first, under the next free dated name, and says where it went.
TEST(UserFile, AFileThatFailedToLoadIsMovedAsideUnderADatedName) {
  TempDir dir;
  const auto file = dir / "Tombaro_6r49.lrt";
  const std::time_t when = 1'700'000'000;
  ScriptedHost host;
  UserFile f(file);
  f.setClock([&] { return when; });
  const std::vector<std::string> expected = {dated("Tombaro_6r49.lrt", when) + ".bak",
                                             dated("Tombaro_6r49.lrt", when) + "-2.bak",
                                             dated("Tombaro_6r49.lrt", when) + "-3.bak"};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    writeFileAtomic(file, "version " + std::to_string(k));
    f.loadFailed();
    f.save(host, "new");
    EXPECT_EQ(*readFileBytes(dir / expected[k]), "version " + std::to_string(k)) << expected[k];
    EXPECT_EQ(*readFileBytes(file), "new");
    ASSERT_EQ(host.boxes.size(), k + 1);
    EXPECT_EQ(host.boxes[k].kind, BoxKind::Warning);
    EXPECT_EQ(host.boxes[k].text, strf(Str::FileMovedAside, file.string(), (dir / expected[k]).string()));
  }
  // Once moved aside, the next save just writes.
  f.save(host, "newer");
  EXPECT_EQ(host.boxes.size(), expected.size());
  EXPECT_FALSE(std::filesystem::exists(dir / (dated("Tombaro_6r49.lrt", when) + "-4.bak")));
  // A file that loaded is simply replaced.
  EXPECT_EQ(*f.read(), "newer");
  f.save(host, "last");
  EXPECT_EQ(host.boxes.size(), expected.size());
}

// The rules of every rewrite: the mode stays, a link is written through to its target, a
// read-only file is refused and left as it was.
TEST(UserFile, RewriteKeepsModeAndLinksAndRefusesReadOnlyFiles) {
  TempDir dir;
  const auto file = dir / "kept.ldr";
  writeFileAtomic(file, "old");
  ::chmod(file.c_str(), 0640);
  writeFileAtomic(file, "new");
  EXPECT_EQ(modeOf(file), 0640u);
  EXPECT_EQ(*readFileBytes(file), "new");

  // Through a link: the target changes, the link stays a link.
  std::filesystem::create_directory(dir / "real");
  writeFileAtomic(dir / "real" / "target.ldr", "old");
  std::filesystem::create_symlink("real/target.ldr", dir / "link.ldr");
  writeFileAtomic(dir / "link.ldr", "through");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ldr"));
  EXPECT_EQ(*readFileBytes(dir / "real" / "target.ldr"), "through");
  EXPECT_FALSE(std::filesystem::exists(dir / "real" / "target.ldr.~tmp"));

  // Read-only, also for the administrator.
  const auto locked = dir / "locked.ldr";
  writeFileAtomic(locked, "mine");
  ::chmod(locked.c_str(), 0444);
  try {
    writeFileAtomic(locked, "theirs");
    ADD_FAILURE() << "a read-only file was written";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), locked.string() + ": " + str(Str::FileReadOnly));
  }
  EXPECT_EQ(*readFileBytes(locked), "mine");
  EXPECT_EQ(modeOf(locked), 0444u);
  EXPECT_FALSE(std::filesystem::exists(dir / "locked.ldr.~tmp"));
}

// Devices never end: reading one is refused instead of filling the memory.
TEST(UserFile, DevicesAreNotReadAsFiles) {
  std::string bytes;
  EXPECT_THROW(readFileInto("/dev/zero", bytes), Error);
  EXPECT_TRUE(bytes.empty());
  EXPECT_THROW(forEachLine(std::filesystem::path("/dev/zero"), 100, [](std::string_view, std::size_t) {}), Error);
  // A text without line ends is passed over past the longest line, not held.
  TempDir dir;
  writeFileAtomic(dir / "long.csv", std::string(1 << 20, 'x') + "\nshort");
  std::vector<std::string> lines;
  forEachLine(dir / "long.csv", 4096, [&](std::string_view line, std::size_t n) {
    lines.push_back(std::to_string(n) + ":" + std::string(line));
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"2:short"}));
}

TEST(UserFile, StaleTemporaryFilesOfTheProgramsOwnNamesGo) {
  TempDir dir;
  const DataPaths paths(dir.path(), dir.path());
  std::filesystem::create_directories(paths.prefetchFolder());
  std::filesystem::create_directories(paths.systemsFolder());
  const struct {
    std::filesystem::path file;
    bool removed;
  } cases[] = {
      {dir / "Tombaro_6r49.ldr", false},  // first: its own rewrite goes through the name below
      {dir / "Tombaro_6r49.ldr.~tmp", true},
      {dir / "Tombaro_6r49.ini.~tmp", true},
      {dir / "full.lcv.~tmp", true},
      {paths.prefetchFolder() / "Tombaro_6r49_NUMS.dfc.~tmp", true},
      {paths.systemsFolder() / "6-10-0_0012.dat.~tmp", true},
      {paths.systemsFolder() / "notes.txt.~tmp", false},
      {dir / "notes.txt.~tmp", false},
  };
  for (const auto& c : cases) writeFileAtomic(c.file, "x");
  std::filesystem::create_directory(dir / "folder.lcv.~tmp");  // not a file: left alone
  EXPECT_EQ(removeStaleTemporaryFiles(paths), 5);
  for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(c.file), !c.removed) << c.file;
  EXPECT_TRUE(std::filesystem::exists(dir / "folder.lcv.~tmp"));
}
