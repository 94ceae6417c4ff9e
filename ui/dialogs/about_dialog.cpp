/*
 * Builds the About dialog from the controller. It shows a bold title, the product and file
 * versions, the data folder in use, one flat button per vendor page and a Close button. Each link
 * button opens its address through the controller; a page with an empty address still gets a
 * button, but a disabled one.
 */
#include "dialogs/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "shell/app_controller.h"
#include "shell/version.h"

namespace tombaro::ui {

AboutDialog::AboutDialog(AppController& controller, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormAbout");
  setWindowTitle(qs(str(Str::AboutCaption)));
  auto* layout = new QVBoxLayout(this);

  auto* title = new QLabel(qs(str(Str::MainCaption)), this);
  title->setObjectName("lblTitle");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  // strf fills Str::AboutVersion with the product version first, then the file version.
  auto* version = new QLabel(qs(strf(Str::AboutVersion, productVersion(), fileVersion())), this);
  version->setObjectName("lblVersion");
  layout->addWidget(version, 0, Qt::AlignHCenter);
  // Where this copy keeps its files: the program's folder, the one --data named, or the user's
  // data folder of an installed copy.
  auto* dataFolder = new QLabel(qs(strf(Str::AboutDataFolder, controller.paths().dataFolder().string())), this);
  dataFolder->setObjectName("lblDataFolder");
  // The path can be selected and copied with the mouse but not edited.
  dataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(dataFolder, 0, Qt::AlignHCenter);

  const std::pair<Str, VendorPage> links[] = {
      {Str::ActUrlMainSite, VendorPage::MainSite}, {Str::ActUrlAuthSite, VendorPage::AuthorSite},
      {Str::ActUrlAuthText, VendorPage::AuthorArticles}, {Str::ActUrlBlog, VendorPage::Blog},
      {Str::ActUrlYT, VendorPage::VideoBlog}, {Str::ActUrlVK, VendorPage::VKontakte},
      {Str::ActUrlOK, VendorPage::Odnoklassniki}, {Str::ActUrlTG, VendorPage::Telegram},
  };
  for (const auto& [caption, page] : links) {
    // The address is fetched once and captured by value in the click handler, so the button opens
    // the same address its tool tip shows. The controller is captured by reference and must
    // outlive the dialog.
    const std::string address = controller.vendorPage(page);
    auto* button = new QPushButton(qs(str(caption)), this);
    button->setFlat(true);
    button->setEnabled(!address.empty());
    button->setToolTip(qs(address));
    connect(button, &QPushButton::clicked, this, [&controller, address] { controller.openAddress(address); });
    layout->addWidget(button);
  }

  auto* close = new QPushButton(qs(str(Str::ButtonClose)), this);
  // As the default button, Close answers Enter; it closes the dialog through accept.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignHCenter);
}

}  // namespace tombaro::ui
