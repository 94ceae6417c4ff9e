#pragma once
// "Количество тестов" (TFormTestCnt): how many of the last draws a test runs over, 1..maximum,
// 10 at first. The script test asks it; the table test does too.

#include <QDialog>
#include <optional>

class QSpinBox;

namespace tombaro::ui {

class TestCountDialog : public QDialog {
  Q_OBJECT
 public:
  TestCountDialog(int maximum, QWidget* parent = nullptr);
  QSpinBox* count() const { return count_; }

 private:
  QSpinBox* count_ = nullptr;
};

// The count chosen, nullopt when cancelled (or when there is nothing to test: maximum below 1).
std::optional<int> askTestCount(int maximum, QWidget* parent);

}  // namespace tombaro::ui
