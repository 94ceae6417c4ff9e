#include "draws_download.h"

#include <filesystem>
#include <ostream>

#include "archive/archive_commands.h"
#include "archive/download_draws.h"
#include "model/settings.h"
#include "shell/workspace.h"
#include "stakes/stake_commands.h"
#include "stakes_session.h"

namespace tombaro::cli {

int runDrawsDownload(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError{"draws download takes no arguments"};
  std::filesystem::create_directories(ctx.paths.dataFolder());
  Workspace w(ctx.paths);
  if (!loadArchive(ctx.host, w.archive)) return 1;
  const AnalysisSettings settings(ctx.paths.settings());
  w.proxy.setSettings(settings.loadProxy());
  DrawsDownloader downloader(ctx.host, w.archive, w.proxy, settings);
  // The stakes on the new draws are checked (priced by the settings' prize table), unless the
  // program has the folder open.
  downloader.setStakesCheck([&] {
    w.registry.readSettings(settings);
    if (openStakes(ctx, w)) checkStakes(ctx.host, w.stakes);
  });
  ctx.host.answerNo = true;
  const int added = downloader.run();
  ctx.out << added << "\n";
  return downloader.failed() ? 1 : 0;
}

}  // namespace tombaro::cli
