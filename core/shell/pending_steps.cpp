// The one place where the program's areas plug their work into the shell's sequences. Each area
// replaces its line(s) below with a call into its own code, e.g.
//   s.loadArchive = [](AppController& c) { c.archive().load(c.host()); };

#include "shell/app_controller.h"
#include "shell/area_steps.h"

namespace tombaro {

namespace {
void none(AppController&) {}
}  // namespace

AreaSteps pendingAreaSteps() {
  AreaSteps s;
  // Combination list and generation.
  s.emptyCombinationLists = none;
  s.sizeCombinationArrays = none;
  s.generateCombinations = none;
  s.recreateAllPrecomputed = none;
  s.createMissingPrecomputed = [](AppController&, bool) {};
  s.rebuildPrecomputed = [](AppController&, unsigned) {};
  s.repaintLists = none;
  // Analysis views.
  s.resetViewMarkers = none;
  // Statistics registry, method lists and filters.
  s.prepareRegistry = none;
  s.fillStatisticLists = none;
  s.rebuildFilterList = none;
  // Draw archive and download.
  s.loadArchive = none;
  s.emptyArchive = none;
  s.downloadDraws = none;
  // Stakes.
  s.prepareStakesGrid = none;
  s.openStakes = none;
  s.closeStakes = none;
  // Ratings and regular tables.
  s.loadRatings = none;
  s.setupRatingSort = none;
  s.loadTables = none;
  s.emptyRatingsAndTables = none;
  // Script, runner and online catalogue.
  s.loadScript = none;
  s.setupOnlineCatalogue = none;
  s.scriptRunning = [](AppController&) { return false; };
  s.stopScript = [](AppController&) { return true; };
  // Wheel systems.
  s.setupSystems = none;
  // Self-update.
  s.checkForUpdate = [](AppController&) { return UpdateOutcome::NothingInstalled; };
  return s;
}

}  // namespace tombaro
