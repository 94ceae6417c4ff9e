/*
 * Makes dialog button boxes with captions from the string table and wires them to the dialog's
 * accept or reject slot. Each box is parented to the dialog, and the caller places it in a layout.
 */
#include "widgets/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(qs(str(Str::ButtonOk)));
  buttons->button(QDialogButtonBox::Cancel)->setText(qs(str(Str::ButtonCancel)));
  // accept() is virtual: a dialog that checks its fields first gets its own accept().
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QDialogButtonBox* closeButton(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  buttons->button(QDialogButtonBox::Close)->setText(qs(str(Str::ButtonClose)));
  // Close has the reject role, so it emits rejected and the dialog ends as cancelled.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace tombaro::ui
