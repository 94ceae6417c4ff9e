#pragma once
// A field's hint (tool tip and status tip) from the string table; the OK / Cancel buttons are in
// widgets/dialog_buttons.h.

#include "base/strings.h"

class QWidget;

namespace tombaro::ui {

void setHint(QWidget* widget, Str text);

}  // namespace tombaro::ui
