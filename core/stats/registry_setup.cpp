/*
 * Gives the registry its draws, reads settings, registers every method, then loads the names file
 * with options.
 */
#include "stats/registry_setup.h"

namespace tombaro {

void prepareRegistry(TStatList& registry, const DataPaths& paths, const TDrawsArray* draws, Host& host) {
  registry.setDraws(draws);
  registry.readSettings(AnalysisSettings(paths.settings()));
  registry.registerAll();
  registry.loadNames(paths.filterNames(), true, host);
}

}  // namespace tombaro
