// The wheel systems catalogue client against the project's catalogue server on 127.0.0.1, and
// against a loopback server for replies no sound catalogue gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/files.h"
#include "base/strings.h"
#include "model/settings.h"
#include "net/catalogue_request.h"
#include "core/wheels/wheels_support.h"
#include "support/catalogue_server.h"
#include "support/change_counter.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "util/base64.h"
#include "util/catalogue_protocol.h"
#include "wheels/system_requests.h"
#include "wheels/systems.h"

namespace tombaro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A data folder whose settings point at a catalogue site, for one user.
struct Installation {
  // Each user gets a separate folder, settings file, systems catalogue and scripted host, so two
  // users act as two installations.
  test::TempDir dir;
  AnalysisSettings settings{dir / "Tombaro_6r49.ini"};
  SystemsCatalogue systems{dir / "Systems"};
  test::ScriptedHost host;

  Installation(const std::string& site, const std::string& name, const std::string& mail) {
    // Writes the catalogue site, the user's name and the user's mail into the settings file.
    test::pointAtCatalogue(settings.file(), site, name, mail);
  }
  // 1049 is sent as the user's language id; the save body below carries it as cl_lcid=1049.
  net::CatalogueAccess access() const { return net::catalogueAccess(settings, 1049, nullptr); }
  std::vector<std::string> errors() const { return host.texts(BoxKind::Error); }

  // The draft leaves the id at its default, so saving creates a new system. The author and mail
  // come from the access identity, which makes the saved row count as the user's own.
  tSystemData draft(const std::string& title, int nums, const std::string& clist) const {
    tSystemData d;
    d.info.nums = nums;
    d.info.title = title;
    d.info.descr = "Описание\r\nв две строки";
    d.info.author = access().identity.userName;
    d.info.cl_mail = access().identity.userMail;
    d.info.url = "https://example.com/wheel";
    d.clist = clist;
    return d;
  }
};

// One catalogue server, with its database in a temporary folder, serves two users: ivan publishes
// and olga reads.
class SystemsCatalogueTest : public ::testing::Test {
 protected:
  test::TempDir serverDir;
  test::CatalogueServer server{serverDir / "catalogue.db"};
  Installation ivan{server.url(), "Иван Петров", "ivan@example.com"};
  Installation olga{server.url(), "Ольга", "olga@example.com"};
};

TEST_F(SystemsCatalogueTest, PublishListDownloadReplaceAndDelete) {
  // save returns the new id and focuses that row.
  const auto id = ivan.systems.save(ivan.host, ivan.access(),
                                    ivan.draft("Колесо \"семь\"", 7, "01 02 03 04 05 06\n07 06 05 04 03 02\n"));
  ASSERT_TRUE(id) << ::testing::PrintToString(ivan.errors());
  EXPECT_EQ(ivan.systems.focusedId(), *id);

  Notifier notifier;
  olga.systems.changes.connect(&notifier);
  // Counts SystemsChanged notifications: exactly one refresh gives one notification.
  test::ChangeCounter<SystemsChanged> changes(notifier);
  ASSERT_TRUE(olga.systems.refresh(olga.host, olga.access()));
  EXPECT_EQ(changes.count(), 1);
  ASSERT_EQ(olga.systems.rows().size(), 1u);
  const tSystemInfo row = olga.systems.rows()[0];
  EXPECT_EQ(row.id, *id);
  EXPECT_EQ(row.title, "Колесо \"семь\"");
  EXPECT_EQ(row.descr, "Описание\r\nв две строки");
  EXPECT_EQ(row.author, "Иван Петров");
  EXPECT_EQ(row.nums, 7);
  EXPECT_EQ(row.csize, 2);
  EXPECT_EQ(row.url, "https://example.com/wheel");
  // The creation time is set by the server, not by the draft.
  EXPECT_GT(row.created, 1700000000);
  EXPECT_EQ(row.last_download, 0);
  EXPECT_FALSE(isOwnSystem(row, olga.access().identity.userMail));
  ASSERT_TRUE(ivan.systems.refresh(ivan.host, ivan.access()));
  EXPECT_TRUE(isOwnSystem(ivan.systems.rows()[0], "IVAN@example.com"));

  // The download is named from nums, olap and id, stored with CR LF line ends although the draft
  // used LF, and given the row's creation time.
  const auto file = olga.systems.download(olga.host, olga.access(), row);
  ASSERT_TRUE(file) << ::testing::PrintToString(olga.errors());
  EXPECT_EQ(file->filename(), fmt("6-07-0_%.4d.dat", *id));
  EXPECT_EQ(readFileBytes(*file), "01 02 03 04 05 06\r\n07 06 05 04 03 02\r\n");
  EXPECT_EQ(fileTimeSeconds(*file), row.created);
  EXPECT_TRUE(olga.systems.folder().isDownloaded(row));
  EXPECT_EQ(olga.host.messages.front(), strf(Str::WheelsListLoading));
  EXPECT_THAT(olga.host.messages, ::testing::Contains(strf(Str::WheelsDownloading, row.title)));

  // A second system for 7 numbers takes the place of the first.
  const auto second = ivan.systems.save(ivan.host, ivan.access(), ivan.draft("Другое", 7, "1 2 3 4 5 7"));
  ASSERT_TRUE(second);
  ASSERT_TRUE(olga.systems.refresh(olga.host, olga.access()));
  const tSystemInfo* other = olga.systems.find(*second);
  ASSERT_TRUE(other);
  ASSERT_TRUE(olga.systems.download(olga.host, olga.access(), *other));
  // Downloading the second system for 7 numbers leaves only its file for K = 7.
  EXPECT_THAT(olga.systems.folder().filesFor(7), ElementsAre(olga.systems.folder().fileOf(*other)));

  // Only the author deletes; the row and the local file go.
  EXPECT_FALSE(olga.systems.remove(olga.host, olga.access(), *second, false));
  // olga is not the author, so removal fails with the not-own message.
  EXPECT_EQ(olga.errors().back(), str(Str::WheelsDelNotOwn));
  ivan.systems.download(ivan.host, ivan.access(), *ivan.systems.find(*id));
  // The first delete question is answered no, so the row stays; the second is answered yes.
  ivan.host.answers = {false, true};
  EXPECT_FALSE(ivan.systems.remove(ivan.host, ivan.access(), *id));
  EXPECT_TRUE(ivan.systems.find(*id));
  EXPECT_TRUE(ivan.systems.remove(ivan.host, ivan.access(), *id));
  EXPECT_EQ(ivan.host.questions.back().text, strf(Str::WheelsDelAsk, std::string("Колесо \"семь\"")));
  EXPECT_EQ(ivan.host.questions.back().kind, QuestionKind::QuestionNoDefault);
  EXPECT_FALSE(ivan.systems.find(*id));
  // Removal also deletes the author's local file for K = 7.
  EXPECT_TRUE(ivan.systems.folder().filesFor(7).empty());
  ASSERT_TRUE(olga.systems.refresh(olga.host, olga.access()));
  // olga still sees the second system, which ivan did not delete.
  EXPECT_EQ(olga.systems.rows().size(), 1u);
  EXPECT_TRUE(ivan.errors().empty()) << ::testing::PrintToString(ivan.errors());
}

TEST_F(SystemsCatalogueTest, RefreshDownloadsAgainWhatChangedOnTheServerAndKeepsTheFocus) {
  const auto id = ivan.systems.save(ivan.host, ivan.access(), ivan.draft("Семь", 7, "01 02 03 04 05 06"));
  ASSERT_TRUE(id);
  ASSERT_TRUE(olga.systems.refresh(olga.host, olga.access()));
  ASSERT_TRUE(olga.systems.download(olga.host, olga.access(), olga.systems.rows()[0]));
  const fs::path file = olga.systems.folder().fileOf(olga.systems.rows()[0]);
  olga.systems.setFocusedId(*id);

  // The author saves it anew (a new creation time); the next refresh fetches it again.
  ASSERT_TRUE(ivan.systems.save(ivan.host, ivan.access(), [&] {
    auto d = ivan.draft("Семь", 7, "01 02 03 04 05 07");
    d.info.id = *id;
    return d;
  }()));
  // The server's clock counts whole seconds: make the local copy older than any new save.
  const auto created = olga.systems.rows()[0].created;
  // Sixty seconds earlier than the listed time guarantees the local copy counts as outdated. This
  // holds even if the server's new save lands in the same whole second as the old one.
  olga.systems.folder().store({.id = *id, .nums = 7, .csize = 1, .created = created - 60}, "01 02 03 04 05 06\r\n");
  ASSERT_TRUE(olga.systems.refresh(olga.host, olga.access()));
  // The refresh fetched the new text, stamped the file with the new time and kept the focus on the
  // same id.
  EXPECT_EQ(readFileBytes(file), "01 02 03 04 05 07\r\n");
  EXPECT_EQ(fileTimeSeconds(file), olga.systems.rows()[0].created);
  EXPECT_EQ(olga.systems.focusedId(), *id);
  EXPECT_TRUE(olga.errors().empty()) << ::testing::PrintToString(olga.errors());
}

TEST(CatalogueAccess, DeviceKeyIsMadeOnceAndSiteIsChecked) {
  test::TempDir dir;
  AnalysisSettings settings(dir / "x.ini");
  const auto first = net::catalogueAccess(settings, 1049, nullptr);
  // The device key is 32 lowercase hex digits, saved to the settings on the first call and reused
  // afterwards; makeDeviceKey alone gives a different one.
  EXPECT_THAT(first.identity.deviceKey, ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(settings.loadCatalogueUser().deviceKey, first.identity.deviceKey);  // written at once
  EXPECT_EQ(net::catalogueAccess(settings, 1049, nullptr).identity.deviceKey, first.identity.deviceKey);
  EXPECT_NE(net::makeDeviceKey(), first.identity.deviceKey);

  // A trailing slash is dropped and https is accepted for any host with a port. Plain http is
  // accepted only for the loopback hosts shown, with the scheme matched regardless of case. Other
  // hosts, look-alike names, other schemes, a missing host or a path are refused.
  const struct {
    const char* site;
    const char* base;  // "" for a refusal
  } cases[] = {{"https://catalogue.example.org/", "https://catalogue.example.org"},
               {"https://catalogue.example.org:8443", "https://catalogue.example.org:8443"},
               {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
               {"HTTP://localhost", "HTTP://localhost"},
               {"http://[::1]:80", "http://[::1]:80"},
               {"http://catalogue.example.org", ""},
               {"http://127.0.0.1.example.org", ""},
               {"ftp://127.0.0.1", ""},
               {"https://", ""},
               {"https://host/path", ""}};
  // A returned base must equal the expected one; a thrown Error is correct only for cases marked
  // as refusals, and must name the site.
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(net::catalogueBaseUrl(c.site), c.base) << c.site;
    } catch (const Error& e) {
      EXPECT_STREQ(c.base, "") << c.site;
      EXPECT_EQ(e.what(), strf(Str::CatalogueSiteBad, std::string(c.site))) << c.site;
    }
  }
  // No site: the commands say so and send nothing.
  test::ScriptedHost host;
  SystemsCatalogue systems(dir / "Systems");
  // Settings with no site make refresh fail with the list error wrapping the missing-site message.
  EXPECT_FALSE(systems.refresh(host, first));
  EXPECT_THAT(host.texts(BoxKind::Error), ElementsAre(strf(Str::WheelsListError, str(Str::CatalogueSiteMissing))));
}

// Replies of a server that is not (or not quite) the catalogue.
class OddServerTest : public ::testing::Test {
 protected:
  std::string listReply;
  std::string dataReply;
  // List and data requests answer with whatever the test has put in listReply and dataReply. A
  // save always answers with id 77, and any other path gets 404.
  test::HttpTestServer server{[this](const test::TestRequest& r) {
    if (r.target == catalogue::kSystemListPath) return test::TestResponse::ok(listReply);
    if (r.target == catalogue::kSystemGetPath) return test::TestResponse::ok(dataReply);
    if (r.target == catalogue::kSystemPutPath) return test::TestResponse::ok("<result><row><id_systems>77</id_systems></row></result>");
    return test::TestResponse::status404();
  }};
  Installation user{server.url(), "Иван", "ivan@example.com"};

  static std::string row(const std::string& id, const std::string& nums, const std::string& csize,
                         const std::string& created = "2025-01-02 03:04:05") {
    // Builds one list row: the title and description are Base64-encoded while the author is plain,
    // and created defaults to the layout parseUtcTime accepts.
    return "<row>\n<id>" + id + "</id>\n<nums>" + nums + "</nums>\n<olap>0</olap>\n<csize>" + csize +
           "</csize>\n<title>" + base64Encode("Система " + id) + "</title>\n<descr>" + base64Encode("о\tписание") +
           "</descr>\n<author>Автор</author>\n<cl_mail>*</cl_mail>\n<url></url>\n<created>" + created +
           "</created>\n<downloads>3</downloads>\n<last_download></last_download>\n</row>\n";
  }
  // Expects the row to be listed and its download to fail, then returns the last error box text,
  // or "" if none was shown.
  std::string downloadError(int id) {
    const auto* s = user.systems.find(id);
    EXPECT_TRUE(s);
    EXPECT_FALSE(user.systems.download(user.host, user.access(), *s));
    return user.errors().empty() ? "" : user.errors().back();
  }
};

TEST_F(OddServerTest, BrokenListsLeaveTheUnavailableRow) {
  const struct {
    std::string reply;
    std::string failure;
  } cases[] = {
      {"<html><body>Bad gateway</body></html>", strf(Str::CatalogueNoResult, std::string("<html><body>Bad gateway</body></html>"))},
      {"<result><row><error>Нет доступа.</error></row></result>", strf(Str::CatalogueRefused, std::string("Нет доступа."))},
      {"<result>" + row("1", "7", "x") + "</result>", strf(Str::CatalogueBadField, std::string("csize"), std::string("x"))},
      {"<result><row><id>1</id><title>%%%</title></row></result>", ""},
      {"<result>" + row("1", "7", "1", "02.01.2025") + "</result>",
       strf(Str::CatalogueBadField, std::string("created"), std::string("02.01.2025"))},
  };
  // Boxes are cleared each round so every failed refresh shows exactly one error. After the
  // failure, the rows hold only a placeholder with id -1 and the "unavailable" title.
  for (const auto& c : cases) {
    listReply = c.reply;
    user.host.boxes.clear();
    EXPECT_FALSE(user.systems.refresh(user.host, user.access())) << c.reply;
    ASSERT_EQ(user.systems.rows().size(), 1u);
    EXPECT_EQ(user.systems.rows()[0].id, -1);
    EXPECT_EQ(user.systems.rows()[0].title, "Список систем не доступен!");
    ASSERT_EQ(user.errors().size(), 1u);
    // The undecodable title case checks only that it fails, not the message.
    if (!c.failure.empty()) {
      EXPECT_EQ(user.errors()[0], strf(Str::WheelsListError, c.failure));
    }
  }
  // An empty catalogue is no failure.
  listReply = "<result>\n</result>";
  // An empty result element lists no systems and counts as success.
  EXPECT_TRUE(user.systems.refresh(user.host, user.access()));
  EXPECT_TRUE(user.systems.rows().empty());
}

TEST_F(OddServerTest, TimesAreShownInLocalTime) {
  setenv("TZ", "XYZ-3", 1);
  tzset();
  listReply = "<result>" + row("5", "7", "1") + "</result>";
  ASSERT_TRUE(user.systems.refresh(user.host, user.access()));
  const tSystemInfo& s = user.systems.rows()[0];
  // The UTC text from the server is read as UTC and shown three hours later in local time.
  EXPECT_EQ(localTimeText(s.created), "2025-01-02 06:04:05");
  EXPECT_EQ(s.title, "Система 5");
  EXPECT_EQ(s.descr, "о\tписание");
  EXPECT_EQ(s.author, "Автор");
  EXPECT_EQ(s.downloads, 3);
  // An empty last_download reads as 0 and shows as an empty string.
  EXPECT_EQ(localTimeText(s.last_download), "");
  unsetenv("TZ");
  tzset();
}

TEST_F(OddServerTest, DownloadsAreCheckedBeforeAnythingIsWritten) {
  listReply = "<result>" + row("5", "7", "3") + row("6", "50", "1") + row("0", "7", "1") + row("8", "7", "0") + "</result>";
  ASSERT_TRUE(user.systems.refresh(user.host, user.access()));
  // Rows that fail isDownloadable are still listed.
  EXPECT_EQ(user.systems.rows().size(), 4u);  // listed, even those that cannot be downloaded
  // A system with id 9 stored for K = 7 must survive every failed download below.
  user.systems.folder().store({.id = 9, .nums = 7, .csize = 1, .created = 1}, "01 02 03 04 05 06\r\n");

  dataReply = "<result><row><clist>" + base64Encode("01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n") + "</clist></row></result>";
  // Two lines arrive where the row's csize promises three.
  EXPECT_EQ(downloadError(5), strf(Str::WheelsDownloadError, 5, strf(Str::WheelsLineCount, 2, 3)));
  dataReply = "<result><row><clist>" +
              base64Encode("01 02 03 04 05 06\r\n01 02 03 04 05 08\r\n01 02 03 04 05 07\r\n") + "</clist></row></result>";
  EXPECT_EQ(downloadError(5), strf(Str::WheelsDownloadError, 5, strf(Str::WheelsBadLine, 2, 7)));
  // The clist is not valid Base64.
  dataReply = "<result><row><clist>AB=CD</clist></row></result>";
  EXPECT_EQ(downloadError(5), strf(Str::WheelsDownloadError, 5,
                                   strf(Str::CatalogueBadField, std::string("clist"), std::string("AB=CD"))));
  dataReply = "<result><row><error>Система #5 не найдена.</error></row></result>";
  EXPECT_EQ(downloadError(5),
            strf(Str::WheelsDownloadError, 5, strf(Str::CatalogueRefused, std::string("Система #5 не найдена."))));
  // These rows fail isDownloadable; the message carries their id, nums, olap and csize.
  EXPECT_EQ(downloadError(6), strf(Str::WheelsDownloadError, 6, strf(Str::WheelsNotDownloadable, 6, 50, 0, 1)));
  EXPECT_EQ(downloadError(0), strf(Str::WheelsDownloadError, 0, strf(Str::WheelsNotDownloadable, 0, 7, 0, 1)));
  EXPECT_EQ(downloadError(8), strf(Str::WheelsDownloadError, 8, strf(Str::WheelsNotDownloadable, 8, 7, 0, 0)));
  // Nothing was lost: the system downloaded before is still the one for 7 numbers.
  EXPECT_THAT(user.systems.folder().filesFor(7), ElementsAre(user.systems.folder().path() / "6-07-0_0009.dat"));
  // No request asked for system 6, so the out-of-range row was refused before anything was sent.
  for (auto& r : server.requests()) EXPECT_NE(r.body, "sys_id=6");
}

TEST_F(OddServerTest, SaveBodyByteForByte) {
  tSystemData d;
  // Each field holds characters that need escaping: "+", quotes, an apostrophe, a backslash, "?",
  // CR LF and a space.
  d.info = {.nums = 7, .olap = 1, .title = "Кол+есо \"1\"", .author = "Ив'ан", .cl_mail = "a+b@c.d",
            .descr = "a?b\\c\r\nd", .url = "https://x.org/a b"};
  d.clist = "1 2 3 4 5 6\n7~6~5~4~3~2\n1?2 3 4 5 6";  // its Base64 holds "+", "/" and "="
  // save returns the id from the server's reply.
  ASSERT_EQ(user.systems.save(user.host, user.access(), d), 77);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/scripts/sys_putdata.php");
  EXPECT_THAT(requests[0].header("Content-Type"), HasSubstr("application/x-www-form-urlencoded"));
  // Base64 of the C-escaped text with CR LF line ends: "1 2 3 4 5 6\\r\\n7~6~...".
  const std::string encodedClist = "MSAyIDMgNCA1IDZcclxuN342fjV%2BNH4zfjJcclxuMVw%2FMiAzIDQgNSA2XHJcbg%3D%3D";
  const std::string key = user.access().identity.deviceKey;
  // Quotes, apostrophes, backslashes and "?" are backslash-escaped, and CR LF is written as \r\n,
  // before URL-encoding. Spaces become "+" and a literal "+" becomes %2B. csize=3 counts the three
  // lines and clen=6 the numbers per line.
  EXPECT_EQ(requests[0].body,
            "del_mode=0&sys_id=0&nums=7&clen=6&olap=1"
            "&title=%D0%9A%D0%BE%D0%BB%2B%D0%B5%D1%81%D0%BE+%5C%221%5C%22"
            "&descr=a%5C%3Fb%5C%5Cc%5Cr%5Cnd&csize=3&clist=" +
                encodedClist +
                "&url=https%3A%2F%2Fx.org%2Fa+b&appid=%7B7D2D3351-D760-4434-A9DA-0BF912603D9B%7D&appver=" TOMBARO_VERSION
                "&hwdid=" +
                key + "&cl_name=%D0%98%D0%B2%5C%27%D0%B0%D0%BD&cl_mail=a%2Bb%40c.d&cl_lcid=1049");
  // The id from the reply is focused, and the new row is found with csize 3.
  EXPECT_EQ(user.systems.focusedId(), 77);
  ASSERT_TRUE(user.systems.find(77));
  EXPECT_EQ(user.systems.find(77)->csize, 3);
}

}  // namespace
}  // namespace tombaro
