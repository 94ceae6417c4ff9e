#pragma once
// The informer of a found update ("Найдена новая версия программы"): the current and the new
// version and the description of what is new, all read-only; "Установить" accepts, cancel
// declines.

#include <QDialog>

#include "shell/update/self_update.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tombaro::ui {

class UpdateInformer : public QDialog {
  Q_OBJECT
 public:
  explicit UpdateInformer(const UpdateOffer& offer, QWidget* parent = nullptr);

  QLineEdit* currentVersion() const { return current_; }
  QLineEdit* newVersion() const { return new_; }
  QPlainTextEdit* description() const { return description_; }
  QPushButton* installButton() const { return install_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QLineEdit* current_ = nullptr;
  QLineEdit* new_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QPushButton* install_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the offer; true when the user chose "Установить".
bool askToInstall(const UpdateOffer& offer, QWidget* parent);

}  // namespace tombaro::ui
