#pragma once
// "Добавление ставки" (TFormStake): the draw the stake goes on, its numbers as text with their sum
// kept up to date, the comment and the number of draws. OK refuses a wrong combination (focus back
// in the numbers) and then a missing comment (focus in the comment); otherwise the record takes
// the draw, the comment and the numbers in ascending order, its other fields kept.

#include <QDialog>
#include <optional>

#include "stakes/stake_record.h"

class QLineEdit;
class QSpinBox;

namespace tombaro {
class Host;
}

namespace tombaro::ui {

class StakeDialog : public QDialog {
  Q_OBJECT
 public:
  StakeDialog(Host& host, const StakeRecord& stake, int draws, QWidget* parent = nullptr);

  // What OK wrote back.
  const StakeRecord& stake() const { return stake_; }
  int draws() const { return draws_; }

  QSpinBox* drawBox() const { return draw_; }
  QLineEdit* numbersBox() const { return numbers_; }
  QLineEdit* sumBox() const { return sum_; }
  QLineEdit* commentBox() const { return comment_; }
  QSpinBox* drawsBox() const { return drawCount_; }

  void accept() override;

 private:
  void showSum();

  Host& host_;
  StakeRecord stake_;
  int draws_ = 1;
  QSpinBox* draw_ = nullptr;
  QLineEdit* numbers_ = nullptr;
  QLineEdit* sum_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QSpinBox* drawCount_ = nullptr;
};

struct StakeDialogResult {
  StakeRecord stake;
  int draws = 1;
};
// Runs the dialog on the record with the number of draws; nullopt on Cancel.
std::optional<StakeDialogResult> runStakeDialog(QWidget* parent, Host& host, const StakeRecord& stake, int draws = 1);

}  // namespace tombaro::ui
