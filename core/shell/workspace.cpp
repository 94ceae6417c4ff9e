/*
 * Builds every part of the workspace from the data paths, then forwards each part's own notifier
 * into the single `changes`, so one subscriber hears every change. The sort switch and the two
 * registry steps raise their own events once their work is done.
 */
#include "shell/workspace.h"

namespace tombaro {

// `stakes` receives `archive` and `registry`, which are declared before it and so are already
// built when it is constructed.
Workspace::Workspace(const DataPaths& paths)
    : archive(paths.archive()),
      buffer(paths.dataFile(".~buff")),
      script(paths.script()),
      stakes(paths, archive, registry),
      ratings(paths.ratings()),
      tables(paths.tables()),
      systems(paths.systemsFolder()) {
  // The forwarding happens in the body, once every member exists.
  archive.changes.connect(&changes);
  registry.changes.connect(&changes);
  combs.changes.connect(&changes);
  script.changes.connect(&changes);
  stakes.changes.connect(&changes);
  ratings.changes.connect(&changes);
  tables.changes.connect(&changes);
  systems.changes.connect(&changes);
  library.changes.connect(&changes);
  scriptRun.changes.connect(&changes);
}

void Workspace::setSortedDraws(bool sorted) {
  // An unchanged value returns early, so listeners get SettingsChanged only when the switch really
  // flips.
  if (sorted == sortedDraws_) return;
  sortedDraws_ = sorted;
  changes.raise(SettingsChanged{});
}

void Workspace::prepareRegistry(const DataPaths& paths, Host& host, const RegistryLanguage& language) {
  registry.setDraws(&archive.draws());
  registry.manualFolder = language.manualFolder;
  registry.languageAbbreviation = language.abbreviation;
  // The draws and language go in before registration, and the names file is read only after every
  // method is registered.
  registry.registerAll();
  registry.loadNames(paths.filterNames(), true, host);
  changes.raise(RegistryChanged{});
}

void Workspace::registerMethodsAgain(const DataPaths& paths, Host& host) {
  registry.reregister(paths.filterNames(), host);
  changes.raise(RegistryChanged{});
}

}  // namespace tombaro
