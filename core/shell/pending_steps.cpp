// The one place where the program's areas plug their work into the shell's sequences. Each area
// replaces its line(s) below with a call into its own code, e.g.
//   s.loadArchive = [](AppController& c) { c.archive().load(c.host()); };

#include "archive/archive_commands.h"
#include "combs/comb_commands.h"
#include "combs/prefetch.h"
#include "scripts/script_commands.h"
#include "shell/app_controller.h"
#include "shell/area_steps.h"
#include "shell/languages.h"

namespace tombaro {

namespace {
void none(AppController&) {}

bool prefetchsEnabled(const AppController& c) { return c.layout().flag(layout::PrefetchsEnabled); }

// The registry reads the settings the controller holds and registers every method; favourites and
// own titles come from the method names file.
void prepareRegistry(AppController& c) {
  TStatList& r = c.workspace().registry;
  r.setDraws(&c.workspace().archive.draws());
  r.setConfig(c.config());
  r.setShredding(c.shredding());
  r.setGeneration(c.generation());
  r.helpFile = c.helpFile();
  r.languageAbbreviation = languageAbbreviation(c.interfaceLanguage());
  r.registerAll();
  r.loadNames(c.paths().filterNames(), true, c.host());
}

// After a settings change: the same settings, registered again keeping favourites and titles.
void settingsChanged(AppController& c) {
  TStatList& r = c.workspace().registry;
  r.setConfig(c.config());
  r.setShredding(c.shredding());
  r.reregister(c.paths().filterNames(), c.host());
}
}  // namespace

AreaSteps pendingAreaSteps() {
  AreaSteps s;
  // Combination list and generation.
  s.emptyCombinationLists = [](AppController& c) {
    c.workspace().combs.list.clear();
    c.workspace().combs.discardUndo();
    c.workspace().filterLog.clear();
  };
  s.sizeCombinationArrays = [](AppController& c) { c.workspace().combs.list.reserve(kTotalCombinations); };
  s.generateCombinations = [](AppController& c) {
    Workspace& w = c.workspace();
    generateCommand(c.host(), w.combs, w.filterLog, c.generation().mode, c.generation().parameters);
  };
  s.recreateAllPrecomputed = [](AppController& c) {
    createMissingPrefetchFiles(c.host(), c.workspace().registry, c.paths(), true, kAllGroups, prefetchsEnabled(c));
  };
  s.createMissingPrecomputed = [](AppController& c, bool forced) {
    createMissingPrefetchFiles(c.host(), c.workspace().registry, c.paths(), forced, 0, prefetchsEnabled(c));
  };
  s.rebuildPrecomputed = [](AppController& c, unsigned mask) {
    createMissingPrefetchFiles(c.host(), c.workspace().registry, c.paths(), false, groupsOfConfigChange(mask),
                               prefetchsEnabled(c));
  };
  s.repaintLists = none;
  // Analysis views.
  s.resetViewMarkers = none;
  // Statistics registry, method lists and filters.
  s.prepareRegistry = prepareRegistry;
  s.settingsChanged = settingsChanged;
  s.fillStatisticLists = none;
  s.rebuildFilterList = none;
  // Draw archive and download.
  s.loadArchive = [](AppController& c) { loadArchive(c.host(), c.workspace().archive); };
  s.emptyArchive = [](AppController& c) { c.workspace().archive.clear(); };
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
  s.loadScript = [](AppController& c) { loadCurrentScript(c.host(), c.workspace().script); };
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
