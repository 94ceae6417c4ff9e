/*
 * Declares a main window that holds the data paths and a QtHost whose dialogs get this window as
 * their parent.
 */
#pragma once
// The program's main window.

#include <QMainWindow>
#include <memory>

#include "qt_host.h"
#include "shell/paths.h"

namespace tombaro::ui {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(DataPaths paths, QWidget* parent = nullptr);
  ~MainWindow() override;

  QtHost& host() { return host_; }
  const DataPaths& paths() const { return paths_; }

 private:
  DataPaths paths_;
  QtHost host_;
};

}  // namespace tombaro::ui
