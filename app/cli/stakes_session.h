#pragma once
// The stakes of the data folder as the program opens them at start-up, for the commands that work
// on them: the stakes file locked for this process (a running program keeps them away) and
// version-checked, in the workspace whose archive the check finds draws in and whose registry
// holds the prize table.

#include <memory>

#include "cli.h"
#include "shell/workspace.h"

namespace tombaro::cli {

// Opens the stakes file as start-up does, the logging and scrolling switches from the layout
// file; false when it failed (the message is on standard error).
bool openStakes(Context& ctx, Stakes& stakes);

// The workspace (archive read, registry prepared) with its stakes file open; a failure (shown)
// throws Failed.
std::unique_ptr<Workspace> openStakesWorkspace(Context& ctx);

}  // namespace tombaro::cli
