// The update configuration as read: versions, names that become paths, INI text; the checksums
// the package is verified with.

#include <gtest/gtest.h>

#include "base/codec.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "shell/update/update_config.h"
#include "util/checksums.h"
#include "support/temp_dir.h"

namespace tombaro {
namespace {

using namespace std::string_literals;
using test::TempDir;

TEST(UpdateConfig, OnlyTheFourthPartOfTheVersionCounts) {
  const struct {
    const char* current;
    const char* offered;
    bool update;
  } cases[] = {
      {"13.6.1.200", "13.6.1.201", true},
      {"13.6.1.200", "13.7.0.150", false},  // a higher minor version with a lower build
      {"13.6.1.200", "13.6.1.200", false},
      {"1.0.0.0", "2,0-0_7", true},         // any of the four separators
      {"1.0.0.5", "1.0.0", false},          // no fourth part: build 0
      {"1.0.0.0", "1.0.0.x", false},        // not a number: build 0
  };
  for (const auto& c : cases) {
    TrSU_VerData data;
    // Only verId and downloadUrl are set; the rest of TrSU_VerData stays default.
    data.verId = c.offered;
    data.downloadUrl = "https://updates.example.org/p.run";
    // Only the build parts are compared, so 201 beats 200 but 150 loses to 200 whatever the minor
    // version says.
    EXPECT_EQ(updateAvailable(c.current, data), c.update) << c.current << " / " << c.offered;
    data.downloadUrl.clear();
    // The same versions with an empty download URL never count as an update.
    EXPECT_FALSE(updateAvailable(c.current, data)) << "no package, no update";
  }
  // The fourth part follows any of the separators . , - _ and spaces around it are ignored, so "
  // 1.2.3. 44 " gives 44.
  EXPECT_EQ(buildNumber("2,0-0_7"), 7);
  EXPECT_EQ(buildNumber(" 1.2.3. 44 "), 44);
}

TEST(UpdateConfig, ReadsTheProgramsSectionAndTheGlobalLists) {
  TempDir dir;
  const auto file = dir / "SelfUpdates.inf";
  // The text is stored as CP1251 with CRLF line ends, and a comment line comes before the first
  // section.
  writeFileAtomic(file, utf8ToCp1251("; published 2025-01-01\r\n"
                                     "[GlobalOptions]\r\nDeleteBefore=old.lng\r\nExecAfter=fix.sh\r\n\r\n"
                                     "[Other]\r\nVerId=9.9.9.999\r\n\r\n"
                                     "[Tombaro_6r49]\r\nVerId=13.6.1.201\r\nDescription=Версия 201\r\n"
                                     "DownloadUrl=https://u.example.org/p.run\r\nOriginalFileName=p.run\r\n"
                                     "ChecksumCRC32=cbf43926\r\nChecksumSHA256=AB\r\n"
                                     "DeleteBefore=a.txt; help\\b.chm ;\r\nExecBefore=x.sh\r\n"));
  // The section named after the program supplies its own fields, GlobalOptions supplies the global
  // lists, and the Other section is ignored.
  const TrSU_VerData d = readUpdateConfig(file, "Tombaro_6r49", "13.6.1.200");
  EXPECT_EQ(d.verId, "13.6.1.201");
  EXPECT_EQ(d.description, "Версия 201");
  EXPECT_EQ(d.downloadUrl, "https://u.example.org/p.run");
  EXPECT_EQ(d.originalFileName, "p.run");
  EXPECT_EQ(d.checksumCrc32, "cbf43926");
  EXPECT_EQ(d.checksumSha256, "AB");
  EXPECT_EQ(d.globalDeleteBefore, "old.lng");
  EXPECT_EQ(d.globalExecAfter, "fix.sh");
  EXPECT_EQ(d.execBefore, "x.sh");
  // listEntries splits on semicolons, trims spaces, drops the empty trailing entry and turns the
  // backslash into a path separator.
  EXPECT_EQ(listEntries(d.deleteBefore, "DeleteBefore"),
            (std::vector<std::filesystem::path>{"a.txt", "help/b.chm"}));

  // Another program's section offers nothing to this one; without VerId the version is ours.
  const TrSU_VerData none = readUpdateConfig(file, "Tombaro_5r36", "13.6.1.200");
  EXPECT_EQ(none.verId, "13.6.1.200");
  EXPECT_TRUE(none.downloadUrl.empty());
}

TEST(UpdateConfig, NamesThatWouldLeaveTheirFolderAreRefused) {
  TempDir dir;
  const auto file = dir / "SelfUpdates.inf";
  // good is a valid section body, so each case that appends to it fails only on the entry it adds.
  const std::string good = "VerId=13.6.1.201\r\nDownloadUrl=https://u.example.org/p.run\r\nOriginalFileName=p.run\r\n";
  // Each text must throw an Error naming the offending value. The cases are versions that are not
  // plain dotted numbers, file names with a folder or .., a URL with no file name, list entries
  // that are absolute or climb out with .. or are just ., in GlobalOptions too, and text that is
  // not INI. That last error gives the line: 1 for the HTML, 2 for the line holding a NUL, which
  // the s suffix keeps inside the string.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"[Tombaro_6r49]\r\nVerId=../../x\r\n", strf(Str::UpdBadVersion, "../../x")},
      {"[Tombaro_6r49]\r\nVerId=13.6.1.201 beta\r\n", strf(Str::UpdBadVersion, "13.6.1.201 beta")},
      {"[Tombaro_6r49]\r\nVerId=13.6.1.201\r\nDownloadUrl=https://u.example.org/p\r\nOriginalFileName=../p.run\r\n",
       strf(Str::UpdBadFileName, "../p.run")},
      {"[Tombaro_6r49]\r\nVerId=13.6.1.201\r\nDownloadUrl=https://u.example.org/p\r\nOriginalFileName=bin/p.run\r\n",
       strf(Str::UpdBadFileName, "bin/p.run")},
      {"[Tombaro_6r49]\r\nVerId=13.6.1.201\r\nDownloadUrl=https://u.example.org/p\r\n", strf(Str::UpdBadFileName, "")},
      {"[Tombaro_6r49]\r\n" + good + "DeleteBefore=a.txt;/etc/passwd\r\n",
       strf(Str::UpdBadListEntry, "/etc/passwd", "DeleteBefore")},
      {"[Tombaro_6r49]\r\n" + good + "ExecAfter=sub/../../x.sh\r\n", strf(Str::UpdBadListEntry, "sub/../../x.sh", "ExecAfter")},
      {"[Tombaro_6r49]\r\n" + good + "DeleteAfter=.\r\n", strf(Str::UpdBadListEntry, ".", "DeleteAfter")},
      {"[GlobalOptions]\r\nExecBefore=..\\x.sh\r\n[Tombaro_6r49]\r\n" + good,
       strf(Str::UpdBadListEntry, "..\\x.sh", "ExecBefore")},
      {"<html><body>Not found</body></html>\r\n", strf(Str::UpdNotIni, file.string(), 1)},
      {"[Tombaro_6r49]\r\nVerId=1\0.2\r\n"s, strf(Str::UpdNotIni, file.string(), 2)},
  };
  for (const auto& c : cases) {
    writeFileAtomic(file, c.text);
    try {
      readUpdateConfig(file, "Tombaro_6r49", "13.6.1.200");
      // Reaching this line means the text was accepted, which fails the case.
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      // The exact message is compared, built from the same strf templates.
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

TEST(Checksums, KnownValuesInUpperCase) {
  TempDir dir;
  writeFileAtomic(dir / "a", "123456789");
  // 123456789 and abc are the standard check inputs of CRC-32 and SHA-256, and both results are
  // upper-case hex.
  EXPECT_EQ(fileCrc32Hex(dir / "a"), "CBF43926");
  writeFileAtomic(dir / "b", "abc");
  EXPECT_EQ(fileSha256Hex(dir / "b"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  writeFileAtomic(dir / "c", std::string(200000, 'x'));  // more than one piece
  // Only the length is checked: a 32-bit value always prints as 8 hex digits.
  EXPECT_EQ(fileCrc32Hex(dir / "c").size(), 8u);
  // A missing file throws Error rather than returning an empty string.
  EXPECT_THROW(fileSha256Hex(dir / "missing"), Error);
}

}  // namespace
}  // namespace tombaro
