#include "main/status_panels.h"

#include <QLabel>
#include <algorithm>

namespace tombaro::ui {

namespace {
constexpr std::array<int, StatusPanels::kCount> kWidths = {150, 180, 130, 150, 120, 125, 50};
}

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
  setObjectName("StatusBar");
  setSizeGripEnabled(true);
  for (int i = 0; i < kCount; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("StatusPanel%1").arg(i));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    if (i == 2) label->setAlignment(Qt::AlignCenter);
    // The message panel takes the rest of the bar.
    if (i == kMessagePanel) {
      label->setMinimumWidth(kWidths[i]);
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      addWidget(label, 1);
    } else {
      label->setFixedWidth(kWidths[i]);
      addWidget(label);
    }
    panels_[static_cast<std::size_t>(i)] = label;
  }
}

void StatusPanels::setText(int index, const QString& text) {
  if (index < 0 || index >= kCount) return;
  QLabel* label = panel(index);
  label->setText(text);
  // A panel keeps its designed width, and widens when the screen font makes its text longer.
  if (index != kMessagePanel) {
    const int needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() + 8;
    label->setFixedWidth(std::max(kWidths[static_cast<std::size_t>(index)], needed));
  }
}

}  // namespace tombaro::ui
