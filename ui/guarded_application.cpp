/*
 * Wraps every event delivery in a catch-all; a thrown failure becomes text for the failure
 * handler, else standard error.
 */
#include "guarded_application.h"

#include <iostream>

#include "base/host.h"

namespace tombaro::ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const std::string text = currentFailureText();
    if (handler_) handler_(text);
    else std::cerr << text << "\n";
    return false;
  }
}

}  // namespace tombaro::ui
