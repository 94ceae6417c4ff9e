#pragma once
// What the start-up and shut-down sequences need from the main window. The windowed program
// implements it with its Qt window; tests implement it with a recording double.

#include <string>

#include "base/layout_file.h"
#include "shell/main_tabs.h"

namespace tombaro {

class ShellView {
 public:
  virtual ~ShellView() = default;

  // The window font takes the platform's menu font.
  virtual void applyInterfaceFont() {}
  // Texts of the string table changed (a language module was loaded): every caption is set again.
  virtual void retranslate() {}
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setStatusPanel(int panel, const std::string& text) = 0;
  virtual void setTabVisible(MainTab tab, bool visible) = 0;
  // The wheel-systems tab, its menu and the two system stake commands.
  virtual void setSystemsVisible(bool visible) = 0;

  // Window placement, the splitter position and the list columns.
  virtual void restoreLayout(const LayoutFile& layout) = 0;
  virtual void saveLayout(const LayoutFile& layout) = 0;

  // The one-shot start-up timer; when it fires the window runs AppController::startup().
  virtual void startStartupTimer() = 0;
  virtual void showFirstRunDialog() = 0;
  // Ends the program's message loop (and keeps it from starting when it has not started yet).
  virtual void quitApplication() = 0;
};

}  // namespace tombaro
