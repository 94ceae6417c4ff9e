#pragma once
// One request to the online catalogue (scripts and wheel systems alike): a form post to the
// catalogue site plus a path, whose reply is taken apart with the strict marker-pair extraction.
// docs/catalogue-protocol.md describes the fields and replies.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/http_client.h"

namespace tombaro {
class AnalysisSettings;
class Host;
}  // namespace tombaro

namespace tombaro::net {

// Who asks: the identity fields that close most requests.
struct CatalogueIdentity {
  std::string appId;
  std::string appVersion;
  std::string deviceKey;  // hwdid
  std::string userName;   // cl_name of the list requests
  std::string userMail;   // cl_mail of the list requests
  int languageId = 1049;  // cl_lcid
};

// Where and as whom the catalogue is reached.
struct CatalogueAccess {
  std::string site;  // NETWORK.CatalogueSite as set
  CatalogueIdentity identity;
  Host* host = nullptr;  // processes window events while a request waits
};

// The access of the settings file: the site, the user's name and e-mail, and the installation key,
// which is made (32 lower-case hex digits from the system's cryptographic random source) and
// written to the file at once when it is not there yet. Throws Error when no key can be made.
CatalogueAccess catalogueAccess(const AnalysisSettings& settings, int languageId, Host* host);
// 32 lower-case hex digits from a cryptographic random source. Throws Error.
std::string makeDeviceKey();

// The site without a closing "/". Throws Error: the site is not set, not http(s)://host[:port],
// or plain http to a host other than this computer.
std::string catalogueBaseUrl(std::string_view site);

// One "<row>" of a reply.
class CatalogueRow {
 public:
  explicit CatalogueRow(std::string text) : text_(std::move(text)) {}
  // The field between "<tag>" and "</tag>", trimmed and unquoted; "" when the row has none.
  std::string field(std::string_view tag) const;
  // The field as a whole number; throws Error with the bad-field text otherwise.
  long long number(std::string_view tag) const;
  // The field as a whole number of 32 bits; throws like number().
  std::int32_t int32(std::string_view tag) const;
  // A Base64 field holding UTF-8 text, decoded; throws Error with the bad-field text otherwise.
  std::string base64Text(std::string_view tag) const;
  // A UTC time "yyyy-mm-dd hh:nn:ss" as an instant, 0 when empty; throws like number().
  std::int64_t utcTime(std::string_view tag) const;

 private:
  std::string text_;
};

// The rows of a reply, in order. Throws Error: no "<result>" in the reply (an error page), a
// "<result>" or "<row>" left open, or a row whose "<error>" is not empty (a refusal).
std::vector<CatalogueRow> catalogueRows(const std::string& reply);

// Posts the fields to the site plus `path` (redirects followed to https addresses only, a status
// other than 2xx fails) and gives the rows of the reply. Throws Error (HttpError for the transport).
std::vector<CatalogueRow> catalogueRequest(const CatalogueAccess& access, std::string_view path,
                                           const FormFields& fields);

// An author's e-mail address is the user's: equal to it, letter case ignored (Latin and Cyrillic);
// never with an empty user address.
bool isUserMail(std::string_view authorMail, std::string_view userMail);

// appid, appver, hwdid, cl_name, cl_mail, cl_lcid; the name and e-mail C-escaped.
void appendIdentity(FormFields& fields, const CatalogueIdentity& identity, std::string_view name,
                    std::string_view mail);

}  // namespace tombaro::net
