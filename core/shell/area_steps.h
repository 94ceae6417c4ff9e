#pragma once
// The work the shell asks of the program's areas while the main window is created, starts up,
// shuts down and after the settings change. Each area plugs its step in in pending_steps.cpp;
// until then the step does nothing.

#include <functional>

namespace tombaro {

class AppController;

// Answer of the update check at start-up.
enum class UpdateOutcome { NothingInstalled, Installed, Failed };

struct AreaSteps {
  using Step = std::function<void(AppController&)>;

  // Creation of the main window.
  Step emptyCombinationLists;  // combination list and its undo copy emptied (also at shut-down)
  Step resetViewMarkers;       // every view computes afresh at its first refresh
  Step prepareStakesGrid;      // the stakes grid
  Step prepareRegistry;        // the statistics registry gets the archive; the filter names file is read
  Step fillStatisticLists;     // method lists of the statistics and graph tabs (also after settings change)

  // The start-up step, after the window is on screen.
  Step sizeCombinationArrays;  // combination arrays sized for all 13,983,816 combinations
  // The stakes file opened for this process alone and read; false ends the program (another copy
  // works on the folder, or the file cannot be read).
  std::function<bool(AppController&)> openStakes;
  Step loadArchive;            // the draw archive
  Step generateCombinations;   // the combination list from the saved generation settings
  Step loadRatings;
  Step loadTables;             // only when the regular tables tab is visible
  Step loadScript;             // only when the current script file exists
  Step setupSystems;           // the wheel-systems list, when its tab is visible
  Step setupOnlineCatalogue;   // the online script catalogue
  Step setupRatingSort;        // the rating list's column sort
  Step downloadDraws;          // new draws from the lottery operator
  std::function<UpdateOutcome(AppController&)> checkForUpdate;       // automatic update check
  Step recreateAllPrecomputed;                                       // every precomputed file
  std::function<void(AppController&, bool forced)> createMissingPrecomputed;  // forced: fullrefresh

  // Closing and shut-down.
  std::function<bool(AppController&)> scriptRunning;  // a script run is in progress, not asked to stop
  std::function<bool(AppController&)> stopScript;     // asks to stop the run; true when the user agreed
  Step emptyArchive;
  Step closeStakes;                                   // the stakes file released
  Step emptyRatingsAndTables;

  // After the settings change.
  Step settingsChanged;  // the registry takes the new settings and registers again
  std::function<void(AppController&, unsigned changeMask)> rebuildPrecomputed;  // only with PrefetchsEnabled
  Step rebuildFilterList;
  Step repaintLists;  // number card, draw list, combination list
};

// The steps as the program has them now: the areas not built yet do nothing.
AreaSteps pendingAreaSteps();

}  // namespace tombaro
