/*
 * Creates the three controls the stake dialogs share. Each one is named, given its range or length
 * limit and its starting value, and parented to the given widget so that the dialog owns it.
 */
#include "stakes/stake_fields.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "dialogs/dialog_parts.h"
#include "qt_host.h"
#include "stakes/stake_form.h"

namespace tombaro::ui {

QSpinBox* stakeDrawBox(QWidget* parent, int draw) {
  auto* box = new QSpinBox(parent);
  box->setObjectName("edDraw");
  box->setRange(kStakeDrawMin, kStakeDrawMax);
  box->setValue(draw);
  setHint(box, Str::StakeFormDrawHint);
  return box;
}

QSpinBox* stakeDrawCountBox(QWidget* parent, int draws) {
  auto* box = new QSpinBox(parent);
  box->setObjectName("edDraws");
  box->setRange(1, kStakeDrawsMax);
  // The starting count is clamped to the range: 0 becomes 1, and anything above kStakeDrawsMax
  // becomes kStakeDrawsMax.
  box->setValue(std::clamp(draws, 1, kStakeDrawsMax));
  setHint(box, Str::StakeFormDrawsHint);
  return box;
}

QLineEdit* stakeCommentBox(QWidget* parent, const std::string& comment) {
  auto* box = new QLineEdit(parent);
  box->setObjectName("edComment");
  // Typing stops at kStakeFormCommentMax characters, and longer text passed in by the caller is
  // cut to that length.
  box->setMaxLength(kStakeFormCommentMax);
  // Room for a comment of usual length without scrolling.
  box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
  box->setText(qs(comment));
  return box;
}

}  // namespace tombaro::ui
