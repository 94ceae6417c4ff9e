/*
 * Builds the first-run dialog. It shows a help text with a button that opens the manual, buttons
 * for the vendor's pages, a "do not show again" check and a Close button. The caller reads
 * dontShowAgain() after the dialog closes.
 */
#include "dialogs/first_run_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "shell/app_controller.h"

namespace tombaro::ui {

FirstRunDialog::FirstRunDialog(AppController& controller, std::function<void()> openManual, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFormFirstRun");
  setWindowTitle(qs(str(Str::FirstRunCaption)));
  auto* layout = new QVBoxLayout(this);

  auto* helpText = new QLabel(qs(str(Str::FirstRunHelpText)), this);
  helpText->setWordWrap(true);
  layout->addWidget(helpText);
  auto* help = new QPushButton(qs(str(Str::FirstRunOpenHelp)), this);
  help->setObjectName("btnHelp");
  // Disabled when the controller reports an empty manual folder. openManual is moved into the
  // connection, which then owns the callable.
  help->setEnabled(!controller.manualFolder().empty());
  connect(help, &QPushButton::clicked, this, std::move(openManual));
  layout->addWidget(help);

  auto* linksText = new QLabel(qs(str(Str::FirstRunLinksText)), this);
  linksText->setWordWrap(true);
  layout->addWidget(linksText);
  const std::pair<Str, VendorPage> links[] = {
      {Str::FirstRunAuthText, VendorPage::AuthorArticles}, {Str::FirstRunBlog, VendorPage::Blog},
      {Str::FirstRunYT, VendorPage::VideoBlog},            {Str::FirstRunVK, VendorPage::VKontakte},
      {Str::FirstRunOK, VendorPage::Odnoklassniki},        {Str::FirstRunTG, VendorPage::Telegram},
  };
  for (const auto& [caption, page] : links) {
    // The address is fetched once and captured by value; an empty address gives a disabled button.
    // The controller is captured by reference and must outlive the dialog.
    const std::string address = controller.vendorPage(page);
    auto* button = new QPushButton(qs(str(caption)), this);
    button->setEnabled(!address.empty());
    button->setToolTip(qs(address));
    connect(button, &QPushButton::clicked, this, [&controller, address] { controller.openAddress(address); });
    layout->addWidget(button);
  }

  auto* bottom = new QHBoxLayout;
  dontShow_ = new QCheckBox(qs(str(Str::FirstRunDontShow)), this);
  dontShow_->setObjectName("cbDontShow");
  bottom->addWidget(dontShow_);
  bottom->addStretch(1);
  auto* close = new QPushButton(qs(str(Str::ButtonClose)), this);
  close->setObjectName("btnClose");
  close->setDefault(true);
  // Close accepts the dialog. dontShowAgain() reads the check box as it is, however the dialog was
  // closed.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  bottom->addWidget(close);
  layout->addLayout(bottom);
}

bool FirstRunDialog::dontShowAgain() const { return dontShow_->isChecked(); }

}  // namespace tombaro::ui
