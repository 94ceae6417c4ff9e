/*
 * Prepares and applies the shredding dialog's values. Opening and OK both clamp each digit count
 * to 1..5, and OK also flattens line breaks in the formulas. Accepting then updates the registry,
 * saves the settings, registers the methods again, rebuilds the dependent precomputed files and
 * raises the change events, in that order.
 */
#include "shell/shredding_form.h"

#include <algorithm>

#include "base/host.h"
#include "base/strings.h"
#include "combs/prefetch.h"
#include "stats/stat_list.h"

namespace tombaro {


TShreddingData shreddingFormOpen(const TStatList& registry) {
  TShreddingData values = registry.shredding();
  // A stored 9 shows as 5, and a 0 shows as 1.
  for (int& d : values.digits) d = std::clamp(d, kShreddingDigitsMin, kShreddingDigitsMax);
  return values;
}

TShreddingData shreddingFormResult(const TShreddingData& values) {
  TShreddingData r = values;
  for (int& d : r.digits) d = std::clamp(d, kShreddingDigitsMin, kShreddingDigitsMax);
  // Each break character becomes a blank, so "\r\n" turns into two blanks.
  for (std::string& f : r.formulas) std::replace_if(f.begin(), f.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return r;
}

void shreddingFormAccept(Host& host, TStatList& registry, const DataPaths& paths, const TShreddingData& values,
                         bool prefetchsEnabled) {
  // The registry takes the values before the save, so a failed write leaves them in effect.
  registry.setShredding(shreddingFormResult(values));
  {
    BusyScope busy(host, str(Str::MsgSavingConfig));
    try {
      AnalysisSettings(paths.settings()).saveShredding(registry.shredding());
    } catch (const std::exception& e) {
      host.error(strf(Str::ConfigWriteError, e.what()));
    }
  }
  // Runs after setShredding so that the method titles show the new formulas.
  registry.reregister(paths.filterNames(), host);
  createMissingPrefetchFiles(host, registry, paths, false, groupsOfConfigChange(kChangeShredding), prefetchsEnabled);
  // The events come last, once the files are rebuilt, so listeners see the finished state.
  registry.changes.raise(RegistryChanged{});
  registry.changes.raise(SettingsChanged{kChangeShredding});
}

}  // namespace tombaro
