#pragma once
// The filters area: the favourites manager, the reset of the favourites and the description of the
// method selected on the statistics tab. The filter editor itself is reached through editFilter()
// (filters/filter_dialog.h).

#include "areas/area.h"

namespace tombaro::ui {

class FiltersArea : public Area {
 public:
  using Area::Area;

  void bindCommands() override;

 private:
  void showMethodHelp(std::size_t entry);
  // The registry entry of the statistics tab's method, -1 when none is selected.
  int selectedMethod() const;
  void manageFavourites();
  void resetAllFavourites();
};

}  // namespace tombaro::ui
