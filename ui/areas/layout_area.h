#pragma once
// The layout area: the tab "Схема" with its compare lists, their commands, number filter,
// spreadsheet export and the "Вид" toggles of the tab and of its gradient.

#include "areas/area.h"

namespace tombaro::ui {

class LayoutTab;

class LayoutArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  LayoutTab* tab() const { return tab_; }

 private:
  void toggleTab();

  LayoutTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
