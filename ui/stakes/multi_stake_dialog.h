#pragma once
// "Добавление мультиставки" (TFormMulti): the draw, the number of draws and the comment of the
// stakes made for many combinations at once. OK refuses an empty comment.

#include <QDialog>
#include <optional>

#include "stakes/stake_form.h"

class QLineEdit;
class QSpinBox;

namespace tombaro {
class Host;
}

namespace tombaro::ui {

class MultiStakeDialog : public QDialog {
  Q_OBJECT
 public:
  MultiStakeDialog(Host& host, const MultiStakeForm& form, QWidget* parent = nullptr);

  // The controls as OK left them.
  MultiStakeForm form() const;

  QSpinBox* drawBox() const { return draw_; }
  QSpinBox* drawsBox() const { return drawCount_; }
  QLineEdit* commentBox() const { return comment_; }

  void accept() override;

 private:
  Host& host_;
  QSpinBox* draw_ = nullptr;
  QSpinBox* drawCount_ = nullptr;
  QLineEdit* comment_ = nullptr;
};

// Runs the dialog with the defaults for `draw`; nullopt on Cancel.
std::optional<MultiStakeForm> runMultiStakeDialog(QWidget* parent, Host& host, std::int32_t draw);

}  // namespace tombaro::ui
