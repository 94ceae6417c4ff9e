#pragma once
// The public proxy-list page: the query that asks it for proxies and the parsing of one page of
// its answer into "host:port" entries.

#include <string>
#include <string_view>
#include <vector>

namespace tombaro::net {

enum ProxyProtocol : unsigned { kProtocolHttp = 1, kProtocolHttps = 2, kProtocolSocks4 = 4, kProtocolSocks5 = 8 };

struct ProxyListCriteria {
  unsigned protocols = kProtocolHttp | kProtocolHttps;
  unsigned anonymity = 0;      // bits 1, 2, 4, 8 for the levels 1..4
  std::string countries;       // codes separated by "," or ";"
  int minUptime = 75;
  int maxResponseTime = 10;    // sent divided by 1000
  int port = 0;                // 0: any port
  int maxEntries = 30;
};

inline constexpr int kProxyListPageRows = 15;

// The criteria of the draw download: https proxies only for an https download, else http and https.
ProxyListCriteria downloadProxyCriteria(std::string_view downloadUrl);

// "protocol=https&min_uptime=75&max_response_time=0" and "offset=%d" for pages after the first.
std::string proxyListQuery(const ProxyListCriteria& criteria, int page);
// The list page address with the query ("?" or "&" before it; nothing when the query is empty).
std::string proxyListPageUrl(const std::string& listUrl, const ProxyListCriteria& criteria, int page);

struct ProxyListPage {
  std::vector<std::string> entries;  // "host:port", in page order, port filter applied
  int rows = 0;                      // table rows seen, also those without an entry
};

// Throws Error when a row's port does not read as an integer or a marker pair is broken.
ProxyListPage parseProxyListPage(std::string_view page, int portFilter = 0);

}  // namespace tombaro::net
