#pragma once
// The program's application object: no failure escapes an event handler. Commands catch their own
// failures (runGuarded); this is the net under every other handler (a list's click, a spin box, a
// timer), which would otherwise end the program. The failure is shown in an error box.

#include <QApplication>
#include <functional>
#include <string>

namespace tombaro::ui {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  // Who shows the failure (the main window's host); without one it goes to standard error.
  void setFailureHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void(const std::string&)> handler_;
};

}  // namespace tombaro::ui
