// The draws area: installed into the main window before the creation steps run.

#include "areas/areas.h"
#include "draws/draws_commands.h"
#include "main/main_window.h"

namespace tombaro::ui {

void installDrawsArea(MainWindow& window) { new DrawsCommands(window); }

}  // namespace tombaro::ui
