/*
 * Restores and saves a window's geometry in a layout file section through the placement helpers,
 * which key the stored placement on the screen's pixel size and take the screen's DPI. Restoring
 * either applies the stored rectangle or centres the window on its parent or on the screen, its
 * size clipped to the available area. A stored maximized state is then applied on top.
 */
#include "window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "shell/placement.h"

namespace tombaro::ui {

namespace {
const QScreen* screenOf(const QWidget* w) { return w->screen() ? w->screen() : QApplication::primaryScreen(); }

struct ScreenFacts {
  QSize size;
  int dpi = 96;
  QRect available;
};
ScreenFacts factsOf(const QWidget* w) {
  const QScreen* screen = screenOf(w);
  // Without any screen, the window's own size serves as both the screen size and the available
  // area, at 96 DPI.
  if (!screen) return {w->size(), 96, QRect(QPoint(0, 0), w->size())};
  return {screen->size(), qRound(screen->logicalDotsPerInch()), screen->availableGeometry()};
}
}  // namespace

void restoreWindowPlacement(QWidget* window, const LayoutFile& layout, std::string_view section, bool onScreen) {
  const ScreenFacts screen = factsOf(window);
  const PlacementToApply placement =
      placementToApply(layout.loadPlacement(section, screen.size.width(), screen.size.height()), screen.dpi);
  if (placement.rect) {
    window->setGeometry(placement.rect->left, placement.rect->top, placement.rect->width, placement.rect->height);
  } else {
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QRect around = onScreen || !parent ? screen.available : parent->frameGeometry();
    QRect r(QPoint(0, 0), window->size().boundedTo(screen.available.size()));
    r.moveCenter(around.center());
    window->setGeometry(r);
  }
  if (placement.show == WindowShow::Maximized) window->setWindowState(Qt::WindowMaximized);
}

void saveWindowPlacement(const QWidget* window, const LayoutFile& layout, std::string_view section) {
  const ScreenFacts screen = factsOf(window);
  // A maximized or minimized window saves its normal geometry, so a restore gets a usable normal
  // size before maximizing again.
  const QRect normal = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
  const WindowShow show = window->isMaximized() ? WindowShow::Maximized : WindowShow::Normal;
  layout.savePlacement(section,
                       placementToStore({normal.x(), normal.y(), normal.width(), normal.height()}, show, screen.dpi),
                       screen.size.width(), screen.size.height());
}

}  // namespace tombaro::ui
