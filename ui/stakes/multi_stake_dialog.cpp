/*
 * Builds the multi-stake dialog from the shared stake field builders, reads the three controls
 * back into a MultiStakeForm, and guards OK with checkStakeComment. runMultiStakeDialog ties these
 * together: it seeds the dialog from multiStakeForm(draw), runs it modally and returns form() only
 * after accept has let it close.
 */
#include "stakes/multi_stake_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/strings.h"
#include "widgets/dialog_buttons.h"
#include "qt_host.h"
#include "stakes/stake_fields.h"

namespace tombaro::ui {

MultiStakeDialog::MultiStakeDialog(Host& host, const MultiStakeForm& form, QWidget* parent)
    : QDialog(parent), host_(host) {
  setObjectName("TFormMulti");
  setWindowTitle(qs(str(Str::MultiStakeFormCaption)));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  layout->addLayout(fields);

  draw_ = stakeDrawBox(this, form.draw);
  fields->addRow(qs(str(Str::StakeFormDrawLabel)), draw_);
  drawCount_ = stakeDrawCountBox(this, form.draws);
  fields->addRow(qs(str(Str::StakeFormDrawsLabel)), drawCount_);
  comment_ = stakeCommentBox(this, form.comment);
  fields->addRow(qs(str(Str::StakeFormCommentLabel)), comment_);

  layout->addWidget(okCancelButtons(this));
  // Focus starts in the comment, the only field that OK checks.
  comment_->setFocus();
}

MultiStakeForm MultiStakeDialog::form() const { return {draw_->value(), drawCount_->value(), ss(comment_->text())}; }

void MultiStakeDialog::accept() {
  // A refusal keeps the dialog open: the message goes to the host and focus returns to the
  // comment. Only an empty optional reaches QDialog::accept.
  if (const auto refusal = checkStakeComment(ss(comment_->text()))) {
    host_.error(*refusal);
    comment_->setFocus();
    return;
  }
  QDialog::accept();
}

std::optional<MultiStakeForm> runMultiStakeDialog(QWidget* parent, Host& host, std::int32_t draw) {
  MultiStakeDialog dialog(host, multiStakeForm(draw), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.form();
}

}  // namespace tombaro::ui
