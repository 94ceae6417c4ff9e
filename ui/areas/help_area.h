#pragma once
// The help area: the manual in the help window. "Справка" (F1) opens the page about the tab in use;
// the method description opens the method's place in the manual (FiltersArea asks for it).

#include <QPointer>

#include "areas/area.h"
#include "help/help_window.h"

namespace tombaro::ui {

class HelpArea : public Area {
 public:
  using Area::Area;

  void bindCommands() override;

  bool hasManual() const { return !controller().manualFolder().empty(); }
  // Opens the help window on a page of the manual ("methods-matrix.html#COLN").
  void showPage(const std::string& link);
  // The page about the tab in use: the left tab when the focus is there, else the right one.
  std::string currentTabPage() const;
  // The help window once it was opened, else nullptr.
  HelpWindow* helpWindow() const { return help_; }

 private:
  QPointer<HelpWindow> help_;
};

}  // namespace tombaro::ui
