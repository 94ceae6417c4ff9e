#pragma once
// What most analysis commands start from: the archive of the data folder and the registry set up
// as the program sets it up.

#include <memory>

#include "archive/draw_archive.h"
#include "cli.h"
#include "stats/stat_list.h"

namespace tombaro::cli {

struct Session {
  DrawArchive archive;
  TStatList registry;
};

// Loads the archive (a failure is an error) and prepares the registry over it.
std::unique_ptr<Session> openSession(Context& ctx);

// "CODE [--len N] [--offset K] [--sorted]": the stretch an analysis command looks at.
struct StretchOptions {
  std::string code;
  int length = 0;
  int offset = 0;
  bool sorted = false;
};
StretchOptions parseStretchOptions(Context& ctx, int defaultLength);

// A usage error when the offset lies beyond the archive (the first draw is the last one it may name).
void checkOffset(const Session& s, int offset);

// The registry entry of a method code; a usage error when there is none.
std::size_t entryOfCode(const Session& s, const std::string& code);

}  // namespace tombaro::cli
