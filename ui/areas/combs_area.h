#pragma once
// The combinations area: the combinations tab with its list and log of applied filters, the
// commands of the "Комбинации" menu, the generation dialog and the colouring toggle; at start-up it
// makes room for every combination and generates the list, and it keeps the precomputed files.

#include "areas/area.h"

class QTableView;

namespace tombaro::ui {

class CombsTab;

class CombsArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  CombsTab* tab() const { return tab_; }

 private:
  CombLists& combs() const { return workspace().combs; }
  FilterLog& log() const { return workspace().filterLog; }
  QAction* action(const char* name) const { return actions().action(name); }
  // The commands of the tab work once the start-up step has loaded the archive.
  bool ready() const { return controller().phase() == AppController::Phase::Running; }
  bool colouring() const { return layout().flag(layout::ColorCombs); }
  bool prefetchsEnabled() const { return layout().flag(layout::PrefetchsEnabled); }

  // The list and its count in status panel 3.
  void showList();
  // The focused row when it is a row of the list.
  bool focused() const;
  std::size_t focusedRow() const;

  void generate();
  void open();
  void save();
  void removeLastDraws();
  void removeSelected();
  void copy();
  void paste();
  void findInDraws();
  void toggleColouring();

  CombsTab* tab_ = nullptr;
  int logHeight_ = layout::FiltersHeight.defaultValue;
};

}  // namespace tombaro::ui
