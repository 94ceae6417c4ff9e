/*
 * Builds the online catalogue's requests and reads their replies. catalogueAccess makes a random
 * device key on first use and saves it before filling in the identity. catalogueRequest checks the
 * site with catalogueBaseUrl, posts the fields through HttpClient and passes the decoded body to
 * catalogueRows. catalogueRows cuts out each "<row>" and throws when a row carries a non-empty
 * "<error>". CatalogueRow's typed getters all read through field() and throw the same bad-field
 * Error when the text does not convert.
 */
#include "net/catalogue_request.h"

#include <openssl/rand.h>

#include <climits>

#include "base/strings.h"
#include "base/text.h"
#include "model/settings.h"
#include "net/requests.h"
#include "util/base64.h"
#include "util/c_escape.h"
#include "util/catalogue_protocol.h"
#include "util/extract.h"
#include "util/utc_time.h"

namespace tombaro::net {

namespace {

bool isLoopbackHost(std::string_view host) {
  if (iequalsAscii(host, "localhost") || host == "[::1]") return true;
  // 127.0.0.0/8 written as four decimal parts.
  const auto parts = split(host, ".");
  if (parts.size() != 4 || parts[0] != "127") return false;
  for (const auto& p : parts) {
    if (p.empty() || p.size() > 3 || p.find_first_not_of("0123456789") != std::string::npos || std::stoi(p) > 255)
      return false;
  }
  return true;
}

}  // namespace

std::string makeDeviceKey() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw Error(str(Str::CatalogueNoKey));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  // Each of the 16 bytes becomes two hex digits, high half first; byte 0xA7 gives "a7", so the key
  // has 32 characters.
  for (unsigned char b : bytes) {
    key += kHex[b >> 4];
    key += kHex[b & 15];
  }
  return key;
}

CatalogueAccess catalogueAccess(const AnalysisSettings& settings, int languageId, Host* host) {
  CatalogueUser user = settings.loadCatalogueUser();
  // A key that is empty or only whitespace is replaced and written back at once, so later requests
  // from this installation send the same key.
  if (trim(user.deviceKey).empty()) {
    user.deviceKey = makeDeviceKey();
    settings.saveCatalogueUser(user);
  }
  CatalogueAccess access;
  access.site = settings.loadNetwork().catalogueSite;
  // The key is trimmed here too, so whitespace around it in the settings file never reaches hwdid.
  access.identity = {std::string(catalogue::kProgramAppId), TOMBARO_VERSION, trim(user.deviceKey), user.name,
                     user.mail, languageId};
  access.host = host;
  return access;
}

std::string catalogueBaseUrl(std::string_view site) {
  const std::string url = trim(site);
  if (url.empty()) throw Error(str(Str::CatalogueSiteMissing));
  const bool https = startsWithI(url, "https://");
  const bool http = startsWithI(url, "http://");
  const auto bad = [&] { return Error(strf(Str::CatalogueSiteBad, url)); };
  if (!https && !http) throw bad();
  std::string base = url;
  while (base.ends_with('/')) base.pop_back();
  const std::size_t schemeLength = https ? 8 : 7;
  if (base.size() <= schemeLength) throw bad();
  const std::string_view authority = std::string_view(base).substr(schemeLength);
  if (authority.empty() || authority.find_first_of("/?#@ \t") != std::string_view::npos) throw bad();
  // The host without its port: "[::1]:8080", "127.0.0.1:8080", "host".
  std::string_view hostPart = authority;
  // Brackets are kept, so "[::1]:8080" gives "[::1]" as isLoopbackHost expects; otherwise
  // everything from the first colon is taken as the port.
  if (hostPart.starts_with('[')) {
    const auto close = hostPart.find(']');
    if (close == std::string_view::npos) throw bad();
    hostPart = hostPart.substr(0, close + 1);
  } else if (const auto colon = hostPart.find(':'); colon != std::string_view::npos) {
    hostPart = hostPart.substr(0, colon);
  }
  if (hostPart.empty()) throw bad();
  // Plain http is accepted only for loopback hosts, while https may name any host.
  if (http && !isLoopbackHost(hostPart)) throw bad();
  return base;
}

std::string CatalogueRow::field(std::string_view tag) const {
  const std::string open = "<" + std::string(tag) + ">";
  const std::string close = "</" + std::string(tag) + ">";
  return extractBetween(text_, open, close, MissingClose::Strict);
}

long long CatalogueRow::number(std::string_view tag) const {
  const std::string value = field(tag);
  // Decimal digits with an optional minus, nothing else.
  std::string_view digits = value;
  // The digit check runs alongside parseInt64: "-" alone, "+5" and "1e3" are refused by the check,
  // whatever parseInt64 makes of them.
  if (digits.starts_with('-')) digits.remove_prefix(1);
  const auto parsed = parseInt64(value);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos || !parsed)
    throw Error(strf(Str::CatalogueBadField, std::string(tag), value));
  return *parsed;
}

std::int32_t CatalogueRow::int32(std::string_view tag) const {
  const long long v = number(tag);
  if (v < INT32_MIN || v > INT32_MAX) throw Error(strf(Str::CatalogueBadField, std::string(tag), field(tag)));
  return static_cast<std::int32_t>(v);
}

std::string CatalogueRow::base64Text(std::string_view tag) const {
  const std::string value = field(tag);
  auto decoded = base64Decode(value);
  // Text that is not valid Base64 and decoded bytes that are not valid UTF-8 are both reported as
  // a bad field.
  if (!decoded || !isValidUtf8(*decoded)) throw Error(strf(Str::CatalogueBadField, std::string(tag), value));
  return std::move(*decoded);
}

std::int64_t CatalogueRow::utcTime(std::string_view tag) const {
  const std::string value = field(tag);
  const auto t = parseUtcTime(value);
  if (!t) throw Error(strf(Str::CatalogueBadField, std::string(tag), value));
  return *t;
}

std::vector<CatalogueRow> catalogueRows(const std::string& reply) {
  // An absent "<result>" is no error for the extraction; here it means the reply is not one of
  // the catalogue's (an error page, a login page of a network): no answer at all.
  if (findMarker(reply, "<result>") == std::string::npos)
    throw Error(strf(Str::CatalogueNoResult, utf8Left(trim(reply), 300)));
  std::string result = extractBetween(reply, "<result>", "</result>", MissingClose::Strict);
  std::vector<CatalogueRow> rows;
  for (;;) {
    // Each call removes the returned row from `result`, so the loop walks the rows in order. It
    // stops at the first empty return, which a row with no text also gives.
    std::string row = extractBetweenAndConsume(result, "<row>", "</row>", MissingClose::Strict);
    if (row.empty()) break;
    CatalogueRow r(std::move(row));
    // One refusing row fails the whole reply, and the rows gathered before it are dropped.
    if (const std::string refusal = r.field("error"); !refusal.empty())
      throw Error(strf(Str::CatalogueRefused, refusal));
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<CatalogueRow> catalogueRequest(const CatalogueAccess& access, std::string_view path,
                                           const FormFields& fields) {
  const std::string url = catalogueBaseUrl(access.site) + std::string(path);
  // The fields carry the installation key and the e-mail address: plain http only to this computer.
  HttpClient client({.timeouts = kDirectTimeouts, .httpsRedirectsOnly = true}, access.host);
  return catalogueRows(decodeUtf8Body(client.postForm(url, fields)));
}

bool isUserMail(std::string_view authorMail, std::string_view userMail) {
  const std::string mail = trim(userMail);
  // An empty user address never matches, not even an empty author address.
  return !mail.empty() && iequalsUtf8(trim(authorMail), mail);
}

void appendIdentity(FormFields& fields, const CatalogueIdentity& identity, std::string_view name,
                    std::string_view mail) {
  fields.emplace_back("appid", identity.appId);
  fields.emplace_back("appver", identity.appVersion);
  fields.emplace_back("hwdid", identity.deviceKey);
  // Only the name and mail are C-escaped. They come from the parameters rather than from
  // identity.userName and identity.userMail.
  fields.emplace_back("cl_name", cEscape(name));
  fields.emplace_back("cl_mail", cEscape(mail));
  fields.emplace_back("cl_lcid", std::to_string(identity.languageId));
}

}  // namespace tombaro::net
