#pragma once
// Hands a document or a web address to the desktop's default program ("xdg-open"), without
// waiting for it.

#include <string>

namespace tombaro {

// Throws Error when the opener cannot be started (for example when xdg-open is not installed).
void openWithDesktop(const std::string& target);

}  // namespace tombaro
