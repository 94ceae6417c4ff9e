#pragma once
// "Удаление по условию" (TFormStakeFilter): a comparison and a hit count 0..6; the choice leaves
// the dialog as one 16-bit value, low byte the comparison, high byte the hit count.

#include <QDialog>
#include <cstdint>
#include <optional>

class QComboBox;
class QSpinBox;

namespace tombaro::ui {

class StakeFilterDialog : public QDialog {
  Q_OBJECT
 public:
  explicit StakeFilterDialog(QWidget* parent = nullptr);

  std::uint16_t value() const;

  QComboBox* comparisonBox() const { return comparison_; }
  QSpinBox* hitsBox() const { return hits_; }

 private:
  QComboBox* comparison_ = nullptr;
  QSpinBox* hits_ = nullptr;
};

// Runs the dialog; the packed condition on OK, nullopt on Cancel.
std::optional<std::uint16_t> runStakeFilterDialog(QWidget* parent);

}  // namespace tombaro::ui
