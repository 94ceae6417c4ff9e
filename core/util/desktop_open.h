#pragma once
// Hands a document or a web address to the desktop's default program ("xdg-open") and waits a
// moment for its verdict, so that a document no program can open is reported instead of nothing
// happening.

#include <chrono>
#include <functional>
#include <string>

namespace tombaro {

// True when the opener reported success, or still runs after `wait` (it then shows the program it
// started, which may stay as long as the user works in it); false when it reported that nothing
// could open the target. `keepAlive` runs between the checks (the window goes on painting).
// Throws Error when the opener cannot be started (for example when xdg-open is not installed).
bool openWithDesktop(const std::string& target, const std::function<void()>& keepAlive = {},
                     std::chrono::milliseconds wait = std::chrono::seconds(3));

}  // namespace tombaro
