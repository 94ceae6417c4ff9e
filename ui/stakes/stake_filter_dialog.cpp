/*
 * Lets the user pick a comparison and a hit count and hands both out as one value from
 * packStakeCondition. The combo box is filled in StakeComparison order, so its current index is
 * the enum value that value() casts back. runStakeFilterDialog returns the packed value only when
 * the dialog is accepted.
 */
#include "stakes/stake_filter_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/strings.h"
#include "widgets/dialog_buttons.h"
#include "qt_host.h"
#include "stakes/stake_form.h"

namespace tombaro::ui {

StakeFilterDialog::StakeFilterDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormStakeFilter");
  setWindowTitle(qs(str(Str::StakeFilterCaption)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qs(str(Str::StakeFilterLabel)), this));

  auto* row = new QHBoxLayout;
  comparison_ = new QComboBox(this);
  comparison_->setObjectName("cbCondition");
  // Item i is comparison i, and value() depends on this order matching the enum.
  for (int i = 0; i < kStakeComparisonCount; ++i)
    comparison_->addItem(qs(stakeComparisonItem(static_cast<StakeComparison>(i))));
  row->addWidget(comparison_, 1);
  row->addWidget(new QLabel(qs(str(Str::StakeFilterHitsLabel)), this));
  hits_ = new QSpinBox(this);
  hits_->setObjectName("edHits");
  // A hit count can run from 0 up to kNumbersPerDraw.
  hits_->setRange(0, kNumbersPerDraw);
  row->addWidget(hits_);
  layout->addLayout(row);

  layout->addWidget(okCancelButtons(this));
  comparison_->setFocus();
}

std::uint16_t StakeFilterDialog::value() const {
  // The index cast back is valid only while the box keeps exactly the items added above.
  return packStakeCondition({static_cast<StakeComparison>(comparison_->currentIndex()), hits_->value()});
}

std::optional<std::uint16_t> runStakeFilterDialog(QWidget* parent) {
  StakeFilterDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.value();
}

}  // namespace tombaro::ui
