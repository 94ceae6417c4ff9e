/*
 * Edits one stake record in a modal dialog filled from the StakeForm that stakeFormOf derives from
 * the record and the draw count. The numbers are free text, and their sum is recomputed on every
 * edit. accept validates the whole form and only then writes it into the dialog's own copy of the
 * record and draw count, which runStakeDialog returns. On Cancel nothing is written back, and
 * runStakeDialog returns nullopt.
 */
#include "stakes/stake_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "widgets/dialog_buttons.h"
#include "qt_host.h"
#include "stakes/stake_fields.h"
#include "stakes/stake_form.h"

namespace tombaro::ui {

StakeDialog::StakeDialog(Host& host, const StakeRecord& stake, int draws, QWidget* parent)
    : QDialog(parent), host_(host), stake_(stake), draws_(draws) {
  setObjectName("TFormStake");
  setWindowTitle(qs(str(Str::StakeFormCaption)));
  const StakeForm form = stakeFormOf(stake, draws);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  layout->addLayout(fields);

  draw_ = stakeDrawBox(this, form.draw);
  fields->addRow(qs(str(Str::StakeFormDrawLabel)), draw_);

  numbers_ = new QLineEdit(qs(form.numbers), this);
  numbers_->setObjectName("edNumbers");
  setHint(numbers_, Str::StakeFormNumbersHint);
  // The box is wide enough for seven two-digit numbers with their separators, plus 16 pixels of
  // margin.
  numbers_->setMinimumWidth(numbers_->fontMetrics().horizontalAdvance("49; 49; 49; 49; 49; 49; 49") + 16);
  fields->addRow(qs(str(Str::StakeFormNumbersLabel)), numbers_);

  sum_ = new QLineEdit(this);
  sum_->setObjectName("edSum");
  // The sum is only shown: it is read-only and skipped by Tab.
  sum_->setReadOnly(true);
  sum_->setFocusPolicy(Qt::NoFocus);
  fields->addRow(qs(str(Str::StakeFormSumLabel)), sum_);

  comment_ = stakeCommentBox(this, form.comment);
  fields->addRow(qs(str(Str::StakeFormCommentLabel)), comment_);

  drawCount_ = stakeDrawCountBox(this, form.draws);
  fields->addRow(qs(str(Str::StakeFormDrawsLabel)), drawCount_);

  layout->addWidget(okCancelButtons(this));
  connect(numbers_, &QLineEdit::textChanged, this, &StakeDialog::showSum);
  // The numbers box got its text before the connection was made, so this first call fills the sum
  // that textChanged did not.
  showSum();
  numbers_->setFocus();
}

void StakeDialog::showSum() { sum_->setText(QString::number(stakeNumbersSum(ss(numbers_->text())))); }

void StakeDialog::accept() {
  const StakeForm form{draw_->value(), ss(numbers_->text()), ss(comment_->text()), drawCount_->value()};
  if (const auto refusal = checkStakeForm(form)) {
    host_.error(refusal->message);
    (refusal->field == StakeFormRefusal::Field::Numbers ? numbers_ : comment_)->setFocus();
    return;
  }
  // applyStakeForm builds on the current copy, so record fields the form does not cover are
  // carried over.
  stake_ = applyStakeForm(form, stake_);
  draws_ = form.draws;
  QDialog::accept();
}

std::optional<StakeDialogResult> runStakeDialog(QWidget* parent, Host& host, const StakeRecord& stake, int draws) {
  StakeDialog dialog(host, stake, draws, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return StakeDialogResult{dialog.stake(), dialog.draws()};
}

}  // namespace tombaro::ui
