#include "filters/filter_help_dialog.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "stats/favourites_editor.h"
#include "stats/stat_list.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

FilterHelpDialog::FilterHelpDialog(const TStatList& registry, std::size_t entry, Host& host, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFormFilterHelp");
  setWindowTitle(qs(str(Str::FilterHelpCaption)));
  setFont(QApplication::font("QMenu"));
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("wbHelp");
  browser_->setOpenLinks(false);
  layout->addWidget(browser_);

  const MethodHelp help = methodHelp(registry, entry);
  const QString title = qs(registry.displayTitle(entry, true)).toHtmlEscaped();
  if (help.link.empty()) {
    browser_->setHtml("<h3>" + title + "</h3><p>" + qs(help.description).toHtmlEscaped() + "</p>");
  } else {
    // The compiled help pages are opened by the desktop's help viewer; the page names the link.
    const QString link = qs(help.link).toHtmlEscaped();
    browser_->setHtml("<h3>" + title + "</h3><p>" +
                      qs(strf(Str::FilterHelpLink, "<a href=\"help\">" + ss(link) + "</a>")) + "</p>");
    const std::string helpFile = registry.helpFile.string();
    connect(browser_, &QTextBrowser::anchorClicked, this, [&host, helpFile](const QUrl&) { host.openDocument(helpFile); });
  }

  layout->addWidget(closeButton(this));
}

}  // namespace tombaro::ui
