#pragma once
// The number of past draws a test runs over (TFormTestCnt: "Количество тестов", 1..draws - 1,
// 10 at first); nullopt on Cancel.

#include <QDialog>
#include <optional>

class QSpinBox;

namespace tombaro::ui {

class TestCountDialog : public QDialog {
  Q_OBJECT
 public:
  TestCountDialog(int draws, QWidget* parent = nullptr);
  QSpinBox* countBox() const { return count_; }

 private:
  QSpinBox* count_ = nullptr;
};

std::optional<int> askTestCount(QWidget* parent, int draws);

}  // namespace tombaro::ui
