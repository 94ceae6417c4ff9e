/*
 * Shows a method's display title and help description as HTML in a text browser, with a close
 * button, using the menu font.
 */
#include "filters/filter_help_dialog.h"

#include <QApplication>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "stats/favourites_editor.h"
#include "stats/stat_list.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

FilterHelpDialog::FilterHelpDialog(const TStatList& registry, std::size_t entry, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormFilterHelp");
  setWindowTitle(qs(str(Str::FilterHelpCaption)));
  setFont(QApplication::font("QMenu"));
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("wbHelp");
  layout->addWidget(browser_);
  // Both the title and the description are HTML-escaped, so any markup characters in them show as
  // plain text.
  const QString title = qs(registry.displayTitle(entry, true)).toHtmlEscaped();
  browser_->setHtml("<h3>" + title + "</h3><p>" + qs(methodHelp(registry, entry).description).toHtmlEscaped() + "</p>");

  layout->addWidget(closeButton(this));
}

}  // namespace tombaro::ui
