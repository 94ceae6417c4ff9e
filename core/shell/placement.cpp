/*
 * Converts between a stored WindowPlacement and the rectangle and state the window uses. The
 * stored form keeps right and bottom edges, a numeric show command and the screen's dots per inch.
 */
#include "shell/placement.h"

namespace tombaro {

namespace {
WindowShow showOf(int showCmd) {
  switch (showCmd) {
    case 3: return WindowShow::Maximized;
    case 2:
    case 6:
    case 7: return WindowShow::Minimized;
    // The value 1 and every unlisted value show the window normally.
    default: return WindowShow::Normal;
  }
}
}  // namespace

PlacementToApply placementToApply(const std::optional<WindowPlacement>& stored, int pixelsPerInch) {
  PlacementToApply r;
  if (!stored) return r;
  r.show = showOf(stored->showCmd);
  const int width = stored->right - stored->left;
  const int height = stored->bottom - stored->top;
  // A rectangle stored at another DPI, or with zero or negative size, is dropped. For example,
  // left 100 and right 900 give width 800 only when both values were taken at the same DPI.
  if (stored->pixelsPerInch == pixelsPerInch && width > 0 && height > 0)
    r.rect = WindowRect{stored->left, stored->top, width, height};
  return r;
}

WindowPlacement placementToStore(const WindowRect& normal, WindowShow show, int pixelsPerInch) {
  WindowPlacement p;
  // Only 3, 2 or 1 are written, and showOf reads each back as the same state.
  p.showCmd = show == WindowShow::Maximized ? 3 : show == WindowShow::Minimized ? 2 : 1;
  p.pixelsPerInch = pixelsPerInch;
  p.left = normal.left;
  p.top = normal.top;
  p.right = normal.left + normal.width;
  p.bottom = normal.top + normal.height;
  return p;
}

}  // namespace tombaro
