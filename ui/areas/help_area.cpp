#include "areas/help_area.h"

#include <QApplication>
#include <QTabWidget>

#include "base/paths.h"
#include "shell/manual_pages.h"

namespace tombaro::ui {

void HelpArea::bindCommands() {
  actions().setHandlers("GetHelp", {.enabled = [this] { return hasManual(); },
                                    .execute = [this] { showPage(currentTabPage()); }});
}

void HelpArea::showPage(const std::string& link) {
  if (!hasManual()) return;
  // Opened from a modal dialog (the favourites manager), the window belongs to that dialog, which
  // leaves it usable; otherwise to the main window. A language switch restarts the program, so the
  // manual's folder never changes under it.
  QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window();
  if (help_ && help_->parentWidget() != owner) delete help_.data();
  if (!help_) help_ = new HelpWindow(controller().manualFolder(), owner);
  help_->showPage(QString::fromStdString(link));
}

std::string HelpArea::currentTabPage() const {
  const QWidget* focus = QApplication::focusWidget();
  if (focus && window().listTabs()->isAncestorOf(focus)) {
    for (int i = 0; i < kListTabCount; ++i)
      if (window().listTabs()->currentWidget() == window().tabPage(static_cast<ListTab>(i)))
        return manualPage(static_cast<ListTab>(i));
  }
  for (int i = 0; i < kMainTabCount; ++i)
    if (window().mainTabs()->currentWidget() == window().tabPage(static_cast<MainTab>(i)))
      return manualPage(static_cast<MainTab>(i));
  return kManualIndexPage;
}

}  // namespace tombaro::ui
