/*
 * Asks how many tests to run, within 1..maximum and starting at 10, through a spin box dialog.
 * `askTestCount` refuses a maximum below 1 before it shows anything.
 */
#include "dialogs/test_count_dialog.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "base/strings.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

TestCountDialog::TestCountDialog(int maximum, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormTestCnt");
  setWindowTitle(qs(str(Str::TestCountCaption)));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(qs(str(Str::TestCountLabel)), this);
  count_ = new QSpinBox(this);
  count_->setObjectName("edTestCnt");
  // The lower bound is always 1, even for a maximum of 0 or less.
  count_->setRange(1, std::max(1, maximum));
  // The start value is 10 capped by the range: a maximum of 4 starts at 4, and a maximum of 50
  // starts at 10.
  count_->setValue(std::min(10, std::max(1, maximum)));
  count_->setToolTip(qs(str(Str::TestCountHint)));
  label->setBuddy(count_);
  layout->addWidget(label);
  layout->addWidget(count_);
  layout->addWidget(okCancelButtons(this));
  setMinimumWidth(280);
}

std::optional<int> askTestCount(int maximum, QWidget* parent) {
  // Returns before the dialog is built, so a caller with nothing to test never sees it.
  if (maximum < 1) return std::nullopt;
  TestCountDialog dialog(maximum, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const int n = dialog.count()->value();
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}

}  // namespace tombaro::ui
