#pragma once
// tombaro-cli script run | script test: the script runner over a script file.

#include "cli.h"

namespace tombaro::cli {

// script run FILE [--offset K] [--seed S] [--threads T] [--log]
int scriptRun(Context& ctx);
// script test FILE --draws N [--seed S] [--threads T] [--log]
int scriptTest(Context& ctx);

}  // namespace tombaro::cli
