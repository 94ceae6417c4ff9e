// The wheel systems catalogue's three requests against the real server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/catalogue_fixture.h"

namespace tombaro::test {
namespace {

using ::testing::ElementsAre;

// The title and description hold quotes, a backslash, a question mark, CRLF and a tab, and must
// come back byte for byte after Base64 decoding.
TEST_F(CatalogueTest, SavedSystemIsListedDownloadedReplacedAndDeleted) {
  SystemDraft draft;
  draft.title = "Колесо \"семь\" \\ ?";
  draft.descr = "Первая строка\r\nвторая\tс табуляцией";
  const std::int64_t id = saveSystem(ivan, draft);
  ASSERT_GT(id, 0);

  const auto rows = systems(ivan);
  ASSERT_EQ(rows.size(), 1u);
  const Row& row = rows[0];
  // The order of the columns is checked as well as their values.
  EXPECT_THAT(tags(row), ElementsAre("id", "nums", "olap", "csize", "title", "descr", "author", "cl_mail", "url",
                                     "created", "downloads", "last_download"));
  EXPECT_EQ(field(row, "id"), std::to_string(id));
  EXPECT_EQ(field(row, "nums"), "7");
  EXPECT_EQ(field(row, "olap"), "0");
  EXPECT_EQ(field(row, "csize"), "3");
  EXPECT_EQ(decoded(field(row, "title")), draft.title);
  EXPECT_EQ(decoded(field(row, "descr")), draft.descr);
  EXPECT_EQ(field(row, "author"), "Иван Петров");
  EXPECT_EQ(field(row, "cl_mail"), "ivan@example.com");
  EXPECT_EQ(field(row, "url"), "https://example.com/systems/7");
  EXPECT_EQ(field(row, "downloads"), "0");
  EXPECT_EQ(field(row, "last_download"), "");
  // Another user sees "*" in place of the author's mail.
  EXPECT_EQ(field(systems(olga)[0], "cl_mail"), "*");

  // A download returns the list and also raises the download count and last-download time shown in
  // later lists.
  const Posted got = client.post(catalogue::kSystemGetPath, {{"sys_id", std::to_string(id)}});
  EXPECT_EQ(decoded(got.single("clist")), draft.clist);
  EXPECT_EQ(field(systems(olga)[0], "downloads"), "1");
  EXPECT_NE(field(systems(olga)[0], "last_download"), "");

  // A save sets the creation time anew (clients fetch the system again when it differs).
  CatalogueFile(server.database()).execute("UPDATE systems SET created = 0");
  draft.clist = "01 02 03 04 05 06";
  draft.csize = 1;
  EXPECT_EQ(client.post(catalogue::kSystemPutPath, putSystemFields(olga, id, draft)).error(),
            server::refusals::notYourSystem());
  // The owner's save returns the same id, so the entry is replaced in place, now with a one-line
  // list and csize 1.
  EXPECT_EQ(saveSystem(ivan, draft, id), id);
  EXPECT_NE(field(systems(ivan)[0], "created"), "1970-01-01 00:00:00");
  EXPECT_EQ(field(systems(ivan)[0], "csize"), "1");

  EXPECT_EQ(client.post(catalogue::kSystemPutPath, putSystemFields(olga, id, draft, true)).error(),
            server::refusals::notYourSystem());
  // A delete reports success with id_systems "0", and later downloads of the id get not-found.
  EXPECT_EQ(client.post(catalogue::kSystemPutPath, putSystemFields(ivan, id, draft, true)).single("id_systems"), "0");
  EXPECT_TRUE(systems(ivan).empty());
  EXPECT_EQ(client.post(catalogue::kSystemGetPath, {{"sys_id", std::to_string(id)}}).error(),
            server::refusals::systemNotFound(id));
}

// The second argument acts as an upper bound on nums: 9 keeps only the 7-number system, 10 keeps
// both and 6 keeps neither. A combination length of 5 hides both.
TEST_F(CatalogueTest, SystemListKeepsCombinationLengthAndNumbersLimit) {
  saveSystem(ivan, {.nums = 7, .title = "семь"});
  saveSystem(ivan, {.nums = 10, .title = "десять"});
  EXPECT_EQ(systems(ivan, 49).size(), 2u);
  EXPECT_EQ(systems(ivan, 9).size(), 1u);
  EXPECT_EQ(systems(ivan, 10).size(), 2u);
  EXPECT_TRUE(systems(ivan, 6).empty());
  EXPECT_TRUE(systems(ivan, 49, 5).empty());
}

// Each line must hold six distinct numbers from 1 to nums, joined by single separators that may
// differ within a line. The line count must equal csize, and a final line break opens no line.
// lineCount gives the lines found and then csize, as in (1, 2); badLine names the first bad line.
TEST_F(CatalogueTest, CombinationListIsCheckedLineByLine) {
  struct Case {
    std::string clist;
    int csize;
    std::string refusal;  // empty: accepted
  };
  const Case cases[] = {
      {"01 02 03 04 05 06\r\n07 06 05 04 03 02\r\n", 2, ""},  // a final break opens no line
      {"01 02 03 04 05 06\n1-2-3-4-5-7\r2;3;4;5;6;7", 3, ""},  // LF, CR, other separators
      {"1*2+3,4.5/6\r\n1:2=3\\4_5|7", 2, ""},
      {"01 02 03 04 05 06\r\n", 2, server::refusals::lineCount(1, 2)},
      {"01 02 03 04 05 06\r\n\r\n01 02 03 04 05 07", 3, server::refusals::badLine(2, 7)},  // an empty line
      {"01 02 03 04 05 08", 1, server::refusals::badLine(1, 7)},   // above K
      {"00 02 03 04 05 06", 1, server::refusals::badLine(1, 7)},   // zero
      {"01 02 03 04 05 05", 1, server::refusals::badLine(1, 7)},   // repeated
      {"1;2;3;4;5", 1, server::refusals::badLine(1, 7)},           // five words
      {"1 2 3 4 5 6 7", 1, server::refusals::badLine(1, 7)},       // seven words
      {"1 2 3 4 5 x", 1, server::refusals::badLine(1, 7)},         // not a number
      {"1  2 3 4 5 6", 1, server::refusals::badLine(1, 7)},        // an empty word
      {"", 1, server::refusals::lineCount(0, 1)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SystemDraft d{.title = "система " + std::to_string(++n), .clist = c.clist, .csize = c.csize};
    const Posted r = client.post(catalogue::kSystemPutPath, putSystemFields(ivan, 0, d));
    EXPECT_EQ(r.error(), c.refusal) << c.clist;
  }
}

TEST_F(CatalogueTest, Base64OfTheCombinationListSurvivesTheForm) {
  // This list's Base64 holds "+" and "=": they must travel as %2B and %3D. (No list of digits and
  // separators gives a "/", which needs a "?" or a byte above 0x7F.)
  SystemDraft d{.clist = "01~02~03~04~05~06\r\n01~02~03~04~05~07\r\n1~2~3~4~6~7", .csize = 3};
  const std::string base64 = base64Encode(cEscape(d.clist));
  ASSERT_NE(base64.find('+'), std::string::npos);
  ASSERT_NE(base64.find('='), std::string::npos);
  const std::int64_t id = saveSystem(ivan, d);
  EXPECT_EQ(decoded(client.post(catalogue::kSystemGetPath, {{"sys_id", std::to_string(id)}}).single("clist")), d.clist);

  // Sent raw, "+" arrives as a blank: refused, not decoded into other bytes.
  std::string body = formBody(putSystemFields(ivan, 0, d));
  const std::string encoded = percentEncode(base64);
  std::string raw = base64;
  // Escaping "=" keeps the value's end intact, so only the "+" characters differ from the proper
  // encoding.
  for (std::size_t at; (at = raw.find('=')) != std::string::npos;) raw.replace(at, 1, "%3D");
  // This relies on percentEncode producing the same text that formBody put in the body.
  body.replace(body.find(encoded), encoded.size(), raw);
  EXPECT_EQ(client.postRaw(catalogue::kSystemPutPath, body, "application/x-www-form-urlencoded").error(),
            server::refusals::badBase64("clist"));
}

}  // namespace
}  // namespace tombaro::test
