/*
 * Builds the dialog that edits the shredding formulas and reads them back, and runs it as the
 * EditShredding command. The constructor lays out one grid row per formula, with a label, a
 * formula line and a digit count, and keeps the line and spin box pointers in `formulas_` and
 * `digits_`. `values()` reads those same controls back in the same order. `runShreddingDialog`
 * fills the dialog from the registry and passes the result to the form's accept step only when OK
 * was pressed.
 */
#include "dialogs/shredding_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/strings.h"
#include "qt_host.h"
#include "shell/shredding_form.h"
#include "stats/stat_list.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

namespace {
// One label per formula row, indexed like `formulas_` and `digits_`; the array's size is
// `kShreddingFormulas`, so the three entries must match it.
constexpr Str kFormulaLabels[kShreddingFormulas] = {Str::ShreddingFormula1, Str::ShreddingFormula2,
                                                    Str::ShreddingFormula3};
}

ShreddingDialog::ShreddingDialog(const TShreddingData& values, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormShredding");
  setWindowTitle(qs(str(Str::ShreddingCaption)));
  auto* layout = new QVBoxLayout(this);

  auto* grid = new QGridLayout;
  // Row k of the grid holds formula k: the label in column 0, the text in column 1 and the digit
  // count in column 2.
  for (int k = 0; k < kShreddingFormulas; ++k) {
    auto* formula = new QLineEdit(qs(values.formulas[k]), this);
    formula->setObjectName(QString("edFormula%1").arg(k + 1));
    formula->setToolTip(qs(str(Str::ShreddingFormulaHint)));
    formula->setMinimumWidth(320);
    auto* digits = new QSpinBox(this);
    digits->setObjectName(QString("edDigits%1").arg(k + 1));
    // A stored digit count outside `kShreddingDigitsMin..kShreddingDigitsMax` is clamped by the
    // spin box when it is set below.
    digits->setRange(kShreddingDigitsMin, kShreddingDigitsMax);
    digits->setValue(values.digits[k]);
    digits->setToolTip(qs(str(Str::ShreddingDigitsHint)));
    auto* label = new QLabel(qs(str(kFormulaLabels[k])), this);
    // The buddy lets the label's mnemonic move the focus to its formula line.
    label->setBuddy(formula);
    grid->addWidget(label, k, 0);
    grid->addWidget(formula, k, 1);
    grid->addWidget(digits, k, 2);
    formulas_[k] = formula;
    digits_[k] = digits;
  }
  // Only the formula column stretches, so a wider dialog widens the formulas and not the labels or
  // the spin boxes.
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  // CRLF line ends in the text are turned into single newlines before the label shows it.
  auto* info = new QLabel(qs(str(Str::ShreddingInfo)).replace("\r\n", "\n"), this);
  info->setObjectName("lblInfo");
  layout->addWidget(info);

  layout->addWidget(okCancelButtons(this));
}

TShreddingData ShreddingDialog::values() const {
  TShreddingData v;
  for (int k = 0; k < kShreddingFormulas; ++k) {
    v.formulas[k] = ss(formulas_[k]->text());
    v.digits[k] = digits_[k]->value();
  }
  return v;
}

bool runShreddingDialog(QWidget* parent, Host& host, TStatList& registry, const DataPaths& paths,
                        bool prefetchsEnabled) {
  // The dialog is filled from `shreddingFormOpen(registry)`; nothing reaches the registry unless
  // OK is pressed.
  ShreddingDialog dialog(shreddingFormOpen(registry), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  shreddingFormAccept(host, registry, paths, dialog.values(), prefetchsEnabled);
  return true;
}

}  // namespace tombaro::ui
