#pragma once
// The tables area: the tab "Регуляры" with the rules list and its popup menu, the four commands of
// the menu "Регуляры" (add through the rule dialog, delete, a stake from a rule through the stake
// dialog, the test over past draws) and the "Вид" toggle of the tab. The rules are held, read and
// written only while the tab shows.

#include "areas/area.h"

namespace tombaro::ui {

class TablesTab;

class TablesArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  TablesTab* tab() const { return tab_; }

 private:
  Tables& tables() const { return workspace().tables; }
  bool shown() const;
  void toggleTab();
  void add();
  void remove();
  void stake();
  void test();

  TablesTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
