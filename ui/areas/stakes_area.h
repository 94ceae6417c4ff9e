#pragma once
// The stakes area: the tab "Ставки" with the stakes list and its popup menu, the twelve commands
// of the stakes menu, the "Ставок: %d" panel, and the check after a results download. The stakes
// file itself is opened and saved by the controller at start-up and shut-down.

#include <memory>

#include "areas/area.h"

namespace tombaro::ui {

class StakesTab;
class StakesCommands;

class StakesArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  StakesTab* tab() const { return tab_; }

 private:
  Stakes& stakes() const { return workspace().stakes; }
  // The list follows the file, then the count in status panel 4.
  void showStakes(StakesChanged::Follow follow);

  StakesTab* tab_ = nullptr;
  StakesCommands* commands_ = nullptr;
};

}  // namespace tombaro::ui
