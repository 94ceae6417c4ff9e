/*
 * Two helpers tie controls to behaviour. actionButton mirrors a QAction as a push button that
 * follows the action's enabled state and status tip. onEnterKey installs an event filter, parented
 * to the spin box, that runs a callback on Return or Enter.
 */
#include "widgets/action_button.h"

#include <QEvent>
#include <QKeyEvent>

namespace tombaro::ui {

namespace {
class EnterFilter : public QObject {
 public:
  EnterFilter(QAbstractSpinBox* spin, std::function<void()> onEnter)
      : QObject(spin), spin_(spin), onEnter_(std::move(onEnter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses on its own spin box are looked at.
    if (watched == spin_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Text that is out of range or incomplete fails hasAcceptableInput. interpretText commits
      // the typed text to the value before the callback reads it.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && spin_->hasAcceptableInput()) {
        spin_->interpretText();
        onEnter_();
      }
    }
    // Returning false lets the spin box handle the key as usual.
    return false;
  }

 private:
  QAbstractSpinBox* spin_;
  std::function<void()> onEnter_;
};
}  // namespace

QPushButton* actionButton(QAction* action, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption.isEmpty() ? action->text() : caption, parent);
  // For example, action "WeekStatCalc" gives the button name "btnWeekStatCalc".
  button->setObjectName(QStringLiteral("btn") + action->objectName());
  button->setStatusTip(action->statusTip());
  button->setToolTip(action->toolTip());
  button->setEnabled(action->isEnabled());
  // A narrow panel clips the caption rather than widening the window's right-hand side.
  button->setMinimumWidth(kShrinkableWidth);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  // The tooltip and caption are copied only once; later changes to the action update only the
  // enabled state and the status tip. With the button as context, the connection ends when the
  // button is destroyed.
  QObject::connect(action, &QAction::changed, button, [button, action] {
    button->setEnabled(action->isEnabled());
    button->setStatusTip(action->statusTip());
  });
  return button;
}

void onEnterKey(QAbstractSpinBox* spin, std::function<void()> onEnter) {
  // The filter is parented to the spin box, so it is deleted with it.
  spin->installEventFilter(new EnterFilter(spin, std::move(onEnter)));
}

}  // namespace tombaro::ui
