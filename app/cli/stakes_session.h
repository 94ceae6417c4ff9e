#pragma once
// The stakes of the data folder as the program opens them at start-up, for the commands that work
// on them: the archive the check finds draws in, the prize table of the settings file, and the
// stakes file locked for this process (a running program keeps them away) and version-checked.

#include <memory>

#include "archive/draw_archive.h"
#include "cli.h"
#include "stakes/stakes.h"
#include "stats/stat_list.h"

namespace tombaro::cli {

// The registry's settings (the stake cost and the prize table) from the settings file; no method
// is registered.
void readPrizes(const DataPaths& paths, TStatList& registry);

// Opens the stakes file as start-up does, the logging and scrolling switches from the layout
// file; false when it failed (the message is on standard error).
bool openStakes(Context& ctx, Stakes& stakes);

struct StakesSession {
  explicit StakesSession(const DataPaths& paths) : archive(paths.archive()), stakes(paths, archive, registry) {}
  DrawArchive archive;
  TStatList registry;
  Stakes stakes;
};

// The stakes file first (so a folder in use fails before anything is read), then the archive and
// the prizes; nullptr when something failed.
std::unique_ptr<StakesSession> openStakesSession(Context& ctx);

}  // namespace tombaro::cli
