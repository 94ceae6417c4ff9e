/*
 * Wraps the host's stepped progress bar: construction opens it, step advances it and destruction
 * closes it, with a file-wide flag allowing one open window at a time.
 */
#include "shell/update/progress_window.h"

#include "base/error.h"
#include "base/host.h"
#include "base/strings.h"

namespace tombaro {

namespace {
bool windowOpen = false;
}

ProgressWindow::ProgressWindow(Host& host, const std::string& text, int steps) : host_(host), steps_(steps) {
  if (windowOpen) throw Error(str(Str::UpdProgressExists));
  windowOpen = true;
  host_.stepProgressStart(text, steps_);
}

ProgressWindow::~ProgressWindow() {
  host_.progressEnd();
  windowOpen = false;
}

void ProgressWindow::step() {
  // Calls past the last step are ignored.
  if (position_ >= steps_) return;
  host_.progressStep(++position_);
}

}  // namespace tombaro
