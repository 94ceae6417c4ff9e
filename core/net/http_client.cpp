/*
 * Runs HTTP GET and form POST requests through one reused libcurl easy handle driven by a multi
 * handle, so the calling thread can process window events between polls. get, postForm and getFile
 * all go through Impl::perform, which sets every option again and registers onHeader and onBody
 * with a Transfer that lives only for that request. onHeader records the status and
 * Content-Encoding of the latest response, and onBody feeds body bytes through a ContentDecoder
 * into the caller's sink. perform loops until libcurl finishes or the read limit runs out, turns
 * whatever failed into an exception, and only then flushes the decoder.
 */
#include "net/http_client.h"

#include <curl/curl.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>

#include "base/codec.h"
#include "base/host.h"
#include "base/strings.h"
#include "base/text.h"
#include "net/content_decoder.h"
#include "net/tls_trust.h"

namespace tombaro::net {

namespace {

using Clock = std::chrono::steady_clock;
// The longest wait of one poll, so window events are processed about this often while the network
// is quiet.
constexpr int kPollMilliseconds = 25;

// curl_global_init must run once per process before any handle is made, and call_once keeps two
// first clients from both running it.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reads the three characters after the first space as the code. A line without a space, or without
// a number there, gives 0, which onBody and perform treat like a success.
std::string httpStatusCode(const std::string& statusLine, int& code) {
  // "HTTP/1.1 404 Not Found" or "HTTP/2 404"
  code = 0;
  const auto sp = statusLine.find(' ');
  if (sp != std::string::npos) code = parseIntOr(std::string_view(statusLine).substr(sp + 1, 3), 0);
  return statusLine;
}

// Everything one transfer collects while it runs.
struct Transfer {
  // A copy of the caller's sink, which receives the decoded bytes from onBody.
  ContentDecoder::Sink sink;
  std::string statusLine;
  // The status of the latest response. At 400 and above, onBody drops the body and perform throws.
  int status = 0;
  std::string contentEncoding;
  // Made on the first body bytes, so it uses the Content-Encoding of the final response rather
  // than that of a redirect.
  std::unique_ptr<ContentDecoder> decoder;
  std::exception_ptr failure;  // a decoding or writing error raised inside a callback
  std::filesystem::path extraCaFile;
  std::string trustFailure;    // the extra certificates could not be loaded
  // Both callbacks update this, and perform compares it with the read limit.
  Clock::time_point lastActivity = Clock::now();
};

// libcurl calls this once per header line, status line included. Returning n accepts the line, and
// any other count would abort the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  t.lastActivity = Clock::now();
  const std::string_view line = trimView(std::string_view(data, n));
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim 100): its headers replace the previous ones.
    t.statusLine = std::string(line);
    httpStatusCode(t.statusLine, t.status);
    t.contentEncoding.clear();
    t.decoder.reset();
  } else if (startsWithI(line, "Content-Encoding:")) {
    // 17 is the length of "Content-Encoding:", so "Content-Encoding: gzip" keeps "gzip".
    t.contentEncoding = trim(line.substr(17));
  }
  return n;
}

// An exception must not cross into libcurl. It is therefore stored, and returning 0 aborts the
// transfer; perform rethrows it afterwards.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  t.lastActivity = Clock::now();
  if (t.status >= 400) return n;  // the error page is not wanted
  try {
    // Created only here, after all headers of the final response have arrived.
    if (!t.decoder) t.decoder = std::make_unique<ContentDecoder>(t.contentEncoding);
    t.decoder->feed(std::string_view(data, n), t.sink);
  } catch (...) {
    t.failure = std::current_exception();
    return 0;  // aborts the transfer
  }
  return n;
}

// Called when a TLS connection is set up: the certificates of NETWORK.CaFile join the system's.
CURLcode onSslContext(CURL*, void* sslContext, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  // CURLE_SSL_CACERT_BADFILE fails the handshake, and perform then reports trustFailure in place
  // of libcurl's text.
  return addCertificates(sslContext, t.extraCaFile, t.trustFailure) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// Owns a libcurl header list and frees it when perform returns. CURLOPT_HTTPHEADER only points to
// the list, so it must outlive the transfer.
struct SList {
  curl_slist* list = nullptr;
  void add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
  ~SList() { curl_slist_free_all(list); }
};

// Each lead byte must be followed by as many continuation bytes (top bits 10) as its range calls
// for: below 0x80 none, 0xC2..0xDF one, 0xE0..0xEF two, 0xF0..0xF4 three. Any other lead byte,
// such as 0x80..0xC1, fails.
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra;
    if (b < 0x80) extra = 0;
    else if (b >= 0xC2 && b <= 0xDF) extra = 1;
    else if (b >= 0xE0 && b <= 0xEF) extra = 2;
    else if (b >= 0xF0 && b <= 0xF4) extra = 3;
    else return false;
    // A sequence cut short by the end fails; for example, 0xE0 as the last byte needs two more
    // bytes that are not there.
    if (i + extra >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

// Read on every request, so a new extra CA file applies from the next request on. The other fields
// keep TlsPolicy's defaults.
TlsPolicy tlsPolicy() {
  TlsPolicy policy;
  policy.extraCaFile = extraCaFile();
  return policy;
}

// Holds the libcurl handles for the client's whole life. A failed init leaves a handle null, which
// perform reports as HttpError(0, "libcurl").
struct HttpClient::Impl {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  bool cookiesOn = false;  // the cookie store is switched on with the first request
  // libcurl writes its detailed message here. perform clears the buffer first so that a message
  // from an earlier request is not reported.
  char errorText[CURL_ERROR_SIZE] = {};
  Impl() {
    globalInit();
    easy = curl_easy_init();
    multi = curl_multi_init();
  }
  ~Impl() {
    // By now the easy handle is out of the multi handle, since perform detaches it at every exit.
    if (multi) curl_multi_cleanup(multi);
    if (easy) curl_easy_cleanup(easy);
  }

  // Runs one request to the end; the sink gets the decoded body.
  void perform(const HttpClient& client, const std::string& url, const std::string* postBody,
               const ContentDecoder::Sink& sink);
};

void HttpClient::Impl::perform(const HttpClient& client, const std::string& url, const std::string* postBody,
                               const ContentDecoder::Sink& sink) {
  if (!easy || !multi) throw HttpError(0, "libcurl");
  const HttpClientOptions& o = client.options_;
  // Lives on this stack frame, and the callbacks get its address, so each call sets the options
  // that point to it again.
  Transfer t;
  t.sink = sink;

  // The easy handle is reused so that its cookies and open connections carry over. It is not reset
  // between requests (curl_easy_reset loses the cookie-file list set before it, which the
  // installed libcurl then leaks): every option that may differ is set again below.
  errorText[0] = 0;
  SList headers;
  headers.add("Accept: " + std::string(kAcceptHeader));
  headers.add("Accept-Encoding: " + std::string(kAcceptEncodingHeader));
  // An empty Expect header keeps libcurl from sending "Expect: 100-continue" with a POST and then
  // waiting for the interim answer.
  headers.add("Expect:");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // What came over https never goes on over plain http.
  const bool httpsRedirectsOnly = o.httpsRedirectsOnly || startsWithI(url, "https://");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, httpsRedirectsOnly ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
  // libcurl copies string options, so the temporary string may end with this statement.
  curl_easy_setopt(easy, CURLOPT_USERAGENT, std::string(kUserAgent).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);  // decoded here, as it arrives
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  if (o.keepCookies && !cookiesOn) {
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // the in-memory cookie store, once
    cookiesOn = true;
  }
  // Zero leaves libcurl's own connect limit in place.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   o.timeouts.connect.count() > 0 ? static_cast<long>(o.timeouts.connect.count()) : 0L);
  const TlsPolicy tls = tlsPolicy();
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, tls.verifyPeer ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, tls.verifyHost ? 2L : 0L);
  // A minimumTlsMinor of 3 or more demands TLS 1.3; anything lower accepts TLS 1.2 and newer.
  curl_easy_setopt(easy, CURLOPT_SSLVERSION, tls.minimumTlsMinor >= 3 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2);
  if (!tls.extraCaFile.empty()) {
    // onSslContext reads this path during the handshake.
    t.extraCaFile = tls.extraCaFile;
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &t);
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);  // the store is built afresh with them
  }
  std::string proxyAddress;
  // A proxy with an empty host counts as none.
  if (client.proxy_ && !client.proxy_->host.empty()) {
    proxyAddress = "http://" + client.proxy_->host + ":" + std::to_string(client.proxy_->port);
    curl_easy_setopt(easy, CURLOPT_PROXY, proxyAddress.c_str());
    const bool user = !client.proxy_->username.empty();
    // Null clears a user or password left on the reused handle by an earlier request.
    curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, user ? client.proxy_->username.c_str() : nullptr);
    curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, user ? client.proxy_->password.c_str() : nullptr);
  } else {
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // no proxy, also not one from the environment
    curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, nullptr);
    curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, nullptr);
  }
  if (postBody) {
    // The size is set first, so COPYPOSTFIELDS copies exactly that many bytes and the encoded body
    // need not outlive this call.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
  } else {
    // Switches the reused handle back to GET after an earlier POST.
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  curl_multi_add_handle(multi, easy);
  // Removes the easy handle from the multi handle at every exit, including the read-timeout throw,
  // so the next perform can add it again.
  struct Detach {
    CURLM* m;
    CURL* e;
    ~Detach() { curl_multi_remove_handle(m, e); }
  } detach{multi, easy};

  const auto readLimit = o.timeouts.read;
  bool connected = false;
  CURLcode result = CURLE_OK;
  for (;;) {
    int running = 0;
    curl_multi_perform(multi, &running);
    // running drops to 0 once the transfer has ended, whether it succeeded or not.
    if (running == 0) break;
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    // Window events are handled here, between polls; host_ may be null.
    if (client.host_) client.host_->processEvents();
    if (readLimit.count() > 0) {
      const auto now = Clock::now();
      if (!connected) {
        curl_off_t pretransfer = 0;
        // This time becomes non-zero once the connection and TLS setup are done. Silence is then
        // measured from at least that moment, so connect time never counts against the read limit.
        curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        if (pretransfer > 0) {
          connected = true;
          if (t.lastActivity < now) t.lastActivity = now;
        }
      } else if (now - t.lastActivity > readLimit) {
        throw HttpError(0, strf(Str::NetReadTimeout, static_cast<long long>(readLimit.count())));
      }
    }
  }
  int queued = 0;
  // Takes this handle's result from libcurl's completion messages.
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;

  // A stored callback error comes first, because libcurl itself reports only an aborted write.
  if (t.failure) std::rethrow_exception(t.failure);
  if (!t.trustFailure.empty()) throw HttpError(0, t.trustFailure);
  if (result == CURLE_UNSUPPORTED_PROTOCOL && httpsRedirectsOnly) {
    // Refused on a redirect: name where it would have gone.
    const char* next = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &next);
    // An effective URL equal to the request URL means the start itself was refused, and that case
    // falls through to the general message.
    if (next && url != next) throw HttpError(0, strf(Str::NetRedirectRefused, std::string(next)));
  }
  if (result != CURLE_OK) {
    // The detailed text in errorText is preferred over libcurl's generic text for the code.
    throw HttpError(0, errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result)));
  }
  // onBody discarded the error page, so only the status line is reported.
  if (t.status >= 400) throw HttpError(t.status, t.statusLine);
  // Passes on what the decoder still holds. A response without body bytes has no decoder and
  // nothing to flush.
  if (t.decoder) t.decoder->finish(sink);
}

HttpClient::HttpClient(HttpClientOptions options, Host* host)
    : options_(std::move(options)), host_(host), impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

std::string HttpClient::get(const std::string& url) {
  std::string body;
  impl_->perform(*this, url, nullptr, [&](std::string_view piece) { body.append(piece); });
  return body;
}

std::string HttpClient::postForm(const std::string& url, const FormFields& fields) {
  const std::string encoded = formEncode(fields);
  std::string body;
  impl_->perform(*this, url, &encoded, [&](std::string_view piece) { body.append(piece); });
  return body;
}

void HttpClient::getFile(const std::string& url, const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".~tmp";
  const auto writeError = [&] { return HttpError(0, strf(Str::NetFileWriteError, target.string())); };
  try {
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out) throw writeError();
      impl_->perform(*this, url, nullptr, [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        // Thrown inside onBody, stored there and rethrown by perform, which aborts the download.
        if (!out) throw writeError();
      });
      out.flush();
      if (!out) throw writeError();
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) throw writeError();
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    throw;
  }
}

// Letters, digits and - _ . ~ stay as they are, a space becomes +, and every other byte becomes %
// followed by two upper-case hex digits. For example, {{"q", "a b&c"}, {"n", ""}} gives
// "q=a+b%26c&n=". No fields give an empty string.
std::string formEncode(const FormFields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto encode = [](std::string_view s, std::string& out) {
    for (char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
          c == '.' || c == '~') {
        out += ch;
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += '&';
    encode(fields[i].first, out);
    out += '=';
    encode(fields[i].second, out);
  }
  return out;
}

std::string decodeUtf8Body(std::string body) {
  // One invalid sequence anywhere sends the whole body to the Windows-1251 conversion, so a mostly
  // UTF-8 page with one stray byte is converted entirely.
  if (validUtf8(body)) return body;
  return cp1251ToUtf8(body);
}

}  // namespace tombaro::net
