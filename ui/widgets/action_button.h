#pragma once
// Small helpers for tab controls: a push button with its own caption that runs an action and
// follows its availability, and a callback for Enter in a spin box.

#include <QAbstractSpinBox>
#include <QAction>
#include <QPushButton>
#include <functional>

namespace tombaro::ui {

// The smallest width of controls that may clip their captions in a narrow panel.
inline constexpr int kShrinkableWidth = 16;

// A button captioned `caption` (the action's own caption when empty) that triggers the action and
// is enabled exactly when the action is.
QPushButton* actionButton(QAction* action, const QString& caption = {}, QWidget* parent = nullptr);

// Calls `onEnter` when Enter is pressed in the spin box and its text is a value inside its range.
void onEnterKey(QAbstractSpinBox* spin, std::function<void()> onEnter);

}  // namespace tombaro::ui
