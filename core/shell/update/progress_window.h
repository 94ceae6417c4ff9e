#pragma once
// The self-update's progress window: one text line and a bar of a fixed number of steps,
// advanced one step at a time and never beyond its end. There is one at a time: opening a
// second one while the first is open throws Error "Окно индикатора уже создано!".

#include <string>

namespace tombaro {

class Host;

class ProgressWindow {
 public:
  ProgressWindow(Host& host, const std::string& text, int steps);
  ~ProgressWindow();  // closes the window
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void step();
  int position() const { return position_; }

 private:
  Host& host_;
  int steps_;
  int position_ = 0;
};

}  // namespace tombaro
