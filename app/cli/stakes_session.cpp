#include "stakes_session.h"

#include <filesystem>

#include "archive/archive_commands.h"
#include "base/layout_file.h"
#include "model/settings.h"
#include "stakes/stake_commands.h"

namespace tombaro::cli {

void readPrizes(const DataPaths& paths, TStatList& registry) {
  registry.setConfig(AnalysisSettings(paths.settings()).loadConfig());
}

bool openStakes(Context& ctx, Stakes& stakes) {
  std::filesystem::create_directories(ctx.paths.dataFolder());
  stakes.readSwitches(LayoutFile(ctx.paths.layout()));
  return loadStakes(ctx.host, stakes);
}

std::unique_ptr<StakesSession> openStakesSession(Context& ctx) {
  auto s = std::make_unique<StakesSession>(ctx.paths);
  if (!openStakes(ctx, s->stakes)) return nullptr;
  if (!loadArchive(ctx.host, s->archive)) return nullptr;
  readPrizes(ctx.paths, s->registry);
  return s;
}

}  // namespace tombaro::cli
