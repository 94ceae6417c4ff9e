#pragma once
// Each area of the window installs its tab contents, dialogs and command handlers here, before
// the creation steps run. One function per area, each in its own file under ui/areas/.

namespace tombaro::ui {

class MainWindow;

void installAreas(MainWindow& window);

void installDrawsArea(MainWindow& window);    // draw list, draw dialogs, import/export, download
void installCombsArea(MainWindow& window);    // combination list, generation, files, prefetch files
void installStatsArea(MainWindow& window);    // statistics tab, keep/delete commands
void installFiltersArea(MainWindow& window);  // filter editor, favourites manager, method help
void installGraphsArea(MainWindow& window);   // graphs tab and the general chart window
void installUpdateArea(MainWindow& window);   // self-update commands and the check at start-up

}  // namespace tombaro::ui
