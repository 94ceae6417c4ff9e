/*
 * Drives the draws downloader against local HTTP test servers: the results page address and the
 * parsing of its draw blocks, one page request per day from the day after the newest archived draw
 * up to a set "today", the numbering and appending of new draws, the retry question after errors,
 * gzip and cookie handling, automatic proxy lookup, the start-up download choices and the
 * command-line "draws download" path. DownloadFixture owns a temporary folder holding the settings
 * and archive files, a WaitHost that records wait-window texts, and a site server that answers
 * each request according to its startDate. SetUp saves that site as the results site, and
 * downloader() then builds a DrawsDownloader with short timeouts and the fixture's date.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"

#include <map>

#include "archive/archive_file.h"
#include "archive/download_draws.h"
#include "archive/download_page.h"
#include "archive/download_startup.h"
#include "base/error.h"
#include "base/format.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "core/archive/archive_support.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "util/base64.h"

namespace tombaro {
namespace {

using test::HttpTestServer;
using test::TestRequest;
using test::TestResponse;
using namespace std::chrono_literals;

// Records every text put in the wait window and whether the window is open, so a test can check
// what was shown and that the window was closed at the end.
struct WaitHost : test::ScriptedHost {
  std::vector<std::string> waitTexts;
  int waitOpen = 0;
  void showWaitWindow(const std::string& text) override {
    waitTexts.push_back(text);
    waitOpen = 1;
  }
  void hideWaitWindow() override { waitOpen = 0; }
};

// Builds one draw block in the site's markup: the six values as list items in drawn order, then
// the extra number in a separate span.
std::string resultBlock(std::array<int, 6> values, int extra) {
  std::string list;
  for (int v : values) list += "<li>" + std::to_string(v) + "</li>";
  return "<div class=\"cuerpoRegionIzq\"><h2>Result</h2><P>Lucky Combination</P>\n<ul>" + list +
         "</ul>\n</div><div class=\"complementario\"><ul><li><span class=\"bolaPeq\">" + std::to_string(extra) +
         "</span></li></ul></div></div><div class=\"cuerpoRegionDerecha\"><p>Prizes</p></div>\n";
}

std::string resultsPage(const std::string& blocks, bool closed = true) {
  return "<html><body><div id=\"drawsList\">\n" + blocks +
         (closed ? "<!-- while JQuery is not added to the grid... -->" : "") + "</div></body></html>";
}

// "startDate=dd/mm/yyyy" of a results request.
std::string startDate(const TestRequest& r) {
  // Takes the ten characters after "startDate=", whose own length is also 10, so
  // "...startDate=05/03/2024&..." gives "05/03/2024"; a target without it gives "".
  const auto at = r.target.find("startDate=");
  return at == std::string::npos ? "" : r.target.substr(at + 10, 10);
}

struct DownloadFixture : ::testing::Test {
  test::TempDir dir;
  AnalysisSettings settings{dir / "Tombaro_6r49.ini"};
  DrawArchive archive{dir / "Tombaro_6r49.ldr"};
  WaitHost host;
  net::DownloadProxy proxy;
  // A fixed date keeps the day loop deterministic; setToday reads it through a lambda, so a test
  // can change todayIs before run.
  DaySerial todayIs = serialFromYmd(2024, 3, 5);
  std::map<std::string, TestResponse> pages;  // by start date; others get a page without draws
  // Days not in pages get a region with no blocks, which parses to no draws, so only the mapped
  // days add anything.
  HttpTestServer site{[this](const TestRequest& r) {
    const auto it = pages.find(startDate(r));
    return it != pages.end() ? it->second : TestResponse::ok(resultsPage(""));
  }};

  void SetUp() override {
    setNetwork(site.url(), "");
  }
  void setNetwork(const std::string& results, const std::string& list) {
    NetworkSettings n;
    n.resultsSite = results;
    n.proxyListUrl = list;
    settings.saveNetwork(n);
  }
  std::unique_ptr<DrawsDownloader> downloader() {
    auto d = std::make_unique<DrawsDownloader>(host, archive, proxy, settings);
    // Limits both timeout pairs to one second, so a failing request cannot stall the test for
    // long.
    d->setTimeouts({1000ms, 1000ms}, {1000ms, 1000ms});
    d->setToday([this] { return todayIs; });
    return d;
  }
  // Replaces the archive with five numbered draws and dates the last one (index 4); the downloader
  // starts requesting on the day after this date.
  void lastDrawOn(const std::string& date) {
    archive = test::numberedArchive(1, 5, archive.file());
    TDrawData last = archive[4];
    last.setDate(date);
    archive.replace(4, last);
  }
  std::vector<std::string> requestedDays() const {
    // Keeps the order in which the requests reached the site.
    std::vector<std::string> days;
    for (const auto& r : site.requests()) days.push_back(startDate(r));
    return days;
  }
};

TEST(ResultsPage, AddressAndBlocks) {
  // Both ends of the search are the same day, written as dd/mm/yyyy from the yyyymmdd integers.
  EXPECT_EQ(resultsPageUrl("https://op.example/", 20240305, 20240305),
            "https://op.example/en/buscador?startDate=05/03/2024&gameId=01&type=search&endDate=05/03/2024");
  const auto blocks = parseResultsPage(resultsPage(resultBlock({7, 3, 49, 1, 22, 15}, 5) + resultBlock({1, 2, 3, 4, 5, 6}, 9)));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].values, (std::array<std::uint8_t, 6>{7, 3, 49, 1, 22, 15}));
  EXPECT_EQ(blocks[0].extra, 5);
  EXPECT_EQ(blocks[1].extra, 9);
  EXPECT_TRUE(parseResultsPage("<html>no region</html>").empty());
  EXPECT_TRUE(parseResultsPage(resultsPage("")).empty());
  // Numbers that do not read as integers count as 0.
  std::string odd = resultsPage(resultBlock({7, 3, 49, 1, 22, 15}, 5));
  // "<li>3</li>" is exactly 10 characters long, so only the second value's text is swapped.
  odd.replace(odd.find("<li>3</li>"), 10, "<li>x</li>");
  EXPECT_EQ(parseResultsPage(odd)[0].values[1], 0);
  EXPECT_THROW(parseResultsPage(resultsPage(resultBlock({1, 2, 3, 4, 5, 6}, 7), false)), Error);
}

TEST_F(DownloadFixture, DayWithTwoBlocksIsNumberedByPagePlaceAndAppendedLastFirst) {
  lastDrawOn("04/03/2024");
  pages["05/03/2024"] = TestResponse::ok(resultsPage(resultBlock({7, 3, 49, 1, 22, 15}, 5) + resultBlock({1, 2, 3, 4, 5, 6}, 9)));
  int refreshes = 0, stakeChecks = 0;
  auto d = downloader();
  Notifier changes;
  changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) { ++refreshes; });
  archive.changes.connect(&changes);
  d->setStakesCheck([&] { ++stakeChecks; });
  // run returns how many draws were appended. The archive ends at number 5, so the page's first
  // block becomes 6 and its second 7, but 7 is appended first and sits at index 5.
  EXPECT_EQ(d->run(), 2);

  EXPECT_EQ(requestedDays(), std::vector<std::string>{"05/03/2024"});
  ASSERT_EQ(archive.size(), 7);
  EXPECT_EQ(archive[5].Number, 7);  // the second block, appended first
  EXPECT_EQ(archive[5].Values[0], 1);
  EXPECT_EQ(archive[5].Extra, 9);
  EXPECT_EQ(archive[6].Number, 6);
  EXPECT_EQ(archive[6].Values[2], 49);
  EXPECT_EQ(archive[6].Extra, 5);
  EXPECT_EQ(archive[6].date(), "05/03/2024");
  TDrawsArray onDisk;
  // Reading the file back shows the new draws were written to disk, not only kept in memory.
  readArchiveFile(archive.file(), onDisk);
  EXPECT_EQ(onDisk.size(), 7u);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(stakeChecks, 1);

  // The frame: busy, wait window and message panel, all taken down at the end.
  EXPECT_TRUE(host.notBusy());
  EXPECT_EQ(host.waitOpen, 0);
  EXPECT_EQ(host.waitTexts.front(), "Загрузка архива тиражей...");
  // The message panel starts with the same text as the wait window, shows the day range of each
  // request, and is cleared with "" at the end.
  EXPECT_EQ(host.messages.front(), "Загрузка архива тиражей...");
  EXPECT_NE(std::find(host.messages.begin(), host.messages.end(), "Загрузка тиражей 05/03/2024 - 05/03/2024..."),
            host.messages.end());
  EXPECT_EQ(host.messages.back(), "");
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(DownloadFixture, EmptyArchiveStartsAt1998AndPagesWithoutDrawsGoOn) {
  // With an empty archive the day loop starts on 01/01/1998; today is set two days later so the
  // run stays short.
  todayIs = serialFromYmd(1998, 1, 3);
  // A page without any draws region is not an error; the next day is still requested.
  pages["01/01/1998"] = TestResponse::ok("<html>no region at all</html>");
  pages["03/01/1998"] = TestResponse::ok(resultsPage(resultBlock({1, 2, 3, 4, 5, 6}, 7)));
  EXPECT_EQ(downloader()->run(), 1);
  EXPECT_EQ(requestedDays(), (std::vector<std::string>{"01/01/1998", "02/01/1998", "03/01/1998"}));
  // The first draw of an empty archive gets number 1.
  EXPECT_EQ(archive[0].Number, 1);
  EXPECT_EQ(archive[0].date(), "03/01/1998");
  EXPECT_EQ(site.requests()[0].target,
            "/en/buscador?startDate=01/01/1998&gameId=01&type=search&endDate=01/01/1998");
}

TEST_F(DownloadFixture, NewestDrawDatedTodayAsksForNothing) {
  // When the newest draw is already dated today, run makes no request and shows no box.
  lastDrawOn("05/03/2024");
  EXPECT_EQ(downloader()->run(), 0);
  EXPECT_TRUE(site.requests().empty());
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(DownloadFixture, MissingDaysAreSkippedSilently) {
  lastDrawOn("02/03/2024");
  // A 404 day is skipped without a question, and numbering goes on from the archive, so the next
  // draw is still 6.
  pages["03/03/2024"] = TestResponse::status404();
  pages["04/03/2024"] = TestResponse::status404();
  pages["05/03/2024"] = TestResponse::ok(resultsPage(resultBlock({1, 2, 3, 4, 5, 6}, 7)));
  EXPECT_EQ(downloader()->run(), 1);
  EXPECT_EQ(requestedDays(), (std::vector<std::string>{"03/03/2024", "04/03/2024", "05/03/2024"}));
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(archive[5].Number, 6);
}

TEST_F(DownloadFixture, RegionWithoutItsEndMarkerAsksToRetry) {
  lastDrawOn("03/03/2024");
  const std::string broken = resultsPage(resultBlock({1, 2, 3, 4, 5, 6}, 7), false);
  pages["04/03/2024"] = TestResponse::ok(broken);
  pages["05/03/2024"] = TestResponse::ok(resultsPage(resultBlock({9, 8, 7, 6, 5, 4}, 3)));
  // The scripted answer No to the retry question stops the run: nothing is appended and the next
  // day is never requested.
  host.answers = {false};
  EXPECT_EQ(downloader()->run(), 0);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].title, "Ошибка");
  EXPECT_EQ(host.questions[0].kind, QuestionKind::Question);
  // The question quotes the parser's error, including the whole page text in brackets, and then
  // asks whether to retry, with "\r\r" between the parts.
  EXPECT_EQ(host.questions[0].text,
            "Ошибка загрузки архива тиражей с сайта: \"Не удалось найти пару идентификаторов \"<div id=\"drawsList\">\" - "
            "\"<!-- while JQuery is not added to the grid... -->\" в тексте\r\r[" + broken + "]!\"\r\rПовторить попытку?");
  EXPECT_EQ(archive.size(), 5);
  EXPECT_EQ(requestedDays(), std::vector<std::string>{"04/03/2024"});
}

TEST_F(DownloadFixture, RetryYesRequestsTheSameDayAgain) {
  lastDrawOn("04/03/2024");
  int calls = 0;
  HttpTestServer flaky([&](const TestRequest&) {
    // Only the first call fails, so the second request for the same day succeeds after the answer
    // Yes.
    if (++calls == 1) return TestResponse{500, "Internal Server Error", {}, ""};
    return TestResponse::ok(resultsPage(resultBlock({1, 2, 3, 4, 5, 6}, 7)));
  });
  setNetwork(flaky.url(), "");
  host.answers = {true};
  EXPECT_EQ(downloader()->run(), 1);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].text,
            "Ошибка загрузки архива тиражей с сайта: \"HTTP/1.1 500 Internal Server Error\"\r\rПовторить попытку?");
}

TEST_F(DownloadFixture, GzipPagesAndCookiesOfTheOperator) {
  lastDrawOn("03/03/2024");
  HttpTestServer op([](const TestRequest& r) {
    if (r.target.starts_with("/en/"))
      return TestResponse{302, "Found", {{"Location", "/landing" + r.target.substr(3)}, {"Set-Cookie", "visited=1; Path=/"}}, ""};
    if (r.header("Cookie") != "visited=1") return TestResponse{403, "Forbidden", {}, ""};
    TestResponse page = TestResponse::ok(test::compressBody(resultsPage(resultBlock({1, 2, 3, 4, 5, 6}, 7)), "gzip"));
    page.headers.emplace_back("Content-Encoding", "gzip");
    return page;
  });
  setNetwork(op.url(), "");
  // Both 04/03 and 05/03 are served the same block, so two draws are appended.
  EXPECT_EQ(downloader()->run(), 2);
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(DownloadFixture, UnansweredRequestTimesOutIntoTheRetryQuestion) {
  lastDrawOn("04/03/2024");
  HttpTestServer silent([](const TestRequest&) {
    TestResponse r;
    r.noAnswer = true;
    return r;
  });
  setNetwork(silent.url(), "");
  host.answers = {false};
  auto d = downloader();
  // A 200 ms read timeout lets the silent server fail quickly, and that value then appears in the
  // question text.
  d->setTimeouts({500ms, 200ms}, {500ms, 200ms});
  EXPECT_EQ(d->run(), 0);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_NE(host.questions[0].text.find("200"), std::string::npos);
}

TEST_F(DownloadFixture, AutomaticProxyWalksPastDeadProxiesAndIsSaved) {
  lastDrawOn("04/03/2024");
  // The working proxy answers the absolute-URI request itself.
  HttpTestServer goodProxy([](const TestRequest& r) {
    // The results host "results.test" exists only through this proxy, so a request sent through it
    // carries the absolute URI as its target.
    if (!r.target.starts_with("http://results.test/en/buscador")) return TestResponse::status404();
    return TestResponse::ok(resultsPage(resultBlock({11, 12, 13, 14, 15, 16}, 17)));
  });
  // A port with nothing listening, so the first two proxies in the list cannot connect.
  const int dead = HttpTestServer::closedPort();
  HttpTestServer list([&](const TestRequest&) {
    // Each row gives the host in two parts: the first four characters reversed in a script string
    // and the rest as base64 text written with \x escapes, with the port in an addition
    // expression. The downloader must put these back together to reach the proxy.
    auto row = [](const std::string& host, int port) {
      std::string first = host.substr(0, 4);
      std::reverse(first.begin(), first.end());
      std::string escapes;
      for (unsigned char c : base64Encode(host.substr(4))) escapes += fmt("\\x%.2x", static_cast<int>(c));
      return "<tr><td><script>var s = '" + first + "'.split('');x(atob('" + escapes + "'));pp = (" +
             std::to_string(port) + " + 0);</script></td></tr>";
    };
    return TestResponse::ok("<table><tbody>" + row("127.0.0.1", dead) + row("127.0.0.1", dead) +
                            row("127.0.0.1", goodProxy.port()) + "</tbody></table>");
  });
  setNetwork("http://results.test", list.url("/proxies"));
  // Automatic mode with no host set makes the downloader fetch the list and try its entries in
  // order.
  proxy = net::DownloadProxy(ProxySettings{net::kProxyAutomatic, "", 80, "", ""});
  EXPECT_EQ(downloader()->run(), 1);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(list.requests().size(), 1u);
  // The list is fetched once, with fixed query filters added to the configured address.
  EXPECT_EQ(list.requests()[0].target, "/proxies?protocol=http&protocol=https&min_uptime=75&max_response_time=0");
  EXPECT_EQ(archive[5].Values[0], 11);
  // The wait text counts attempts, so the third attempt is the first that reaches the working
  // proxy.
  EXPECT_NE(std::find(host.waitTexts.begin(), host.waitTexts.end(),
                      fmt("Загрузка архива тиражей...\r\rПопытка 3, proxy 127.0.0.1 : %d", goodProxy.port())),
            host.waitTexts.end());
  // The proxy that worked is in the settings file; the found list is gone.
  EXPECT_EQ(settings.loadProxy(), (ProxySettings{net::kProxyAutomatic, "127.0.0.1", goodProxy.port(), "", ""}));
  EXPECT_TRUE(proxy.found().empty());
}

TEST_F(DownloadFixture, NoProxyFoundStopsWithoutSkippingTheDay) {
  lastDrawOn("03/03/2024");
  // A list page without rows yields no proxy at all.
  HttpTestServer list([](const TestRequest&) { return TestResponse::ok("<html></html>"); });
  setNetwork(site.url(), list.url("/"));
  proxy = net::DownloadProxy(ProxySettings{net::kProxyAutomatic, "", 80, "", ""});
  EXPECT_EQ(downloader()->run(), 0);
  EXPECT_EQ(host.texts(BoxKind::Error),
            std::vector<std::string>{
                "Ошибка получения списка proxy-серверов!\r\rНе найдено ни одного proxy-сервера с заданными параметрами"});
  // The results site is never asked, so the archive is unchanged and the same day is tried again
  // by the next run.
  EXPECT_TRUE(site.requests().empty());
  EXPECT_EQ(archive.size(), 5);
}

TEST_F(DownloadFixture, MissingSiteAndBadNewestDateAreShown) {
  // With no results site saved, run stops at once with an error box and never opens the wait
  // window.
  setNetwork("", "");
  bool checked = false;
  auto d = downloader();
  d->setStakesCheck([&] { checked = true; });
  EXPECT_EQ(d->run(), 0);
  EXPECT_EQ(host.texts(BoxKind::Error), std::vector<std::string>{str(Str::NetResultsSiteMissing)});
  EXPECT_TRUE(host.waitTexts.empty());

  setNetwork(site.url(), "");
  host.boxes.clear();
  // 31 February is not a real date, so the newest draw's date cannot be read and the run ends with
  // an error box naming it.
  lastDrawOn("31/02/2024");
  EXPECT_EQ(d->run(), 0);
  EXPECT_EQ(host.texts(BoxKind::Error), std::vector<std::string>{"\"31/02/2024\" - некорректная дата"});
  EXPECT_TRUE(checked);  // the stakes check runs also after a failure
  EXPECT_TRUE(host.notBusy());
  EXPECT_EQ(host.waitOpen, 0);
  EXPECT_TRUE(site.requests().empty());
}

TEST_F(DownloadFixture, StartUpStepAndAutoDownloadActions) {
  lastDrawOn("05/03/2024");
  auto d = downloader();
  host.answers = {false};
  // In ask mode the answer No means no download: only the confirmation question appears.
  startupDownload(host, *d, kDownloadAskAtStart);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].kind, QuestionKind::Confirmation);
  EXPECT_EQ(host.questions[0].text, str(Str::DownloadOnStartQuestion));
  EXPECT_TRUE(host.waitTexts.empty());

  host.answers = {true};
  // The answer Yes downloads, which shows the wait window once; at-start mode then downloads
  // without asking, never mode does nothing, and loadOnlyDownload downloads regardless, giving
  // three downloads and two questions.
  startupDownload(host, *d, kDownloadAskAtStart);
  EXPECT_EQ(host.waitTexts.size(), 1u);
  startupDownload(host, *d, kDownloadAtStart);
  EXPECT_EQ(host.waitTexts.size(), 2u);
  startupDownload(host, *d, kDownloadNeverAtStart);
  loadOnlyDownload(*d);
  EXPECT_EQ(host.waitTexts.size(), 3u);
  EXPECT_EQ(host.questions.size(), 2u);

  LayoutFile layout(dir / "Tombaro_6r49.frm");
  // Choice 0 is checked in a layout that has no stored choice.
  EXPECT_TRUE(autoDownloadChecked(layout, 0));
  setAutoDownload(layout, 2);
  EXPECT_TRUE(autoDownloadChecked(layout, 2));
  EXPECT_FALSE(autoDownloadChecked(layout, 0));
  // Reopening the file shows that setAutoDownload saved the choice to disk.
  EXPECT_EQ(LayoutFile(dir / "Tombaro_6r49.frm").get(layout::DownloadDrawsOnStart), 2);
}

}  // namespace
}  // namespace tombaro

namespace tombaro {
namespace {

TEST(DrawsDownloadCli, DownloadsUpToTodayAndPrintsTheCount) {
  test::TempDir dir;
  HttpTestServer site([](const TestRequest&) {
    return TestResponse::ok(resultsPage(resultBlock({4, 8, 15, 16, 23, 42}, 7)));
  });
  // The --data option points the command line at the temporary folder, so it uses that folder's
  // settings and archive files.
  const std::string data = "--data '" + dir.path().string() + "'";
  EXPECT_NE(test::runCli(data + " draws download").status, 0);  // no results site yet

  NetworkSettings n;
  n.resultsSite = site.url();
  AnalysisSettings(dir / "Tombaro_6r49.ini").saveNetwork(n);
  // The newest draw is dated yesterday by the real clock, so only today's page is asked for.
  writeArchiveFile(dir / "Tombaro_6r49.ldr",
                   {test::makeDraw(1, {1, 2, 3, 4, 5, 6}, 7, dateText(today() - 1))});
  const auto first = test::runCli(data + " draws download");
  EXPECT_EQ(first.status, 0);
  // The output is the number of appended draws; a second run finds the newest draw dated today and
  // prints 0.
  EXPECT_EQ(first.out, "1\n");
  EXPECT_EQ(test::runCli(data + " draws download").out, "0\n");
  EXPECT_EQ(test::runCli(data + " draws list --last 1").out,
            "2;\"" + dateText(today()) + "\";4;8;15;16;23;42;7\n");
}

// Without windows every question is printed with the answer given, and a download that failed
// says so by its exit status (today: "0" and success for an unreachable site or an error page).
TEST(DrawsDownloadCli, FailuresArePrintedAndEndWithAFailure) {
  test::TempDir dir;
  HttpTestServer failing([](const TestRequest&) { return TestResponse{500, "Internal Server Error", {}, "oops"}; });
  const std::string data = "--data '" + dir.path().string() + "'";
  writeArchiveFile(dir / "Tombaro_6r49.ldr", {test::makeDraw(1, {1, 2, 3, 4, 5, 6}, 7, dateText(today() - 1))});
  NetworkSettings n;
  const struct {
    const char* what;
    std::string site;
    const char* printed;
  } cases[] = {
      {"an error page", failing.url(), "Ошибка загрузки архива тиражей с сайта"},
      {"an unreachable site", "http://127.0.0.1:1", "Ошибка загрузки архива тиражей с сайта"},
  };
  for (const auto& c : cases) {
    n.resultsSite = c.site;
    AnalysisSettings(dir / "Tombaro_6r49.ini").saveNetwork(n);
    const auto r = test::runCli(data + " draws download");
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_NE(r.out.find(c.printed), std::string::npos) << c.what << ": " << r.out;
    // The retry question is printed with the automatic answer No, so the run does not repeat
    // forever.
    EXPECT_NE(r.out.find("Повторить попытку? Нет\n"), std::string::npos) << c.what << ": " << r.out;
    EXPECT_TRUE(r.out.ends_with("0\n")) << c.what << ": " << r.out;
  }
  // The newest draw's date is no date: an error, not a quiet nothing.
  n.resultsSite = failing.url();
  AnalysisSettings(dir / "Tombaro_6r49.ini").saveNetwork(n);
  writeArchiveFile(dir / "Tombaro_6r49.ldr", {test::makeDraw(1, {1, 2, 3, 4, 5, 6}, 7, "31/02/2019")});
  const auto r = test::runCli(data + " draws download");
  // The expected status is exit code 1 placed in the second byte of the status value.
  EXPECT_EQ(r.status, 1 << 8) << r.out;
  EXPECT_NE(r.out.find("31/02/2019"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tombaro
