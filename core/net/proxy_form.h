#pragma once
// What the proxy dialog ("Параметры proxy-сервера") shows and what its OK button does. The Qt
// dialog only moves these values in and out of its controls.

#include <string>

#include "net/download_proxy.h"

namespace tombaro {
class Host;
class AnalysisSettings;
}

namespace tombaro::net {

struct ProxyFormValues {
  int mode = kProxyNone;  // the selected radio button: 0 none, 1 automatic, 2 manual
  std::string server;
  int port = 80;          // the spin box, 1..65535
  std::string username;
  std::string password;
};

inline constexpr int kProxyPortMin = 1;
inline constexpr int kProxyPortMax = 65535;

// The dialog opens with the current mode (an unknown stored mode shows as "no proxy") and values.
ProxyFormValues proxyFormOpen(const ProxySettings& current);
// The four boxes can be edited only while the manual button is selected.
inline bool proxyBoxesEnabled(int mode) { return mode == kProxyManual; }
// The settings OK makes of the dialog's values: manual keeps the boxes, no proxy keeps them
// stored, automatic clears server, port, user and password.
ProxySettings proxyFormResult(const ProxyFormValues& values);
// OK: the proxy takes the new settings and they are written to the settings file, with the
// message "Сохранение файла конфигурации..." and an error box when writing fails.
void proxyFormAccept(Host& host, DownloadProxy& proxy, const AnalysisSettings& file,
                       const ProxyFormValues& values);

}  // namespace tombaro::net
