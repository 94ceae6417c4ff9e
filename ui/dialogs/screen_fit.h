#pragma once
// Dialogs that fit the screen: a content area that scrolls when the screen is lower than the
// dialog would like to be, and a first size that never reaches past the screen's free area, so
// that the buttons under the content stay on the screen (a 1366 x 768 screen included).
//
//   auto* layout = new QVBoxLayout(this);
//   layout->addWidget(scrollingContent(form), 1);
//   layout->addWidget(buttons);
//   fitToScreen(this);

class QLayout;
class QSize;
class QWidget;

namespace tombaro::ui {

// A scroll area holding the layout; it asks for the whole size of its content and shrinks down
// to a few lines when it must, with a scroll bar then.
QWidget* scrollingContent(QLayout* content);

// The size a window's inside may have on a free area of the screen, its frame and title bar
// included within the area.
QSize roomForWindow(const QSize& freeArea);

// Gives the window its wished size, bounded by the free area of its screen (the parent's screen
// when it has a parent) less room for the window frame.
void fitToScreen(QWidget* window);

}  // namespace tombaro::ui
