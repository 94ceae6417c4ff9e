#pragma once
// What most analysis commands start from: the archive of the data folder and the registry set up
// as the program sets it up.

#include <memory>

#include "archive/draw_archive.h"
#include "cli.h"
#include "combs/comb_list.h"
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

// The combination list to work on: the file given, else every combination.
void startCombList(CombList& list, const std::optional<std::string>& in);

// The registry entry of a method code; a usage error when there is none.
std::size_t entryOfCode(const Session& s, const std::string& code);

}  // namespace tombaro::cli
