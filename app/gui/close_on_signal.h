#pragma once
// SIGTERM and SIGINT (the desktop session ending, `kill`, Ctrl+C in a terminal) close the main
// window as its close button does, so the layout is written and the stakes file closed before the
// program ends.

class QWidget;

namespace tombaro::app {

void closeOnTerminationSignals(QWidget& window);

}  // namespace tombaro::app
