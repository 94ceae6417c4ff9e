// The manual: every method of the registry has its place in it, every link of every page leads to
// a page and an anchor that exist, and the parts that follow the program (method headings, column
// summaries, examples) are as the program would write them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "base/paths.h"
#include "model/numbers.h"
#include "combs/prefetch.h"
#include "core/manual/manual_blocks.h"
#include "shell/manual_pages.h"
#include "stats/method_manual.h"
#include "stats/stat_row.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tombaro::test {
namespace {

namespace fs = std::filesystem;

// Only the exact value "1" switches to writing; any other value, or none, leaves the tests in
// checking mode.
bool writing() {
  const char* v = std::getenv("TOMBARO_MANUAL_WRITE");
  return v && std::string(v) == "1";
}

std::set<std::string> idsOf(const std::string& page) {
  std::set<std::string> ids;
  // The \b keeps attributes such as grid or uid from being taken for id.
  static const std::regex id(R"re(\bid="([^"]+)")re");
  for (std::sregex_iterator it(page.begin(), page.end(), id), end; it != end; ++it) ids.insert((*it)[1]);
  return ids;
}

std::vector<fs::path> pages() {
  std::vector<fs::path> files;
  // Only .html files directly in the folder are pages, and sorting them keeps the order of
  // reported failures stable.
  for (const auto& e : fs::directory_iterator(kManualFolder))
    if (e.path().extension() == ".html") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// "page.html#anchor" resolves: the page is in the manual and has an element with that id.
::testing::AssertionResult resolves(const std::string& link) {
  // The cache lives across calls and tests, so each page is read and scanned for ids at most once
  // per run.
  static std::map<fs::path, std::set<std::string>> idsByPage;
  const std::size_t hash = link.find('#');
  const fs::path file = kManualFolder / link.substr(0, hash);
  if (!fs::is_regular_file(file)) return ::testing::AssertionFailure() << link << ": no such page";
  // A link without '#' needs only its page to exist.
  if (hash == std::string::npos) return ::testing::AssertionSuccess();
  if (!idsByPage.contains(file)) idsByPage[file] = idsOf(readText(file));
  if (!idsByPage[file].contains(link.substr(hash + 1)))
    return ::testing::AssertionFailure() << link << ": the page has no such anchor";
  return ::testing::AssertionSuccess();
}

TStatList registryWith(const TConfigData& config) {
  TStatList r;
  r.setConfig(config);
  // The manual folder is set before registerAll; the registry built without it at the end of the
  // first test gives empty help links.
  r.manualFolder = kManualFolder;
  r.registerAll();
  return r;
}

TEST(Manual, EveryMethodOfTheRegistryHasAnAnchorThatResolves) {
  TConfigData other;
  other.channelSize = 4;  // 13 channels
  other.matrixCols = 10;  // 10 columns, 5 rows
  other.segments = segmentMapFromText("123456789");
  std::set<std::string> anchors;
  // Both settings must yield resolving links and summaries, and the entry count is pinned only for
  // the defaults.
  for (const bool defaults : {true, false}) {
    const TStatList registry = registryWith(defaults ? TConfigData{} : other);
    if (defaults) EXPECT_EQ(registry.count(), 218u);
    for (std::size_t i = 0; i < registry.count(); ++i) {
      EXPECT_TRUE(resolves(registry.helpLink(i))) << registry.code(i);
      EXPECT_FALSE(methodSummary(*registry.entry(i).StatClass).empty()) << registry.code(i);
    }
  }
  // One anchor per class.
  int classes = 0;
  for (const StatClassInfo& c : statClasses()) {
    if (!c.available()) continue;
    ++classes;
    // insert returns false for a link already taken, so two classes sharing an anchor fail here.
    EXPECT_TRUE(anchors.insert(methodManualLink(c)).second) << c.name;
  }
  EXPECT_EQ(classes, 140);
  // Without a manual, no links.
  TStatList none;
  none.registerAll();
  EXPECT_EQ(none.helpLink(0), "");
}

TEST(Manual, EveryLinkOfEveryPageResolvesAndNoneLeavesTheManual) {
  static const std::regex href(R"re(\b(?:href|src)="([^"]*)")re");
  const auto files = pages();
  ASSERT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    const std::string page = readText(file);
    for (std::sregex_iterator it(page.begin(), page.end(), href), end; it != end; ++it) {
      const std::string link = (*it)[1];
      // Any colon, as in a scheme or a drive letter, marks a link pointing outside the manual
      // folder.
      EXPECT_EQ(link.find(':'), std::string::npos) << file.filename() << ": " << link << " leaves the manual";
      // An in-page link is prefixed with its own file name so that resolves can find the page.
      EXPECT_TRUE(resolves(link.starts_with("#") ? file.filename().string() + link : link)) << file.filename();
    }
  }
  // Every tab's page and the contents exist.
  EXPECT_TRUE(resolves(kManualIndexPage));
  for (int t = 0; t < kListTabCount; ++t) EXPECT_TRUE(resolves(manualPage(static_cast<ListTab>(t))));
  for (int t = 0; t < kMainTabCount; ++t) EXPECT_TRUE(resolves(manualPage(static_cast<MainTab>(t))));
}

// The method headings and the column summaries are the program's own; the examples are there (their
// numbers are written by TOMBARO_MANUAL_WRITE=1 from the shipped archive).
TEST(Manual, GeneratedPartsAreAsTheProgramWritesThem) {
  // Headings are compared against a registry with default settings and no draws. The sampled
  // registry gets the shipped archive only in writing mode, because only examples need draws.
  const TStatList registry = registryWith({});
  std::map<fs::path, std::string> texts;
  for (const fs::path& file : pages()) texts[file] = readText(file);

  // The temporary folder, and with it a place for prefetch files, exists only in writing mode. In
  // checking mode norms is never called.
  std::unique_ptr<TempDir> data;
  DrawArchive archive(fs::path("unused.ldr"));
  TStatList sampled = registryWith({});
  ScriptedHost host;
  if (writing()) {
    data = std::make_unique<TempDir>();
    importDrawsFile(archive, TOMBARO_SAMPLE_DRAWS);
    sampled.setDraws(&archive.draws());
  }
  // Results are cached per entry. A failed creation leaves the optional empty, so a later call for
  // that entry tries again.
  std::map<std::size_t, std::optional<PrefetchData>> prefetched;
  const DataPaths paths(data ? data->path() : fs::path(), data ? data->path() : fs::path());
  auto norms = [&](std::size_t entry) -> const PrefetchData* {
    if (!sampled.entry(entry).StatClass->hasNorm()) return nullptr;
    auto& p = prefetched[entry];
    if (!p) p = createPrefetchFile(host, sampled, entry, paths);
    return p ? &*p : nullptr;
  };

  for (const StatClassInfo& c : statClasses()) {
    if (!c.available()) continue;
    // operator[] inserts an empty text for a page that was not read, so a method pointing at a
    // missing page fails at the block lookup.
    std::string& page = texts[kManualFolder / methodManualPage(c)];
    const std::string anchor = methodManualAnchor(c);
    const std::string expected = methodBlock(c, registry);
    // Writing mode overwrites both blocks and skips the checks.
    if (writing()) {
      ASSERT_TRUE(replaceBlock(page, "method", anchor, expected)) << "no method block for " << anchor;
      ASSERT_TRUE(replaceBlock(page, "example", anchor, exampleBlock(c, sampled, norms))) << "no example for " << anchor;
      continue;
    }
    EXPECT_EQ(blockText(page, "method", anchor), expected) << methodManualPage(c) << ": method " << anchor
                                                           << " (TOMBARO_MANUAL_WRITE=1 writes it)";
    // Only the example's presence is checked, since its numbers depend on the archive and the
    // norms.
    EXPECT_TRUE(blockText(page, "example", anchor).has_value()) << methodManualPage(c) << ": example " << anchor;
  }
  std::string& columns = texts[kManualFolder / "columns.html"];
  for (int column = 0; column < kStatColumns; ++column) {
    const std::string key = std::to_string(column);
    if (writing()) {
      ASSERT_TRUE(replaceBlock(columns, "column", key, columnBlock(column))) << "no block for column " << column;
      continue;
    }
    EXPECT_EQ(blockText(columns, "column", key), columnBlock(column)) << "column " << column;
  }
  // Every page read is written back, including pages in which no block changed.
  if (writing())
    for (const auto& [file, text] : texts) writeText(file, text);
}

// Each folder created below takes precedence over the ones found before it: a language-specific
// folder beside the program, then a manual folder beside it, then help/manual under it, then
// help/manual one level up, then the share folder.
TEST(Manual, IsFoundBesideTheProgramInHelpFoldersAndInTheInstalledShareFolder) {
  TempDir dir;
  const fs::path bin = dir.path() / "usr" / "bin";
  fs::create_directories(bin);
  const DataPaths paths(bin, bin);
  // With no manual anywhere, the result is an empty path.
  EXPECT_EQ(paths.findManual("RUS"), fs::path());
  auto make = [](const fs::path& folder) {
    fs::create_directories(folder);
    writeText(folder / kManualIndexPage, "<html></html>");
    return folder;
  };
  EXPECT_EQ(paths.findManual("RUS"), fs::path());
  const fs::path installed = make(dir.path() / "usr" / "share" / "Tombaro_6r49" / "manual");
  EXPECT_EQ(paths.findManual("RUS"), installed);
  // A second call returns the same folder.
  EXPECT_EQ(paths.findManual("RUS"), installed);
  const fs::path above = make(dir.path() / "usr" / "help" / "manual");
  EXPECT_EQ(paths.findManual("RUS"), above);
  const fs::path sub = make(bin / "help" / "manual");
  EXPECT_EQ(paths.findManual("RUS"), sub);
  const fs::path beside = make(bin / "manual");
  EXPECT_EQ(paths.findManual("RUS"), beside);
  const fs::path own = make(bin / "manual_ENU");
  EXPECT_EQ(paths.findManual("ENU"), own);
  // Another language falls back to the plain manual folder beside the program.
  EXPECT_EQ(paths.findManual("RUS"), beside);
  fs::create_directories(bin / "manual_DEU");  // a folder without its contents page is no manual
  EXPECT_EQ(paths.findManual("DEU"), beside);
}

}  // namespace
}  // namespace tombaro::test
