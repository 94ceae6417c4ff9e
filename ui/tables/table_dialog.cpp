/*
 * Runs the regular-stake dialog over a TableForm and keeps the accepted form as its result.
 * current() copies form_ and overwrites only the four edited fields, so any other fields of the
 * form pass through unchanged. enableStart re-evaluates startFieldEnabled on that snapshot once at
 * construction and on each toggle of the "my combination" button. accept() validates with
 * checkTableForm against the existing records and stores the form only when no refusal comes back.
 */
#include "tables/table_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "qt_host.h"
#include "stakes/stake_fields.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

TableDialog::TableDialog(Host& host, const TableForm& form, std::span<const RegularTableRecord> existing,
                         QWidget* parent)
    : QDialog(parent), host_(host), form_(form), existing_(existing) {
  setObjectName("TFormTable");
  setWindowTitle(qs(str(Str::TableFormCaption)));
  auto* layout = new QVBoxLayout(this);

  layout->addWidget(new QLabel(qs(str(Str::TableFormNameLabel)), this));
  name_ = stakeCommentBox(this, form.name);
  name_->setMaxLength(kTableFormNameMax);
  layout->addWidget(name_);

  useMyComb_ = new QRadioButton(qs(str(Str::TableFormUseMyComb)), this);
  useMyComb_->setObjectName("rbUseMyComb");
  layout->addWidget(useMyComb_);
  start_ = new QLineEdit(qs(form.start), this);
  start_->setObjectName("edCombStart");
  setHint(start_, Str::StakeFormNumbersHint);
  // The start field is made wide enough for the selected-combinations text plus 24 pixels of
  // margin.
  start_->setMinimumWidth(start_->fontMetrics().horizontalAdvance(qs(str(Str::TableFormSelected))) + 24);
  auto* indented = new QHBoxLayout;
  indented->addSpacing(20);
  indented->addWidget(start_);
  layout->addLayout(indented);
  useLastDraw_ = new QRadioButton(qs(str(Str::TableFormUseLastDraw)), this);
  useLastDraw_->setObjectName("rbUseLastDraw");
  layout->addWidget(useLastDraw_);
  (form.useLastDraw ? useLastDraw_ : useMyComb_)->setChecked(true);

  auto* stepRow = new QFormLayout;
  step_ = new QSpinBox(this);
  step_->setObjectName("edStep");
  step_->setRange(kTableStepMin, kTableStepMax);
  step_->setValue(form.step);
  setHint(step_, Str::TableFormStepHint);
  step_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // room for "-49", not the dialog's width
  stepRow->addRow(qs(str(Str::TableFormStepLabel)), step_);
  layout->addLayout(stepRow);

  layout->addWidget(okCancelButtons(this));
  // Because the buttons are exclusive, switching to the last draw also toggles useMyComb_, so this
  // one connection covers both buttons.
  connect(useMyComb_, &QRadioButton::toggled, this, &TableDialog::enableStart);
  // Called by hand because the initial setChecked happened before the connection existed.
  enableStart();
  name_->setFocus();
  name_->selectAll();
}

TableForm TableDialog::current() const {
  TableForm f = form_;
  f.name = ss(name_->text());
  f.useLastDraw = useLastDraw_->isChecked();
  f.start = ss(start_->text());
  f.step = step_->value();
  return f;
}

void TableDialog::enableStart() { start_->setEnabled(startFieldEnabled(current())); }

void TableDialog::accept() {
  const TableForm f = current();
  // On refusal the message is shown, and focus goes to the start field for start refusals and to
  // the name otherwise; the dialog stays open and form_ is untouched.
  if (const auto refusal = checkTableForm(f, existing_)) {
    host_.error(refusal->message);
    (refusal->field == TableFormRefusal::Field::Start ? start_ : name_)->setFocus();
    return;
  }
  form_ = f;
  QDialog::accept();
}

}  // namespace tombaro::ui
