#pragma once
// The week area: the tab "Неделя", its build, number filter, the chart mode and type, and the
// "Вид" toggle of the tab.

#include "areas/area.h"

namespace tombaro::ui {

class WeekTab;

class WeekArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  WeekTab* tab() const { return tab_; }

 private:
  void toggleTab();

  WeekTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
