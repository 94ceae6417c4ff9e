#pragma once
// The proxy of the draw download: the stored settings with their three modes, the list of proxies
// found by the automatic search, and the attempt counter the user sees. The main window owns one;
// only the draw download goes through it.

#include <string>
#include <vector>

#include "model/settings.h"
#include "net/http_client.h"
#include "net/requests.h"

namespace tombaro {
class Host;
}

namespace tombaro::net {

enum ProxyMode : int { kProxyNone = 0, kProxyAutomatic = 1, kProxyManual = 2 };

// Where the automatic search gets its list.
struct ProxySearchSetup {
  std::string listUrl;  // the public proxy-list page; empty: the search says it is not set
  HttpTimeouts timeouts = kDirectTimeouts;
};

class DownloadProxy {
 public:
  DownloadProxy() = default;
  explicit DownloadProxy(ProxySettings settings) : settings_(std::move(settings)) {}

  const ProxySettings& settings() const { return settings_; }
  // New settings (from the dialog): not yet in the settings file.
  void setSettings(const ProxySettings& settings);
  // The mode requests use: any stored value other than 1 and 2 means no proxy.
  int effectiveMode() const;
  // True when the settings file holds the current values.
  bool saved() const { return saved_; }
  void markSaved() { saved_ = true; }
  const std::vector<std::string>& found() const { return found_; }
  int attempt() const { return attempt_; }

  // A draw download starts: the attempt counter goes back to 1.
  void startDownload() { attempt_ = 1; }
  // A request failed.
  void countFailure() { ++attempt_; }
  // A draw download ended: the found list is discarded.
  void endDownload() { found_.clear(); }

  // Gives the client its proxy before a request and shows the wait window text. In automatic mode
  // without a server the automatic choice runs first (showing its own error box when it fails);
  // false then means that no proxy could be chosen and the request must not be sent.
  bool apply(const std::string& url, HttpClient& client, Host& host, const ProxySearchSetup& search);
  // After a failed request in automatic mode: drops the proxy in use and tells whether another
  // found proxy remains. Always false in the other modes.
  bool next();
  // Writes the settings when they changed since they were last written. Silent: a failed write
  // is tried again the next time.
  void saveIfChanged(const AnalysisSettings& file);

  // "Загрузка архива тиражей..." with the attempt and the proxy when one is in use.
  std::string waitText() const;

 private:
  bool chooseAutomatically(const std::string& url, Host& host, const ProxySearchSetup& search);
  bool searchProxies(const std::string& url, Host& host, const ProxySearchSetup& search);

  ProxySettings settings_;
  bool saved_ = true;
  std::vector<std::string> found_;
  int attempt_ = 1;
};

}  // namespace tombaro::net
