#pragma once
// What the filters area reads from the statistics tab without depending on its code: the method
// list "cbDrawsStatType" (each item carries its registry entry as Qt::UserRole data), its selected
// entry, and the sample length "edDrawsStatLen". Found by object name inside the tab; when the tab
// has no such controls, the registry's method list and the stored sample length stand in.

#include <QString>
#include <utility>
#include <vector>

namespace tombaro::ui {

class MainWindow;

struct StatsSelection {
  std::vector<std::pair<QString, int>> methods;  // item text and registry entry, in list order
  int currentEntry = -1;                         // -1 when nothing is selected
  int sampleLength = 1000;
};

StatsSelection statsSelection(MainWindow& window);
// Only the selected entry of the statistics tab's method list; -1 when none.
int selectedStatEntry(MainWindow& window);

}  // namespace tombaro::ui
