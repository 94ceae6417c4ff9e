#pragma once
// The card area: the tab "Карта" (the whole archive, one column per number), its number filter,
// spreadsheet export and the "Вид" toggles of the tab and of its colours.

#include "areas/area.h"

namespace tombaro::ui {

class CardTab;

class CardArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;

  CardTab* tab() const { return tab_; }

 private:
  void toggleTab();
  void toggleColours(const LayoutKey& key);

  CardTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
