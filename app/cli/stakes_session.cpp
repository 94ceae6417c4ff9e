#include "stakes_session.h"

#include <filesystem>

#include "base/layout_file.h"
#include "cli_session.h"
#include "stakes/stake_commands.h"

namespace tombaro::cli {

bool openStakes(Context& ctx, Stakes& stakes) {
  std::filesystem::create_directories(ctx.paths.dataFolder());
  return tombaro::openStakes(ctx.host, stakes, LayoutFile(ctx.paths.layout()));
}

std::unique_ptr<Workspace> openStakesWorkspace(Context& ctx) {
  auto w = openWorkspace(ctx);
  if (!openStakes(ctx, w->stakes)) throw Failed{};
  return w;
}

}  // namespace tombaro::cli
