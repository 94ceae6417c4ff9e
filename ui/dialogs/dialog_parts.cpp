/*
 * Gives a widget the same string-table text as both its tool tip and its status tip.
 */
#include "dialogs/dialog_parts.h"

#include <QWidget>

#include "qt_host.h"

namespace tombaro::ui {

void setHint(QWidget* widget, Str text) {
  widget->setToolTip(qs(str(text)));
  widget->setStatusTip(qs(str(text)));
}

}  // namespace tombaro::ui
