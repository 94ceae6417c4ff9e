// Wheel system texts, files and the system dialog's logic, without the network.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "core/wheels/wheels_support.h"
#include "wheels/system_files.h"
#include "wheels/system_form.h"
#include "wheels/system_text.h"
#include "wheels/systems.h"

namespace tombaro {
namespace {

using ::testing::ElementsAre;
using test::combText;
namespace fs = std::filesystem;

// Copies each line view from systemTextLines into an owned string so the matchers compare values.
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> r;
  for (auto l : systemTextLines(text)) r.emplace_back(l);
  return r;
}

TEST(SystemText, LinesWordsAndCount) {
  // CR LF, a lone LF and a lone CR each end a line; a terminator at the very end adds no empty
  // line.
  EXPECT_THAT(lines("a\r\nb\nc\rd\r\n"), ElementsAre("a", "b", "c", "d"));
  // An empty line between two terminators is kept as an empty entry.
  EXPECT_THAT(lines("a\r\n\r\nb"), ElementsAre("a", "", "b"));
  EXPECT_TRUE(lines("").empty());
  EXPECT_EQ(systemLineCount("01 02 03 04 05 06\r\n\r\n07 06 05 04 03 02\r\n"), 2);  // blank lines carry nothing
  // Every punctuation mark in the text separates words, including the "-" before 14. Leading and
  // trailing spaces produce no empty words, which gives 14 words.
  const auto words = systemLineWords("  1*2+3,4.5/6:7;8=9\\10_11|12~13 -14  ");
  EXPECT_EQ(words.size(), 14u);
  EXPECT_EQ(systemLineWords("1, 2,  3").size(), 3u);  // a run of separators counts as one
}

TEST(SystemText, PositionsAreCheckedLineByLine) {
  // With K = 7, words after the sixth are ignored, the blank line is skipped and "-" separates.
  // Each remaining line yields its six positions as written.
  const auto ok = readSystemLines("01 02 03 04 05 07 and more\r\n\r\n7-6-5-4-3-2\r\n", 7);
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_THAT(ok[0], ElementsAre(1, 2, 3, 4, 5, 7));
  EXPECT_THAT(ok[1], ElementsAre(7, 6, 5, 4, 3, 2));
  // Each malformed text is paired with the line number the error must name.
  const struct {
    const char* text;
    int line;
  } bad[] = {
      {"01 02 03 04 05 06\r\n00 02 03 04 05 06", 2},  // 0
      {"01 02 03 04 05 08", 1},                     // above K
      {"01 02 03 04 05 x6", 1},                     // not a number
      {"01 02 03 04 05 05", 1},                     // repeated
      {"1;2;3;4;5", 1},                             // five words
      {"\r\n01 02 03 04 05 +6x", 2},                // counted among all lines
  };
  // readSystemLines must throw; if it returns, the case is marked as failed.
  for (const auto& c : bad) {
    try {
      readSystemLines(c.text, 7);
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), strf(Str::WheelsBadLine, c.line, 7)) << c.text;
    }
  }
}

TEST(SystemText, NormalisingAsTheDialogDoes) {
  // The five-word line and "noise" are dropped. The remaining numbers are padded to two digits and
  // the lines are joined by LF with no final terminator. nums is the largest number seen, 12.
  const auto n = normaliseSystemText("1;2;3;4;5\r\n1-2-3-4-5-6\n  7 8 9 10 11 12  \r\nnoise\r\n");
  EXPECT_EQ(n.text, "01 02 03 04 05 06\n07 08 09 10 11 12");
  EXPECT_EQ(n.lines, 2);
  EXPECT_EQ(n.nums, 12);
  // 03..09 claims K = 7: the check on OK refuses it (position 8 and 9 above 7).
  EXPECT_EQ(normaliseSystemText("3 4 5 6 7 8\n4 5 6 7 8 9").nums, 7);
  // With no line of six numbers, nums is 0.
  EXPECT_EQ(normaliseSystemText("1 2 3 4 5").nums, 0);
  // Text for sending loses blank lines, and every line, the last included, ends in CR LF.
  EXPECT_EQ(systemTextForSending("01 02 03 04 05 06\n\n07 08 09 10 11 12"),
            "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n");
}

TEST(SystemFiles, NamesLookupAndOneFilePerK) {
  test::TempDir dir;
  SystemFolder folder(dir / "Systems");
  // A folder that does not exist yet gives no file rather than an error.
  EXPECT_FALSE(folder.findFor(7));  // no folder yet
  tSystemInfo a{.id = 42, .nums = 7, .olap = 0, .csize = 1, .created = 1700000000};
  tSystemInfo b{.id = 7, .nums = 7, .olap = 2, .csize = 1, .created = 1700000100};
  tSystemInfo c{.id = 43, .nums = 10, .olap = 1, .csize = 1, .created = 1700000200};
  // The file name is built from nums as two digits, olap and the id as four digits: nums 7, olap 0
  // and id 42 give 6-07-0_0042.dat.
  EXPECT_EQ(folder.store(a, "01 02 03 04 05 06\r\n").filename(), "6-07-0_0042.dat");
  folder.store(c, "01 02 03 04 05 10\r\n");
  // Storing sets the file's modification time to the row's created time.
  EXPECT_EQ(fileTimeSeconds(folder.fileOf(a)), 1700000000);
  EXPECT_FALSE(folder.isOutdated(a));
  // A row created one second later than the file's time marks the local copy as outdated.
  EXPECT_TRUE(folder.isOutdated({.id = 42, .nums = 7, .olap = 0, .created = 1700000001}));
  // Another system for 7 numbers replaces the first; the one for 10 stays.
  folder.store(b, "07 06 05 04 03 02\r\n");
  EXPECT_THAT(folder.filesFor(7), ElementsAre(folder.fileOf(b)));
  EXPECT_TRUE(folder.isDownloaded(c));
  EXPECT_EQ(readFileBytes(folder.fileOf(b)), "07 06 05 04 03 02\r\n");
  // Storing leaves no temporary file beside the result.
  EXPECT_FALSE(fs::exists(dir / "Systems" / "6-07-2_0007.dat.~tmp"));
  // Two files for one K left by other means: the first in name order is the system.
  writeFileAtomic(dir / "Systems" / "6-07-1_0001.dat", "01 02 03 04 05 06");
  // 6-07-1_0001 sorts before 6-07-2_0007, so findFor picks it.
  EXPECT_EQ(folder.findFor(7), dir / "Systems" / "6-07-1_0001.dat");
}

TEST(SystemFiles, LoadForNumbersMapsPositionsInOrderOfFirstAppearance) {
  test::TempDir dir;
  SystemFolder folder(dir / "Systems");
  const std::vector<std::uint8_t> numbers{5, 17, 3, 44, 9, 21, 30};
  test::ScriptedHost host;
  // The overload that takes a host also shows the hint in an error box; the one at the next call
  // only reports failure in its result.
  auto missing = loadSystemForNumbers(host, folder, numbers);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.failure, strf(Str::WheelsNotFound, 7));
  EXPECT_THAT(host.texts(BoxKind::Error), ElementsAre(strf(Str::WheelsNotFoundHint, 7)));

  // csize 2 matches the two lines stored.
  folder.store({.id = 3, .nums = 7, .csize = 2, .created = 1}, "01 02 03 04 05 07\r\n07 03 01 02 04 06\r\n");
  const auto loaded = loadSystemForNumbers(folder, numbers);
  ASSERT_TRUE(loaded.ok) << loaded.failure;
  EXPECT_EQ(loaded.file.filename(), "6-07-0_0003.dat");
  ASSERT_EQ(loaded.combs.size(), 2u);
  EXPECT_EQ(combText(loaded.combs[0]), "5;17;3;44;9;30");  // stakes sort it: 3;5;9;17;30;44
  EXPECT_EQ(combText(loaded.combs[1]), "30;3;5;17;44;21");

  // A file with a position outside 1..K is refused, never indexed past the numbers.
  writeFileAtomic(folder.fileOf({.id = 3, .nums = 7}), "01 02 03 04 05 09\r\n");
  const auto bad = loadSystemForNumbers(folder, numbers);
  EXPECT_FALSE(bad.ok);
  // The load error wraps the same bad-line message that readSystemLines throws.
  EXPECT_EQ(bad.message, strf(Str::WheelsReadError, strf(Str::WheelsBadLine, 1, 7)));
  // A file holding only a blank line has no combinations and is refused too.
  writeFileAtomic(folder.fileOf({.id = 3, .nums = 7}), "\r\n");
  EXPECT_FALSE(loadSystemForNumbers(folder, numbers).ok);
}

TEST(SystemForm, ChecksInOrderAndReadBack) {
  tSystemData good;
  good.info = {.id = 5, .nums = 7, .olap = 1, .title = "Т", .author = "А", .cl_mail = "a@b.c", .descr = "Д"};
  good.clist = "01 02 03 04 05 06\n07 06 05 04 03 02";
  // A form that passes every check yields no problem.
  EXPECT_FALSE(checkSystemForm(good));
  struct Case {
    void (*spoil)(tSystemData&);
    SystemField field;
    std::string message;
  };
  const Case cases[] = {
      {[](tSystemData& d) { d.info.title = "  "; }, SystemField::Title, str(Str::WheelsTitleMissing)},
      {[](tSystemData& d) { d.info.nums = 6; }, SystemField::Nums, str(Str::WheelsNumsBad)},
      {[](tSystemData& d) { d.info.nums = 50; }, SystemField::Nums, str(Str::WheelsNumsBad)},
      {[](tSystemData& d) { d.info.olap = 6; }, SystemField::Olap, str(Str::WheelsOlapBad)},
      {[](tSystemData& d) { d.info.author = ""; }, SystemField::Author, str(Str::WheelsAuthorMissing)},
      {[](tSystemData& d) { d.info.descr = "\r\n"; }, SystemField::Descr, str(Str::WheelsDescrMissing)},
      {[](tSystemData& d) { d.clist = " "; }, SystemField::Combs, str(Str::WheelsCombsMissing)},
      {[](tSystemData& d) { d.clist = "01 02 03 04 05 06\n03 04 05 06 07 08"; }, SystemField::Combs,
       strf(Str::WheelsFormBadLine, 2, 7)},
      // The first failing check wins: no title and a bad K give the title's message.
      {[](tSystemData& d) { d.info.title = ""; d.info.nums = 0; }, SystemField::Title, str(Str::WheelsTitleMissing)},
  };
  // Each case starts from a fresh copy of good, so spoils never add up.
  for (const auto& c : cases) {
    tSystemData d = good;
    c.spoil(d);
    const auto problem = checkSystemForm(d);
    ASSERT_TRUE(problem) << c.message;
    EXPECT_EQ(problem->field, c.field);
    EXPECT_EQ(problem->message, c.message);
  }

  // Times shown and read back in local time from their fixed positions; numbers that are not
  // numbers read 0; the e-mail and id stay the entry's.
  setenv("TZ", "XYZ-3", 1);
  tzset();
  tSystemData shown = good;
  shown.info.created = 1700000000;  // 2023-11-14 22:13:20 UTC
  // The form shows times as local text, an unset last download (0) as an empty string, and clen as
  // the count of numbers per line, 6.
  auto v = systemFormValues(shown);
  EXPECT_EQ(v.created, "2023-11-15 01:13:20");
  EXPECT_EQ(v.lastDownload, "");
  EXPECT_EQ(v.clen, "6");
  v.olap = "x";
  v.lastDownload = "2024-02-03 04:05:06";
  // Reading back, created returns to its seconds and "x" for olap becomes 0. The local
  // last-download text, minus three hours, equals the UTC value. The mail and the id come from the
  // info passed in, not from the form.
  const tSystemData back = systemFromForm(v, shown.info);
  EXPECT_EQ(back.info.created, 1700000000);
  EXPECT_EQ(back.info.olap, 0);
  EXPECT_EQ(back.info.last_download, *parseUtcTime("2024-02-03 01:05:06"));
  EXPECT_EQ(back.info.cl_mail, "a@b.c");
  EXPECT_EQ(back.info.id, 5);
  // An empty created text is read as the current time, checked within five seconds.
  v.created = "";
  const auto now = std::time(nullptr);
  EXPECT_NEAR(static_cast<double>(systemFromForm(v, shown.info).info.created), static_cast<double>(now), 5);
  // Restores the default zone so later tests run in the process's own time zone.
  unsetenv("TZ");
  tzset();
}

TEST(SystemInfo, OwnNeedsTheUsersMailAndRowsOutOfRangeAreNotDownloadable) {
  const tSystemInfo none{.id = 1, .nums = 7, .csize = 1};
  // With both mails empty, the row belongs to no one.
  EXPECT_FALSE(isOwnSystem(none, ""));  // no author e-mail and no user e-mail: nobody's
  EXPECT_FALSE(isOwnSystem({.cl_mail = "*"}, "ivan@example.com"));
  // The match ignores letter case and the user's leading space; a mail of "*" matches no user.
  EXPECT_TRUE(isOwnSystem({.cl_mail = "Ivan@Example.com"}, " ivan@example.com"));
  EXPECT_TRUE(isDownloadable(none));
  // Each row breaks one range: id 0, nums 6 or 50, olap 6 or -1, or csize 0.
  const tSystemInfo bad[] = {{.id = 0, .nums = 7, .csize = 1},  {.id = 1, .nums = 6, .csize = 1},
                             {.id = 1, .nums = 50, .csize = 1}, {.id = 1, .nums = 7, .olap = 6, .csize = 1},
                             {.id = 1, .nums = 7, .olap = -1, .csize = 1}, {.id = 1, .nums = 7, .csize = 0}};
  for (const auto& b : bad) EXPECT_FALSE(isDownloadable(b)) << b.id << " " << b.nums << " " << b.olap;
  // Only the "YYYY-MM-DD hh:mm:ss" layout parses, to UTC seconds. An empty text gives 0 rather
  // than failing, while a "T" separator or month 13 gives no value.
  EXPECT_EQ(parseUtcTime("2025-01-02 03:04:05"), 1735787045);
  EXPECT_EQ(parseUtcTime(""), 0);
  EXPECT_FALSE(parseUtcTime("2025-01-02T03:04:05"));
  EXPECT_FALSE(parseUtcTime("2025-13-02 03:04:05"));
}

}  // namespace
}  // namespace tombaro
