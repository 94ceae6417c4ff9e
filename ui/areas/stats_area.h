#pragma once
// The statistics area: the tab "Статистика" (one method over a stretch of draws as a table and a
// chart), its calculation, keep/delete, export and norm commands; it sets the method registry up
// while the window is created and registers the methods again after the settings change.

#include "areas/area.h"

namespace tombaro::ui {

class StatsTab;

class StatsArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  StatsTab* tab() const { return tab_; }

 private:
  StatsTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
