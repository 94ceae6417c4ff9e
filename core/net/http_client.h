#pragma once
// The program's one HTTP client. Every request carries the same profile: HTTP/1.1, the Accept,
// Accept-Encoding and User-Agent headers below, gzip and deflate bodies decoded, https fetched over
// TLS 1.2 or newer with the server's certificate and host name verified (against the system's
// certificates and those of NETWORK.CaFile, net/tls_trust.h); an https request follows redirects
// to https addresses only (as does any request whose options ask for it). Transfers run on the calling (window) thread: while the client waits
// for the network it lets the host process window events, so the window keeps repainting.
//
// Bodies come back as the bytes the server sent (after decompression). decodeUtf8Body() turns a
// page that declares itself UTF-8 into the program's in-memory text.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/http_error.h"

namespace tombaro {
class Host;
}

namespace tombaro::net {

inline constexpr std::string_view kAcceptHeader = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
inline constexpr std::string_view kAcceptEncodingHeader = "gzip, deflate, sdch";
inline constexpr std::string_view kUserAgent =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/47.0.2526.80 "
    "Safari/537.36";
inline constexpr long kMaxRedirects = 15;

// How https is fetched by every request of the program.
struct TlsPolicy {
  bool verifyPeer = true;  // the certificate chain is checked against the system's CA store
  bool verifyHost = true;  // the certificate must name the host
  int minimumTlsMinor = 2; // TLS 1.2 or newer
  std::filesystem::path extraCaFile;  // certificates trusted besides the system's (net/tls_trust.h)
};
TlsPolicy tlsPolicy();

// Time limits; zero means no limit of the client's own. The read limit is the longest silence
// allowed once the connection stands (no byte of the response for that long ends the request).
struct HttpTimeouts {
  std::chrono::milliseconds connect{0};
  std::chrono::milliseconds read{0};
};

struct HttpProxy {
  std::string host;
  int port = 0;
  std::string username;  // empty: no authentication
  std::string password;
  friend bool operator==(const HttpProxy&, const HttpProxy&) = default;
};

struct HttpClientOptions {
  bool followRedirects = true;
  bool keepCookies = false;  // cookies set by responses go back on later requests of this client
  HttpTimeouts timeouts;
  // Redirects go to https addresses only, also from a plain http start: a request that carries the
  // user's secrets may go in the clear to this computer, never be sent on elsewhere that way.
  bool httpsRedirectsOnly = false;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
 public:
  // `host` (optional) processes window events while the client waits.
  explicit HttpClient(HttpClientOptions options = {}, Host* host = nullptr);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpClientOptions& options() const { return options_; }
  void setTimeouts(const HttpTimeouts& timeouts) { options_.timeouts = timeouts; }
  // The proxy of the following requests; nullopt connects directly (environment proxies are
  // never used).
  void setProxy(std::optional<HttpProxy> proxy) { proxy_ = std::move(proxy); }
  const std::optional<HttpProxy>& proxy() const { return proxy_; }

  // The response body. Throws HttpError.
  std::string get(const std::string& url);
  // Fields are sent form-encoded (application/x-www-form-urlencoded).
  std::string postForm(const std::string& url, const FormFields& fields);
  // The body becomes the content of `target`. It is written to "<target>.~tmp" while it arrives
  // and renamed over the target at the end, so a failed transfer leaves the old file as it was.
  void getFile(const std::string& url, const std::filesystem::path& target);

 private:
  struct Impl;
  HttpClientOptions options_;
  Host* host_;
  std::optional<HttpProxy> proxy_;
  std::unique_ptr<Impl> impl_;
};

// Form encoding of name=value pairs joined with "&".
std::string formEncode(const FormFields& fields);

// A body that is valid UTF-8 is kept as it is; any other is read as Windows-1251.
std::string decodeUtf8Body(std::string body);

}  // namespace tombaro::net
