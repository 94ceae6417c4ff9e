/*
 * Keeps the draw download's proxy state between requests. apply gives the client its proxy before
 * each request; in automatic mode without a server it first runs the search through the proxy-list
 * pages. next drops a proxy that failed and tells whether a found one remains. saveIfChanged
 * writes the settings when saved_ shows they differ from the file, and every change to settings_
 * clears saved_. Found proxies are used from the front of found_.
 */
#include "net/download_proxy.h"

#include "base/error.h"
#include "base/host.h"
#include "base/strings.h"
#include "base/text.h"
#include "net/proxy_list.h"

namespace tombaro::net {

void DownloadProxy::setSettings(const ProxySettings& settings) {
  settings_ = settings;
  saved_ = false;
}

int DownloadProxy::effectiveMode() const {
  // Any stored mode other than automatic or manual, such as 3 or -1, counts as no proxy.
  return settings_.mode == kProxyAutomatic || settings_.mode == kProxyManual ? settings_.mode : kProxyNone;
}

std::string DownloadProxy::waitText() const {
  if (effectiveMode() != kProxyNone && !settings_.server.empty())
    return strf(Str::NetDownloadingArchiveWith, strf(Str::NetProxyAttempt, attempt_, settings_.server, settings_.port));
  return str(Str::NetDownloadingArchive);
}

bool DownloadProxy::apply(const std::string& url, HttpClient& client, Host& host, const ProxySearchSetup& search) {
  bool send = true;
  switch (effectiveMode()) {
    case kProxyAutomatic:
      // An already chosen server is reused. Only an empty one starts the automatic choice, and if
      // that choice fails no request is sent.
      if (settings_.server.empty()) send = chooseAutomatically(url, host, search);
      break;
    case kProxyManual:
      break;
    default:
      // With no proxy the client's proxy is cleared and the request is always sent.
      client.setProxy(std::nullopt);
      host.showWaitWindow(waitText());
      return true;
  }
  // Manual mode with an empty server sends the request without a proxy.
  if (send && !settings_.server.empty())
    client.setProxy(HttpProxy{settings_.server, settings_.port, settings_.username, settings_.password});
  else
    client.setProxy(std::nullopt);
  host.showWaitWindow(waitText());
  return send;
}

bool DownloadProxy::chooseAutomatically(const std::string& url, Host& host, const ProxySearchSetup& search) {
  // The search runs only when no found proxies remain, so a list found earlier is reused.
  if (found_.empty() && !searchProxies(url, host, search)) return false;
  try {
    const std::string& entry = found_.front();
    const auto colon = entry.find(':');
    const std::string portText = trim(colon == std::string::npos ? std::string() : entry.substr(colon + 1));
    const auto port = parseInt(portText);
    if (!port) throw Error(strf(Str::NetNotInteger, portText));
    settings_.server = trim(entry.substr(0, colon));
    settings_.port = *port;
    settings_.username.clear();
    settings_.password.clear();
    saved_ = false;
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::NetProxyAutoError, e.what()));
    return false;
  }
}

bool DownloadProxy::searchProxies(const std::string& url, Host& host, const ProxySearchSetup& search) {
  host.showWaitWindow(strf(Str::NetDownloadingArchiveWith, str(Str::NetProxySearching)));
  try {
    found_.clear();
    if (search.listUrl.empty()) throw Error(str(Str::NetProxyListUrlMissing));
    const ProxyListCriteria criteria = downloadProxyCriteria(url);
    HttpClient client({true, false, search.timeouts}, &host);
    // Pages are read from 1 on. Reading stops when maxEntries are gathered, or when a page holds
    // fewer than kProxyListPageRows rows, which marks the last page. Entries beyond maxEntries are
    // dropped.
    for (int page = 1;; ++page) {
      const ProxyListPage list =
          parseProxyListPage(client.get(proxyListPageUrl(search.listUrl, criteria, page)), criteria.port);
      for (const std::string& entry : list.entries)
        if (static_cast<int>(found_.size()) < criteria.maxEntries) found_.push_back(entry);
      if (static_cast<int>(found_.size()) >= criteria.maxEntries || list.rows < kProxyListPageRows) break;
    }
    if (found_.empty()) throw Error(str(Str::NetProxyNoneFound));
    return true;
  } catch (const std::exception& e) {
    // On any failure the partial list is dropped, so the next apply searches again.
    found_.clear();
    host.error(strf(Str::NetProxyListError, e.what()));
    return false;
  }
}

bool DownloadProxy::next() {
  if (effectiveMode() != kProxyAutomatic) return false;
  // The failed proxy is forgotten so that the next apply chooses from the list. With three proxies
  // found, the first and second calls return true and the third returns false.
  settings_.server.clear();
  settings_.port = 0;
  settings_.username.clear();
  settings_.password.clear();
  saved_ = false;
  if (!found_.empty()) found_.erase(found_.begin());
  return !found_.empty();
}

void DownloadProxy::saveIfChanged(const AnalysisSettings& file) {
  if (saved_) return;
  try {
    file.saveProxy(settings_);
    // saved_ is set only after a successful write, so a failed write leaves it false for the next
    // call.
    saved_ = true;
  } catch (const std::exception&) {
    // Tried again after the next request that changes nothing; the download goes on.
  }
}

}  // namespace tombaro::net
