#pragma once
// The ratings area: the tab "Рейтинг" with the rating list and its popup menu, the commands of
// the rating menu (refresh, the two exports, rows to script lines, the four graphs, the E-column
// modes), the "Рейтинг: %d" panel, the rating joined to the stakes' check, and its load at
// start-up.

#include <string>
#include <vector>

#include "areas/area.h"

namespace tombaro {
struct StakeGraph;
}

namespace tombaro::ui {

class RatingsTab;

class RatingsArea : public Area {
 public:
  using Area::Area;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  RatingsTab* tab() const { return tab_; }

  // The popup menu's items by action name, in order ("" a separator, ">" the mode sub-menu).
  static std::vector<std::string> popupItems();

 private:
  Ratings& ratings() const { return workspace().ratings; }
  Stakes& stakes() const { return workspace().stakes; }
  bool rowsSelected() const;
  std::vector<std::string> selectedComments() const;
  void showRatings();
  void showGraph(const StakeGraph& graph);
  void toScript();

  RatingsTab* tab_ = nullptr;
};

}  // namespace tombaro::ui
