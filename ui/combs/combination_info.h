#pragma once
// "Сведения о комбинации" shows the draws area's details dialog for the focused combination. The
// draws area hands its dialog over when it installs (in any order with the combinations area):
//
//   setCombinationInfoDialog(window, [&window](const TCombData& c) { showDetails(window, c); });

#include <functional>

#include "model/records.h"

namespace tombaro::ui {

class MainWindow;

void setCombinationInfoDialog(MainWindow& window, std::function<void(const TCombData&)> show);
// False when no dialog was handed over.
bool hasCombinationInfoDialog(MainWindow& window);
void showCombinationInfo(MainWindow& window, const TCombData& comb);

}  // namespace tombaro::ui
