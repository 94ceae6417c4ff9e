#pragma once
// What the filters area reads from the statistics tab: its method list (each item with its registry
// entry), the selected entry and the sample length.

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
