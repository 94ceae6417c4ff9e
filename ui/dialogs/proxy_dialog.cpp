/*
 * Edits proxy settings given as form values: three mode radio buttons plus server, port, user and
 * password fields. The fields are enabled or disabled through net::proxyBoxesEnabled at
 * construction, when a radio button is clicked, and each time the dialog is shown. runProxyDialog
 * turns the proxy's current settings into form values and runs the dialog modally. On OK it passes
 * the values read back from the controls to net::proxyFormAccept.
 */
#include "dialogs/proxy_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/strings.h"
#include "model/settings.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

ProxyDialog::ProxyDialog(const net::ProxyFormValues& values, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormProxy");
  setWindowTitle(qs(str(Str::NetProxyCaption)));
  auto* layout = new QVBoxLayout(this);

  none_ = new QRadioButton(qs(str(Str::NetProxyNone)), this);
  none_->setObjectName("rbProxyNone");
  automatic_ = new QRadioButton(qs(str(Str::NetProxyAuto)), this);
  automatic_->setObjectName("rbProxyAuto");
  manual_ = new QRadioButton(qs(str(Str::NetProxyManual)), this);
  manual_->setObjectName("rbProxyManual");
  layout->addWidget(none_);
  layout->addWidget(automatic_);
  layout->addWidget(manual_);

  auto* form = new QFormLayout;
  server_ = new QLineEdit(qs(values.server), this);
  server_->setObjectName("edProxyServer");
  server_->setToolTip(qs(str(Str::NetProxyServerHint)));
  port_ = new QSpinBox(this);
  port_->setObjectName("edProxyPort");
  // setValue clamps a stored port outside kProxyPortMin..kProxyPortMax into that range.
  port_->setRange(net::kProxyPortMin, net::kProxyPortMax);
  port_->setValue(values.port);
  user_ = new QLineEdit(qs(values.username), this);
  user_->setObjectName("edProxyUser");
  user_->setToolTip(qs(str(Str::NetProxyUserHint)));
  password_ = new QLineEdit(qs(values.password), this);
  password_->setObjectName("edProxyPassword");
  password_->setToolTip(qs(str(Str::NetProxyPasswordHint)));
  // The echo mode only hides the text on screen; values() still returns the password as typed.
  password_->setEchoMode(QLineEdit::Password);
  form->addRow(qs(str(Str::NetProxyServerLabel)), server_);
  form->addRow(qs(str(Str::NetProxyPortLabel)), port_);
  form->addRow(qs(str(Str::NetProxyUserLabel)), user_);
  form->addRow(qs(str(Str::NetProxyPasswordLabel)), password_);
  layout->addLayout(form);

  layout->addWidget(okCancelButtons(this));

  // Any mode other than automatic or manual checks None.
  switch (values.mode) {
    case net::kProxyAutomatic: automatic_->setChecked(true); break;
    case net::kProxyManual: manual_->setChecked(true); break;
    default: none_->setChecked(true); break;
  }
  // clicked is emitted by user clicks but not by setChecked, so the checks set above need the
  // explicit updateBoxes call that follows.
  for (QRadioButton* b : {none_, automatic_, manual_}) connect(b, &QRadioButton::clicked, this, [this] { updateBoxes(); });
  updateBoxes();
}

net::ProxyFormValues ProxyDialog::values() const {
  net::ProxyFormValues v;
  // Manual is tested before automatic, and None is taken when neither is checked.
  v.mode = manual_->isChecked() ? net::kProxyManual : automatic_->isChecked() ? net::kProxyAutomatic : net::kProxyNone;
  v.server = ss(server_->text());
  v.port = port_->value();
  v.username = ss(user_->text());
  v.password = ss(password_->text());
  return v;
}

// Re-applies the enabled state each time the dialog is shown.
void ProxyDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  updateBoxes();
}

void ProxyDialog::updateBoxes() {
  // values() is built in full here only to read the mode from the radio buttons.
  const bool enabled = net::proxyBoxesEnabled(values().mode);
  for (QWidget* w : std::initializer_list<QWidget*>{server_, port_, user_, password_}) w->setEnabled(enabled);
}

bool runProxyDialog(QWidget* parent, Host& host, net::DownloadProxy& proxy, const AnalysisSettings& settings) {
  ProxyDialog dialog(net::proxyFormOpen(proxy.settings()), parent);
  // Cancel or closing the dialog leaves the proxy and the settings untouched and returns false.
  if (dialog.exec() != QDialog::Accepted) return false;
  net::proxyFormAccept(host, proxy, settings, dialog.values());
  return true;
}

}  // namespace tombaro::ui
