#pragma once
// The placement of a window of its own (the chart window, the repeats window) in the layout file:
// restored when it is first shown, saved when it closes, per screen size like every window of the
// program. Without a stored placement the window is centred on its parent window (on the screen
// when it has none, or when `onScreen`).

#include <string_view>

#include "base/layout_file.h"

class QWidget;

namespace tombaro::ui {

void restoreWindowPlacement(QWidget* window, const LayoutFile& layout, std::string_view section, bool onScreen = false);
void saveWindowPlacement(const QWidget* window, const LayoutFile& layout, std::string_view section);

}  // namespace tombaro::ui
