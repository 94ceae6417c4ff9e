#pragma once
// The buttons under a dialog, captioned from the string table. The box is the dialog's child; the
// caller adds it to the dialog's layout.
//
//   layout->addWidget(okCancelButtons(this));   // OK runs accept() (also an override), Cancel reject()
//   layout->addWidget(closeButton(this));       // "Закрыть" runs reject()

#include <QDialog>
#include <QDialogButtonBox>

namespace tombaro::ui {

QDialogButtonBox* okCancelButtons(QDialog* dialog);
QDialogButtonBox* closeButton(QDialog* dialog);

}  // namespace tombaro::ui
