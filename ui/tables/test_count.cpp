/*
 * Asks how many past draws a test should run over. The spin box allows 1..draws - 1 and starts at
 * 10, or at the maximum when that is smaller; e.g. 5 draws give 1..4 with 4 preset. askTestCount
 * refuses archives of fewer than two draws before the dialog is shown, and returns nullopt on
 * Cancel.
 */
#include "tables/test_count.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_parts.h"
#include "qt_host.h"
#include "widgets/dialog_buttons.h"

namespace tombaro::ui {

TestCountDialog::TestCountDialog(int draws, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormTestCnt");
  setWindowTitle(qs(str(Str::TablesTestCountCaption)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qs(str(Str::TablesTestCountLabel)), this));
  count_ = new QSpinBox(this);
  count_->setObjectName("edCount");
  // std::max keeps the range valid (1..1) even when draws is 1 or less.
  count_->setRange(1, std::max(1, draws - 1));
  count_->setValue(std::min(10, count_->maximum()));
  setHint(count_, Str::TablesTestCountHint);
  layout->addWidget(count_);
  layout->addWidget(okCancelButtons(this));
  count_->setFocus();
  count_->selectAll();
}

std::optional<int> askTestCount(QWidget* parent, int draws) {
  if (draws < 2) return std::nullopt;
  TestCountDialog dialog(draws, parent);
  // The value below 1 case cannot come from the spin box's range; it is refused as well.
  if (dialog.exec() != QDialog::Accepted || dialog.countBox()->value() < 1) return std::nullopt;
  return dialog.countBox()->value();
}

}  // namespace tombaro::ui
