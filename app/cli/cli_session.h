#pragma once
// What the analysis commands start from: the workspace of the data folder, its archive read and its
// registry set up by the same function as the program's (Workspace::prepareRegistry).

#include <memory>

#include "cli.h"
#include "combs/comb_list.h"
#include "net/catalogue_request.h"
#include "shell/workspace.h"

namespace tombaro::cli {

// The settings read and the registry prepared; the archive read (a failure is an error) unless
// `withArchive` is false.
std::unique_ptr<Workspace> openWorkspace(Context& ctx, bool withArchive = true);
// The data folder's workspace with its current script read; an unreadable script is a failure
// (nothing is moved or written).
std::unique_ptr<Workspace> openCurrentScript(Context& ctx);
// The catalogue site and the user of the data folder's settings, as the command line reaches the
// catalogue (the built-in language); a failure (no installation key) is shown and Failed thrown.
net::CatalogueAccess catalogueAccess(Context& ctx);
// The analysis settings of the data folder read and the registry prepared over the workspace's
// archive, as the program does it.
void prepareRegistry(Context& ctx, Workspace& w);

// "CODE [--len N] [--offset K] [--sorted]": the stretch an analysis command looks at.
struct StretchOptions {
  std::string code;
  int length = 0;
  int offset = 0;
  bool sorted = false;
};
StretchOptions parseStretchOptions(Context& ctx, int defaultLength);

// A usage error when the offset lies beyond the archive (the first draw is the last one it may name).
void checkOffset(const Workspace& w, int offset);
// The combination list to work on: the file given, else every combination.
void startCombList(CombList& list, const std::optional<std::string>& in);
// The list the program starts with: the file given, else the one the stored generation settings
// make at start-up.
void startupCombList(Context& ctx, CombList& list, const std::optional<std::string>& in);

// The registry entry of a method code; a usage error when there is none.
std::size_t entryOfCode(const Workspace& w, const std::string& code);

}  // namespace tombaro::cli
