#include "dialogs/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "qt_host.h"

namespace tombaro::ui {

void setHint(QWidget* widget, Str text) {
  widget->setToolTip(qs(str(text)));
  widget->setStatusTip(qs(str(text)));
}

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(qs(str(Str::ButtonOk)));
  buttons->button(QDialogButtonBox::Cancel)->setText(qs(str(Str::ButtonCancel)));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace tombaro::ui
