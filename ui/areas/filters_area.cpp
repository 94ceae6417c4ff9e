// The filters area: installed into the main window before the creation steps run.

#include "areas/areas.h"
#include "main/main_window.h"

namespace tombaro::ui {

void installFiltersArea(MainWindow& window) {}

}  // namespace tombaro::ui
