#pragma once
// The program's own commands: exit, help, about, the settings, shredding and proxy dialogs, the
// interface language, the lottery's and the vendor's web pages.

#include "areas/area.h"

namespace tombaro::ui {

class ShellArea : public Area {
 public:
  using Area::Area;

  void bindCommands() override;

 private:
  void bindPage(const char* action, VendorPage page);
  void bindLanguages();
  void editConfig();
  void editShredding();
};

}  // namespace tombaro::ui
