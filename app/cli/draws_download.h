#pragma once
// tombaro-cli draws download: the results download without windows.

#include <string>
#include <vector>

#include "cli.h"

namespace tombaro::cli {

// Runs the download loop unattended (a retry question is answered No) and prints the number of
// draws added. `args` are the positional arguments, "download" first.
int runDrawsDownload(Context& ctx, const std::vector<std::string>& args);

}  // namespace tombaro::cli
