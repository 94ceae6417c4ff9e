#pragma once
// How a stored window placement is put back on the screen.

#include <optional>

#include "base/layout_file.h"

namespace tombaro {

enum class WindowShow { Normal, Maximized, Minimized };

struct WindowRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct PlacementToApply {
  std::optional<WindowRect> rect;  // none: the window keeps its designed size, centred
  WindowShow show = WindowShow::Normal;
};

// The stored rectangle counts only when it was stored at the same screen resolution in dots per
// inch; ShowCmd 3 maximises, 2, 6 and 7 minimise, anything else shows the window normally.
PlacementToApply placementToApply(const std::optional<WindowPlacement>& stored, int pixelsPerInch);

// The placement to store for a window's normal rectangle and state.
WindowPlacement placementToStore(const WindowRect& normal, WindowShow show, int pixelsPerInch);

}  // namespace tombaro
