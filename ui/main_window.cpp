/*
 * Sets the window's object name, its caption from the string table and a 1296×782 size, and
 * creates an empty status bar through statusBar().
 */
#include "main_window.h"

#include <QStatusBar>

#include "shell/strings.h"

namespace tombaro::ui {

MainWindow::MainWindow(DataPaths paths, QWidget* parent)
    : QMainWindow(parent), paths_(std::move(paths)), host_(this) {
  setObjectName("TFormMain");
  setWindowTitle(qs(str(Str::MainCaption)));
  resize(1296, 782);
  statusBar();
}

MainWindow::~MainWindow() = default;

}  // namespace tombaro::ui
