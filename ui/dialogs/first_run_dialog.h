#pragma once
// The first-run dialog: where the help and the vendor's pages are, and "do not show again".

#include <QDialog>
#include <functional>

class QCheckBox;

namespace tombaro {
class AppController;
}

namespace tombaro::ui {

class FirstRunDialog : public QDialog {
  Q_OBJECT
 public:
  // `openManual` opens the manual's contents in the help window.
  FirstRunDialog(AppController& controller, std::function<void()> openManual, QWidget* parent = nullptr);
  bool dontShowAgain() const;

 private:
  QCheckBox* dontShow_ = nullptr;
};

}  // namespace tombaro::ui
