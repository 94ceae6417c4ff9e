/*
 * Builds the address of one page of the public proxy list from a set of criteria, and turns such a
 * page into "host:port" entries. The query is assembled from the protocol and anonymity bits, the
 * country codes and the numeric limits. The parser walks the table rows, joins each host from two
 * parts held in the row's script, and shifts each port by a value from an invisible div.
 */
#include "net/proxy_list.h"

#include <algorithm>

#include "base/error.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"
#include "util/base64.h"
#include "util/extract.h"

namespace tombaro::net {

namespace {

int readInteger(const std::string& text) {
  const auto v = parseInt(text);
  // The error message names the text that failed to read.
  if (!v) throw Error(strf(Str::NetNotInteger, text));
  return *v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\x4d\x54..." : each escape's hexadecimal digits give one character.
std::string unescapeHex(std::string escapes) {
  std::string out;
  // Pieces are taken in turn until extraction returns an empty one. A non-hex character throws,
  // and only the low byte of each value is kept.
  for (std::string digits; !(digits = extractToNextMarker(escapes, "\\x")).empty();) {
    int value = 0;
    for (char c : digits) {
      const int d = hexDigit(c);
      if (d < 0) throw Error(strf(Str::NetNotInteger, "$" + digits));
      value = value * 16 + d;
    }
    out += static_cast<char>(value & 0xFF);
  }
  return out;
}

}  // namespace

ProxyListCriteria downloadProxyCriteria(std::string_view downloadUrl) {
  ProxyListCriteria c;
  c.protocols = startsWithI(downloadUrl, "https://") ? kProtocolHttps : kProtocolHttp | kProtocolHttps;
  return c;
}

std::string proxyListQuery(const ProxyListCriteria& criteria, int page) {
  static const char* const kProtocols[] = {"http", "https", "socks4", "socks5"};
  std::vector<std::string> parts;
  for (int bit = 0; bit < 4; ++bit)
    if (criteria.protocols & (1u << bit)) parts.push_back(fmt("protocol=%s", kProtocols[bit]));
  for (int level = 1; level <= 4; ++level)
    if (criteria.anonymity & (1u << (level - 1))) parts.push_back(fmt("anonlvl=%d", level));
  for (const std::string& country : split(criteria.countries, ",;")) {
    const std::string code = trim(country);
    if (!code.empty()) parts.push_back(fmt("country=%s", code));
  }
  if (criteria.minUptime > 0) parts.push_back(fmt("min_uptime=%d", criteria.minUptime));
  // Integer division: the default 10 gives max_response_time=0, while 2500 gives 2.
  if (criteria.maxResponseTime > 0) parts.push_back(fmt("max_response_time=%d", criteria.maxResponseTime / 1000));
  // Page 1 has no offset; page 3 skips 2 × 15 rows, giving offset=30.
  if (page > 1) parts.push_back(fmt("offset=%d", (page - 1) * kProxyListPageRows));
  return join(parts, "&");
}

std::string proxyListPageUrl(const std::string& listUrl, const ProxyListCriteria& criteria, int page) {
  const std::string query = proxyListQuery(criteria, page);
  if (query.empty()) return listUrl;
  return listUrl + (listUrl.find('?') == std::string::npos ? "?" : "&") + query;
}

ProxyListPage parseProxyListPage(std::string_view page, int portFilter) {
  ProxyListPage result;
  std::string body = extractBetween(page, "<tbody>", "</tbody>");
  if (body.empty()) return result;
  // The div's attribute value is added to every port; when it is missing the offset is 0.
  const int portOffset =
      parseIntOr(extractNested(page, "<div style=\"display:none\" data-", "</div>", "=\"", "\""), 0);
  for (std::string row; !(row = extractToNextMarker(body, "<tr>")).empty();) {
    // Counted before the port filter, so rows that are filtered out still count.
    ++result.rows;
    const std::string script = extractBetween(row, "<script>", "</script>");
    // The host is the reversed quoted text after var, followed by the Base64 decoding of the atob
    // argument. A failed decoding adds nothing.
    std::string first = extractNested(script, "var", "split", "'", "'");
    std::reverse(first.begin(), first.end());
    const auto second = base64Decode(unescapeHex(extractBetween(script, "atob('", "'")));
    // A port that is not an integer throws and ends the whole page.
    const int port = readInteger(extractNested(script, "pp =", ";", "(", " ")) + portOffset;
    if (portFilter != 0 && port != portFilter) continue;
    result.entries.push_back(fmt("%s:%d", first + second.value_or(""), port));
  }
  return result;
}

}  // namespace tombaro::net
