#pragma once
// The stakes of the data folder as the program opens them at start-up, for the commands that work
// on them: the stakes file locked for this process (a running program keeps them away) and
// version-checked, with the rating the check adds to, in the workspace whose archive the check finds draws in and whose registry
// holds the prize table.

#include <memory>

#include "cli.h"
#include "shell/workspace.h"

namespace tombaro::cli {

// Opens the stakes file as start-up does, the logging and scrolling switches from the layout
// file, and joins the workspace's rating to its check (the rating's sort and mode from the layout
// file; the rating file is read when a check first hands it stakes). False when it failed (the
// message is on standard error).
bool openStakes(Context& ctx, Workspace& w);

// The workspace (archive read, registry prepared) with its stakes file open; a failure (shown)
// throws Failed.
std::unique_ptr<Workspace> openStakesWorkspace(Context& ctx);

}  // namespace tombaro::cli
