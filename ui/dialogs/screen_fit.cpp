#include "dialogs/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace tombaro::ui {

namespace {
// Room for the frame and title bar the window system puts around a window.
constexpr int kFrameRoom = 48;
// The least height of a scrolling content, in lines of text.
constexpr int kLeastLines = 6;

// A scroll area whose size hint is its content's whole size (QScrollArea caps it at a few dozen
// lines of text), with room for the vertical scroll bar so that a lower area needs no horizontal one.
class ContentArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return content + QSize(2 * frameWidth() + scrollBarWidth(), 2 * frameWidth());
  }
  QSize minimumSizeHint() const override {
    const int width = widget() ? widget()->minimumSizeHint().width() : 0;
    return {width + 2 * frameWidth() + scrollBarWidth(), kLeastLines * fontMetrics().height()};
  }

 private:
  int scrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }
};
}  // namespace

QWidget* scrollingContent(QLayout* content) {
  auto* area = new ContentArea;
  area->setObjectName("ContentArea");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* inner = new QWidget;
  content->setContentsMargins(0, 0, 0, 0);
  inner->setLayout(content);
  area->setWidget(inner);
  return area;
}

QSize roomForWindow(const QSize& freeArea) { return freeArea - QSize(kFrameRoom / 2, kFrameRoom); }

void fitToScreen(QWidget* window) {
  const QWidget* parent = window->parentWidget();
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize room = roomForWindow(screen->availableGeometry().size());
  window->resize(window->sizeHint().boundedTo(room).expandedTo(window->minimumSizeHint()));
}

}  // namespace tombaro::ui
