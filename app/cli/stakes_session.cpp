/*
 * Opens the stakes file, then reads the rating's layout and joins the rating to the stakes;
 * openStakesWorkspace does this on a freshly opened workspace and throws Failed when it fails.
 */
#include "stakes_session.h"

#include <filesystem>

#include "base/layout_file.h"
#include "cli_session.h"
#include "ratings/rating_commands.h"
#include "stakes/stake_commands.h"

namespace tombaro::cli {

bool openStakes(Context& ctx, Workspace& w) {
  std::filesystem::create_directories(ctx.paths.dataFolder());
  const LayoutFile layout(ctx.paths.layout());
  // When the open fails, the rating is left unread and unjoined.
  if (!tombaro::openStakes(ctx.host, w.stakes, layout)) return false;
  readRatingsLayout(w.ratings, layout);
  connectRatings(ctx.host, w.ratings, w.stakes);
  return true;
}

std::unique_ptr<Workspace> openStakesWorkspace(Context& ctx) {
  auto w = openWorkspace(ctx);
  if (!openStakes(ctx, *w)) throw Failed{};
  return w;
}

}  // namespace tombaro::cli
