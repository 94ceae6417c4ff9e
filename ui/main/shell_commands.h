#pragma once
// The handlers of the shell's own commands: exit, help, About, the settings dialog and the web
// pages of the vendor and the lottery operator.

namespace tombaro::ui {

class MainWindow;

void installShellCommands(MainWindow& window);

}  // namespace tombaro::ui
