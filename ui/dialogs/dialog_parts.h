#pragma once
// Pieces every small dialog is built from: a hint (tool tip and status tip) from the string table,
// and the OK / Cancel buttons wired to accept() and reject().

#include <QDialogButtonBox>

#include "base/strings.h"

class QDialog;
class QWidget;

namespace tombaro::ui {

void setHint(QWidget* widget, Str text);
QDialogButtonBox* okCancelButtons(QDialog* dialog);

}  // namespace tombaro::ui
