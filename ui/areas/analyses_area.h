#pragma once
// The two analyses of the "Фильтры" menu that open a window of their own: the repeats window
// (AnalyzeRepeats) and the sum distribution in the chart window (TotalSumCombs).

#include "areas/area.h"

namespace tombaro::ui {

class AnalysesArea : public Area {
 public:
  using Area::Area;

  void bindCommands() override;

 private:
  void showRepeats();
  void showSumDistribution();
};

}  // namespace tombaro::ui
