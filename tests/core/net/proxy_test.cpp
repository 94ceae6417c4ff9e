/*
 * Tests the download proxy, starting with the query and URL built for the proxy list site. It also
 * covers the parsing of list pages, where addresses and ports are hidden in scripts. It then
 * follows DownloadProxy from the stored settings, through a paged list search, to the client's
 * proxy, and back to the settings file. A local HTTP server serves generated list pages and
 * records every request, so each test can check what was searched and when. The dialog helpers are
 * checked against the same settings: what each mode stores on OK and how stored values open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/error.h"
#include "base/format.h"
#include "base/strings.h"
#include "net/download_proxy.h"
#include "net/proxy_form.h"
#include "net/proxy_list.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "util/base64.h"

namespace tombaro::net {
namespace {

using test::HttpTestServer;
using test::TestRequest;
using test::TestResponse;

// Records the wait window texts as well.
struct WaitHost : test::ScriptedHost {
  std::vector<std::string> waitTexts;
  // Keeps every wait text in order, so tests can read the latest attempt line with back() and the
  // search line with front().
  void showWaitWindow(const std::string& text) override { waitTexts.push_back(text); }
};

// One table row the way the list page hides an address: the first part reversed in a string
// literal, the rest Base64-encoded behind hexadecimal escapes, the port minus the page's offset.
std::string proxyRow(const std::string& address, int port, int offset) {
  const auto cut = address.size() / 2;
  std::string first = address.substr(0, cut);
  std::reverse(first.begin(), first.end());
  std::string escapes;
  for (unsigned char c : base64Encode(address.substr(cut))) escapes += fmt("\\x%.2x", static_cast<int>(c));
  return "<tr><td><script>var a = '" + first + "'.split('').reverse().join('');document.write(a + atob('" +
         escapes + "'));var pp = (" + std::to_string(port - offset) + " - 0);</script></td><td>HTTP</td></tr>\n";
}

// Puts the offset into the hidden div's data-ofs so the parser can add it back to each written
// port; every row is built with that same offset.
std::string proxyPage(const std::vector<std::pair<std::string, int>>& proxies, int offset = 3) {
  std::string rows;
  for (const auto& [a, p] : proxies) rows += proxyRow(a, p, offset);
  return "<html><div style=\"display:none\" data-ofs=\"" + std::to_string(offset) +
         "\"></div><table><tbody>\n" + rows + "</tbody></table></html>";
}

TEST(ProxyList, QueryPartsInTheirOrder) {
  // Page 1 adds no offset and page 3 adds offset=30. An http results URL asks for both http and
  // https proxies, an https one for https only.
  EXPECT_EQ(proxyListQuery(downloadProxyCriteria("https://results.example/en"), 1),
            "protocol=https&min_uptime=75&max_response_time=0");
  EXPECT_EQ(proxyListQuery(downloadProxyCriteria("http://results.example/en"), 3),
            "protocol=http&protocol=https&min_uptime=75&max_response_time=0&offset=30");
  ProxyListCriteria all;
  // 15 sets all four protocol parts and 5 gives anonlvl 1 and 3. The country text is split at ';'
  // and ',', trimmed, with empty items dropped and case kept. minUptime 0 is left out and 2500
  // becomes max_response_time=2.
  all.protocols = 15;
  all.anonymity = 5;
  all.countries = " RU; de ,";
  all.minUptime = 0;
  all.maxResponseTime = 2500;
  EXPECT_EQ(proxyListQuery(all, 1),
            "protocol=http&protocol=https&protocol=socks4&protocol=socks5&anonlvl=1&anonlvl=3&country=RU&country=de&"
            "max_response_time=2");
  ProxyListCriteria none;
  none.protocols = 0;
  none.minUptime = 0;
  none.maxResponseTime = 0;
  // With nothing to ask, the URL comes back unchanged with no '?' added; a URL that already has a
  // query gets the parts after '&'.
  EXPECT_EQ(proxyListPageUrl("http://list.example/p", none, 1), "http://list.example/p");
  EXPECT_EQ(proxyListPageUrl("http://list.example/p?k=1", all, 2).substr(0, 33), "http://list.example/p?k=1&protoco");
}

TEST(ProxyList, PageParsing) {
  const ProxyListPage page = parseProxyListPage(proxyPage({{"10.1.2.3", 8080}, {"proxy.example.org", 3128}}));
  EXPECT_EQ(page.rows, 2);
  EXPECT_EQ(page.entries, (std::vector<std::string>{"10.1.2.3:8080", "proxy.example.org:3128"}));
  // The port filter skips entries, the rows still count.
  const ProxyListPage filtered = parseProxyListPage(proxyPage({{"10.1.2.3", 8080}, {"10.9.9.9", 3128}}), 3128);
  EXPECT_EQ(filtered.rows, 2);
  EXPECT_EQ(filtered.entries, (std::vector<std::string>{"10.9.9.9:3128"}));
  // No table body: no rows.
  EXPECT_EQ(parseProxyListPage("<html>maintenance</html>").rows, 0);
  // A row without a script has no port: the whole page fails.
  EXPECT_THROW(parseProxyListPage("<tbody><tr><td>1.2.3.4</td></tr></tbody>"), Error);
}

// Each test gets a fresh temporary folder, a settings file in it, a host that records boxes and
// wait texts, and a client whose proxy the test inspects.
struct ProxyFixture : ::testing::Test {
  test::TempDir dir;
  AnalysisSettings file{dir / "Tombaro_6r49.ini"};
  WaitHost host;
  HttpClient client;
};

TEST_F(ProxyFixture, StoredServerIsUsedWithoutSearchingThenTheSearchWalksTheList) {
  HttpTestServer list([](const TestRequest& r) {
    return TestResponse::ok(proxyPage({{"10.0.0.1", 81}, {"10.0.0.2", 82}}));
  });
  // Automatic mode with a stored server: apply uses it as attempt 1 and sends nothing to the list
  // server.
  DownloadProxy proxy(ProxySettings{kProxyAutomatic, "stored.example", 8000, "", ""});
  const ProxySearchSetup search{list.url("/list")};
  EXPECT_TRUE(proxy.apply("https://results.example/en", client, host, search));
  EXPECT_EQ(client.proxy()->host, "stored.example");
  EXPECT_EQ(host.waitTexts.back(), "Загрузка архива тиражей...\r\rПопытка 1, proxy stored.example : 8000");
  EXPECT_TRUE(list.requests().empty());

  // After a failure, next() has no searched entries to move to, so it returns false and clears the
  // stored server; the following apply must search.
  proxy.countFailure();
  EXPECT_FALSE(proxy.next());  // the found list is empty
  EXPECT_TRUE(proxy.settings().server.empty());
  EXPECT_TRUE(proxy.apply("https://results.example/en", client, host, search));
  ASSERT_EQ(list.requests().size(), 1u);
  // The https results URL selects protocol=https only, with no offset because this is the first
  // page.
  EXPECT_EQ(list.requests()[0].target, "/list?protocol=https&min_uptime=75&max_response_time=0");
  EXPECT_EQ(client.proxy()->host, "10.0.0.1");
  EXPECT_EQ(client.proxy()->port, 81);
  // The server taken from the list lives only in memory; saved() stays false until saveIfChanged
  // writes it.
  EXPECT_FALSE(proxy.saved());
  EXPECT_EQ(host.waitTexts.back(), "Загрузка архива тиражей...\r\rПопытка 2, proxy 10.0.0.1 : 81");

  EXPECT_TRUE(proxy.next());
  EXPECT_TRUE(proxy.apply("https://results.example/en", client, host, search));
  EXPECT_EQ(client.proxy()->host, "10.0.0.2");
  EXPECT_EQ(list.requests().size(), 1u);  // the found list is walked, not searched again
  EXPECT_FALSE(proxy.next());

  // The file keeps automatic mode with an empty server, the state next() left once the found list
  // ran out.
  proxy.saveIfChanged(file);
  EXPECT_TRUE(proxy.saved());
  EXPECT_EQ(file.loadProxy().mode, kProxyAutomatic);
  EXPECT_EQ(file.loadProxy().server, "");
}

TEST_F(ProxyFixture, SearchPagesWhileFullPagesComeAndStopsAtThirty) {
  // Every page holds 15 rows. The first request has no offset and the second has offset=15, and
  // the hosts' second octet tells the pages apart. Two requests and 30 entries show the search
  // ended after two full pages.
  HttpTestServer list([](const TestRequest& r) {
    std::vector<std::pair<std::string, int>> rows;
    const bool second = r.target.find("offset=15") != std::string::npos;
    const bool third = r.target.find("offset=30") != std::string::npos;
    for (int i = 0; i < (third ? 15 : 15); ++i) rows.emplace_back(fmt("10.%d.0.%d", second ? 2 : third ? 3 : 1, i), 80);
    return TestResponse::ok(proxyPage(rows));
  });
  DownloadProxy proxy(ProxySettings{kProxyAutomatic, "", 80, "", ""});
  EXPECT_TRUE(proxy.apply("http://results.example/en", client, host, {list.url("/p")}));
  EXPECT_EQ(list.requests().size(), 2u);
  EXPECT_EQ(proxy.found().size(), 30u);
  EXPECT_EQ(proxy.found().back(), "10.2.0.14:80");
  // The search shows its own wait text before any attempt line.
  EXPECT_EQ(host.waitTexts.front(), "Загрузка архива тиражей...\r\rПоиск proxy-серверов");
}

TEST_F(ProxyFixture, SearchFailuresShowTheirBoxAndTheRequestIsNotSent) {
  HttpTestServer empty([](const TestRequest&) { return TestResponse::ok("<html>no table</html>"); });
  HttpTestServer broken([](const TestRequest&) { return TestResponse::ok("<tbody><tr>x</tr></tbody>"); });
  struct Case {
    std::string listUrl;
    std::string box;
  };
  // Three failures: a page without a table body, a row whose script yields an empty port string,
  // and no list URL at all.
  const Case cases[] = {
      {empty.url("/"),
       "Ошибка получения списка proxy-серверов!\r\rНе найдено ни одного proxy-сервера с заданными параметрами"},
      {broken.url("/"), "Ошибка получения списка proxy-серверов!\r\r\"\" - некорректное целое число"},
      {"", "Ошибка получения списка proxy-серверов!\r\r" + str(Str::NetProxyListUrlMissing)},
  };
  for (const auto& c : cases) {
    host.boxes.clear();
    DownloadProxy proxy(ProxySettings{kProxyAutomatic, "", 80, "", ""});
    // Each failure makes apply return false, shows exactly one error box and leaves the client
    // with no proxy.
    EXPECT_FALSE(proxy.apply("https://results.example/en", client, host, {c.listUrl}));
    ASSERT_EQ(host.texts(BoxKind::Error), std::vector<std::string>{c.box});
    EXPECT_FALSE(client.proxy().has_value());
  }
}

TEST_F(ProxyFixture, UnknownModeMeansNoProxyAndShowsAsNoneInTheDialog) {
  // Mode 7 is none of the named modes; apply treats it as no proxy and also removes the proxy left
  // on the client.
  DownloadProxy proxy(ProxySettings{7, "p.example", 3128, "u", "pw"});
  client.setProxy(HttpProxy{"left.over", 1});
  EXPECT_TRUE(proxy.apply("https://results.example/en", client, host, {}));
  EXPECT_FALSE(client.proxy().has_value());
  EXPECT_EQ(host.waitTexts.back(), "Загрузка архива тиражей...");
  EXPECT_FALSE(proxy.next());
  // The dialog opens the unknown mode as none but still shows the stored server.
  EXPECT_EQ(proxyFormOpen(proxy.settings()).mode, kProxyNone);
  EXPECT_EQ(proxyFormOpen(proxy.settings()).server, "p.example");
}

TEST_F(ProxyFixture, ManualModeGivesTheStoredProxyWithItsCredentials) {
  DownloadProxy proxy(ProxySettings{kProxyManual, "p.example", 3128, "u", "pw"});
  EXPECT_TRUE(proxy.apply("https://results.example/en", client, host, {}));
  // Manual mode hands the client host, port, user and password as stored, and next() has nothing
  // further to try.
  EXPECT_EQ(client.proxy(), (HttpProxy{"p.example", 3128, "u", "pw"}));
  EXPECT_FALSE(proxy.next());
  EXPECT_EQ(proxy.settings().server, "p.example");
}

TEST_F(ProxyFixture, DialogOkByMode) {
  const ProxyFormValues typed{kProxyNone, "p.example", 3128, "u", "pw"};
  struct Case {
    int mode;
    ProxySettings expected;
  };
  // Manual and none keep what was typed. Automatic stores an empty server, port 0 and no
  // credentials. Each case must reach both the in-memory settings and the file.
  const Case cases[] = {
      {kProxyManual, {kProxyManual, "p.example", 3128, "u", "pw"}},
      {kProxyNone, {kProxyNone, "p.example", 3128, "u", "pw"}},
      {kProxyAutomatic, {kProxyAutomatic, "", 0, "", ""}},
  };
  for (const auto& c : cases) {
    DownloadProxy proxy;
    ProxyFormValues v = typed;
    v.mode = c.mode;
    proxyFormAccept(host, proxy, file, v);
    EXPECT_EQ(proxy.settings(), c.expected);
    EXPECT_EQ(file.loadProxy(), c.expected);
    EXPECT_TRUE(proxy.saved());
  }
  EXPECT_EQ(host.messages.front(), "Сохранение файла конфигурации...");
  // The save message came first, and the host is left not busy after all three saves.
  EXPECT_TRUE(host.notBusy());
  EXPECT_TRUE(proxyBoxesEnabled(kProxyManual));
  EXPECT_FALSE(proxyBoxesEnabled(kProxyAutomatic));
  // A cleared port opens as the spin box's lowest value.
  EXPECT_EQ(proxyFormOpen(ProxySettings{kProxyAutomatic, "", 0, "", ""}).port, 1);
}

TEST_F(ProxyFixture, DialogWriteErrorIsShown) {
  std::filesystem::create_directories(dir / "blocked.ini");  // a folder cannot be written as a file
  DownloadProxy proxy;
  // The settings path is a folder, so the write fails: one error box with the write-error heading,
  // and the proxy stays unsaved.
  proxyFormAccept(host, proxy, AnalysisSettings(dir / "blocked.ini"), {kProxyManual, "h", 1, "", ""});
  ASSERT_EQ(host.texts(BoxKind::Error).size(), 1u);
  EXPECT_TRUE(host.texts(BoxKind::Error)[0].starts_with("Ошибка записи в файл конфигурации!\r\r"));
  EXPECT_FALSE(proxy.saved());
}

}  // namespace
}  // namespace tombaro::net
