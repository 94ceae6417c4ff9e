/*
 * Moves proxy settings between the stored ProxySettings and the dialog's values. proxyFormOpen
 * fills the dialog, proxyFormResult turns its values back into settings, and proxyFormAccept
 * applies them and saves them.
 */
#include "net/proxy_form.h"

#include <algorithm>

#include "base/host.h"
#include "base/strings.h"
#include "model/settings.h"

namespace tombaro::net {

ProxyFormValues proxyFormOpen(const ProxySettings& current) {
  ProxyFormValues v;
  v.mode = current.mode == kProxyAutomatic || current.mode == kProxyManual ? current.mode : kProxyNone;
  v.server = current.server;
  // A stored port outside 1..65535 moves to the nearest end, so 0 shows as 1 and 70000 as 65535.
  v.port = std::clamp(current.port, kProxyPortMin, kProxyPortMax);
  v.username = current.username;
  v.password = current.password;
  return v;
}

ProxySettings proxyFormResult(const ProxyFormValues& values) {
  ProxySettings s;
  s.server = values.server;
  s.port = values.port;
  s.username = values.username;
  s.password = values.password;
  if (values.mode == kProxyManual) {
    s.mode = kProxyManual;
  } else if (values.mode == kProxyNone) {
    s.mode = kProxyNone;
  } else {
    // Any mode other than manual or none ends up here as automatic.
    s.mode = kProxyAutomatic;
    s.server.clear();
    s.port = 0;
    s.username.clear();
    s.password.clear();
  }
  return s;
}

void proxyFormAccept(Host& host, DownloadProxy& proxy, const AnalysisSettings& file,
                       const ProxyFormValues& values) {
  // The proxy takes the new settings before the save, so they apply even when writing fails. Only
  // a successful save marks them saved.
  proxy.setSettings(proxyFormResult(values));
  BusyScope busy(host, str(Str::MsgSavingConfig));
  try {
    file.saveProxy(proxy.settings());
    proxy.markSaved();
  } catch (const std::exception& e) {
    host.error(strf(Str::ConfigWriteError, e.what()));
  }
}

}  // namespace tombaro::net
