#pragma once
// The script area: the tab "Сценарий" with the current script's list, its status bar and popup
// menu, the commands that build and edit the script (open, save and add script files, add, clone,
// edit, delete, clear and move lines through the line dialog), the list's column widths in the
// layout file; at start-up it loads the script file (an unreadable one is moved aside).

#include <optional>
#include <string>

#include "areas/area.h"

namespace tombaro::ui {

class ScriptTab;

class ScriptArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  ScriptTab* tab() const { return tab_; }

 private:
  Script& script() const { return workspace().script; }
  // The commands work once the start-up step has loaded the script.
  bool ready() const { return controller().phase() == AppController::Phase::Running; }
  bool canEditFocused() const;
  // The list and "Строк: %d" follow the script.
  void showScript();
  // The line dialog under `caption` on `line`; the composed line on OK.
  std::optional<std::string> runLineDialog(Str caption, const std::string& line);

  void appendLine(std::optional<std::string> line);
  void editLine();
  void moveLine(int delta);
  void deleteLines();

  ScriptTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
