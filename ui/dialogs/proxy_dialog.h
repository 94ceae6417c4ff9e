#pragma once
// The proxy dialog ("Параметры proxy-сервера", action EditProxy): three modes and the manual
// proxy's server, port, user and password. What OK does is net/proxy_form.h.

#include <QDialog>

#include "net/proxy_form.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tombaro {
class Host;
class AnalysisSettings;
}

namespace tombaro::ui {

class ProxyDialog : public QDialog {
  Q_OBJECT
 public:
  ProxyDialog(const net::ProxyFormValues& values, QWidget* parent = nullptr);
  // What the controls hold now.
  net::ProxyFormValues values() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void updateBoxes();

  QRadioButton* none_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QLineEdit* server_ = nullptr;
  QSpinBox* port_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
};

// The EditProxy action: opens the dialog with the proxy's current settings; on OK the proxy takes
// the new settings and they are written to the settings file. True when OK was pressed.
bool runProxyDialog(QWidget* parent, Host& host, net::DownloadProxy& proxy, const AnalysisSettings& settings);

}  // namespace tombaro::ui
