#pragma once
// The graphs area: the tab "Графики" (a graph method's measure per draw over a stretch), its
// drawing command and the "Вид" toggle that shows or hides it.

#include "areas/area.h"

namespace tombaro::ui {

class GraphsTab;

class GraphsArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  GraphsTab* tab() const { return tab_; }

 private:
  void toggleTab();

  GraphsTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
