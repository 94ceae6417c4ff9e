/*
 * Reads the statistics tab's method picker, reached through the main window's statistics area,
 * into plain values that the filters area can keep.
 */
#include "filters/stats_selection.h"

#include <QComboBox>

#include "areas/stats_area.h"
#include "stats/stats_tab.h"
#include "widgets/method_picker.h"

namespace tombaro::ui {

namespace {
const MethodPicker& statsPicker(MainWindow& window) { return *window.area<StatsArea>().tab()->picker(); }
}  // namespace

int selectedStatEntry(MainWindow& window) { return statsPicker(window).selectedEntry(); }

StatsSelection statsSelection(MainWindow& window) {
  const MethodPicker& picker = statsPicker(window);
  StatsSelection s;
  const QComboBox* list = picker.methodList();
  // Each item's data holds its registry entry; QVariant::toInt gives 0 for an item whose data
  // holds no integer.
  for (int i = 0; i < list->count(); ++i) s.methods.emplace_back(list->itemText(i), list->itemData(i).toInt());
  s.currentEntry = picker.selectedEntry();
  s.sampleLength = picker.length();
  return s;
}

}  // namespace tombaro::ui
