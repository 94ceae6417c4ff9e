// The archive shipped with the program: offered once on a first start, imported on Yes, and
// available to the command-line front as "draws import --sample".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/archive_commands.h"
#include "archive/sample_archive.h"
#include "base/strings.h"
#include "support/cli_runner.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::ScriptedHost;
using test::TempDir;

namespace {

// The number of draws in the shipped sample file; the import count and the question text must both
// equal it, so it changes together with that file.
constexpr int kSampleDraws = 3622;

// A program folder holding the shipped file and a separate, empty data folder.
struct FirstStart {
  TempDir dir;
  // Members are built in declaration order, so paths must come after dir and before layout, which
  // opens paths.layout().
  DataPaths paths{dir / "program", dir / "data"};
  LayoutFile layout{paths.layout()};
  FirstStart() {
    std::filesystem::create_directories(paths.programFolder());
    std::filesystem::create_directories(paths.dataFolder());
    // TOMBARO_SAMPLE_DRAWS names the sample file given to the test build; copying it to
    // sampleArchivePath makes every test begin as a first start with no archive and no stored
    // answer.
    std::filesystem::copy_file(TOMBARO_SAMPLE_DRAWS, sampleArchivePath(paths));
  }
};

}  // namespace

TEST(SampleArchive, OfferedOnlyOnAnInteractiveStartWithoutArchiveOrAnswer) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int asked;
    bool archiveFile;
    bool sampleFile;
    bool offered;
  };
  // Each row changes one condition from a first start: a switch, a stored answer, an archive file
  // or a missing shipped file; only the first row expects the offer.
  const Case cases[] = {
      {"first start", {}, kSampleNotAsked, false, true, true},
      {"loadonly", {"loadonly"}, kSampleNotAsked, false, true, false},
      {"fullrecreate", {"/fullrecreate"}, kSampleNotAsked, false, true, false},
      {"fullrefresh", {"--fullrefresh"}, kSampleNotAsked, false, true, false},
      {"answered yes before", {}, kSampleLoaded, false, true, false},
      {"answered no before", {}, kSampleDeclined, false, true, false},
      {"empty archive file", {}, kSampleNotAsked, true, true, false},
      {"nothing shipped", {}, kSampleNotAsked, false, false, false},
  };
  for (const Case& c : cases) {
    FirstStart s;
    if (c.asked != kSampleNotAsked) s.layout.set(layout::SampleArchiveAsked, c.asked);
    // A flushed empty stream leaves a zero-length archive file; that file being there is enough to
    // stop the offer.
    if (c.archiveFile) std::ofstream(s.paths.archive()).flush();
    if (!c.sampleFile) std::filesystem::remove(sampleArchivePath(s.paths));
    EXPECT_EQ(shouldOfferSample(s.paths, s.layout, parseCommandLine(c.args)), c.offered) << c.name;
  }
}

TEST(SampleArchive, YesImportsTheShippedDrawsAndIsRemembered) {
  FirstStart s;
  ScriptedHost host;
  host.answers = {true};
  DrawArchive archive(s.paths.archive());
  EXPECT_EQ(offerSampleArchive(host, archive, s.paths, s.layout, {}), kSampleDraws);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].kind, QuestionKind::Confirmation);
  EXPECT_EQ(host.questions[0].text, strf(Str::SampleArchiveQuestion, kSampleDraws));
  EXPECT_EQ(archive.size(), kSampleDraws);
  // Each draw takes 24 bytes on disk, so 3622 draws give 86928 bytes.
  EXPECT_EQ(std::filesystem::file_size(s.paths.archive()), std::uintmax_t{kSampleDraws} * 24);
  EXPECT_EQ(s.layout.get(layout::SampleArchiveAsked), kSampleLoaded);

  // The next start loads the file and asks nothing (an unexpected question would throw).
  DrawArchive again(s.paths.archive());
  // The second archive object loads what the import wrote, and the stored Loaded answer makes the
  // next offer return 0 without a question.
  ASSERT_TRUE(loadArchive(host, again));
  EXPECT_EQ(offerSampleArchive(host, again, s.paths, s.layout, {}), 0);
  EXPECT_EQ(again.size(), kSampleDraws);
}

TEST(SampleArchive, NoLeavesTheArchiveEmptyAndIsNotAskedAgain) {
  FirstStart s;
  ScriptedHost host;
  host.answers = {false};
  DrawArchive archive(s.paths.archive());
  EXPECT_EQ(offerSampleArchive(host, archive, s.paths, s.layout, {}), 0);
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_TRUE(archive.empty());
  // On No, no archive file is written at all.
  EXPECT_FALSE(std::filesystem::exists(s.paths.archive()));
  EXPECT_EQ(s.layout.get(layout::SampleArchiveAsked), kSampleDeclined);

  // The stored Declined answer stops a second question on the same layout.
  EXPECT_EQ(offerSampleArchive(host, archive, s.paths, s.layout, {}), 0);
  EXPECT_EQ(host.questions.size(), 1u);
}

TEST(SampleArchive, UnreadableShippedFileIsNotOffered) {
  FirstStart s;
  std::filesystem::remove(sampleArchivePath(s.paths));
  // A folder at the sample path cannot be read as draws, so the offer gives 0 without asking, and
  // a missing file counts as 0 draws.
  std::filesystem::create_directory(sampleArchivePath(s.paths));  // not a file
  ScriptedHost host;
  DrawArchive archive(s.paths.archive());
  EXPECT_EQ(offerSampleArchive(host, archive, s.paths, s.layout, {}), 0);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(sampleDrawCount(s.dir / "absent.csv"), 0);
}

TEST(SampleArchive, CommandLineImportsTheShippedArchive) {
  TempDir dir;
  const std::string data = "--data '" + (dir / "fresh").string() + "' ";
  // runCli takes one command string, so the data folder is quoted; "fresh" does not exist before
  // the first run.
  auto r = test::runCli(data + "draws import --sample");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3622\n");
  EXPECT_EQ(test::runCli(data + "draws import --sample").out, "0\n");  // all of them are there already
  // An extra file name after --sample, or --sample given to another command, must end with a
  // non-zero status.
  EXPECT_NE(test::runCli(data + "draws import --sample other.csv").status, 0);
  EXPECT_NE(test::runCli(data + "draws list --sample").status, 0);
}
