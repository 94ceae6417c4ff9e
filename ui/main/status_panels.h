#pragma once
// The main window's status bar: seven panels; panel 6 is the message panel.

#include <QStatusBar>
#include <array>

class QLabel;

namespace tombaro::ui {

class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  static constexpr int kCount = 7;
  static constexpr int kMessagePanel = 6;

  explicit StatusPanels(QWidget* parent = nullptr);
  QLabel* panel(int index) const { return panels_[static_cast<std::size_t>(index)]; }
  void setText(int index, const QString& text);

 private:
  std::array<QLabel*, kCount> panels_{};
};

}  // namespace tombaro::ui
