#pragma once
// The draw dialog ("Данные тиража", TFormDraw): number, the six numbers and the extra number as
// text, date and time. OK checks the input first (draw_form.h); a wrong combination keeps the
// dialog open with the focus back in the numbers box.

#include <QDialog>
#include <optional>
#include <string>

#include "model/records.h"

class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace tombaro {
class Host;
}

namespace tombaro::ui {

class DrawDialog : public QDialog {
  Q_OBJECT
 public:
  DrawDialog(Host& host, const std::string& title, const TDrawData& draw, QWidget* parent = nullptr);

  // The draw made from the fields when OK was accepted.
  const TDrawData& draw() const { return draw_; }

  QSpinBox* numberBox() const { return number_; }
  QLineEdit* numbersBox() const { return numbers_; }
  QDateEdit* dateBox() const { return date_; }
  QTimeEdit* timeBox() const { return time_; }

  void accept() override;

 private:
  Host& host_;
  TDrawData draw_;
  QSpinBox* number_ = nullptr;
  QLineEdit* numbers_ = nullptr;
  QDateEdit* date_ = nullptr;
  QTimeEdit* time_ = nullptr;
};

// Opens the dialog on a copy of `draw` with the title "Введите данные следующего тиража"; the new
// record on OK, nullopt on Cancel.
std::optional<TDrawData> runDrawDialog(QWidget* parent, Host& host, const TDrawData& draw);

}  // namespace tombaro::ui
