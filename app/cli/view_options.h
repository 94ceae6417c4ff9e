#pragma once
// What the view commands (card, layout, week, repeats) share: the stretch options, the grid
// selection options and the number filter over a combination list.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_session.h"
#include "views/view_grid.h"

namespace tombaro::cli {

// "--len N" (at least 1) and "--offset K" (not negative) of a view.
struct ViewStretch {
  int length = 0;
  int offset = 0;
  // Index of the newest draw in use; negative when the offset reaches past the archive.
  int lastIndex(const Workspace& s) const { return s.archive.size() - 1 - offset; }
};
ViewStretch parseViewStretch(Context& ctx, int defaultLength);
int parseOffsetOption(Context& ctx);

// "--name A-B" (or "--name A"): both ends from 1, A <= B. Required.
struct IntRange {
  int first = 0, last = 0;
};
IntRange parseRangeOption(Context& ctx, const std::string& name);

// "--rows A-B --cols C-D" of the card and the layout: grid rows and columns from 1, the columns
// within 1..49.
GridRect parseGridSelection(Context& ctx);

// "(--keep | --delete) [--in FILE.lcv] [--out FILE.lcv]".
struct NumberFilterOptions {
  bool keep = true;
  std::optional<std::string> in, out;
};
NumberFilterOptions parseNumberFilterOptions(Context& ctx);

// Runs the number filter of a view over the list and prints its log row (caption, numbers, the
// combinations left); no number in the selection: the message on stderr and exit code 1.
int runNumberFilter(Context& ctx, Workspace& s, const NumberFilterOptions& o, const std::vector<std::string>& cells,
                    const std::string& caption, int newest);
int runNumberFilter(Context& ctx, Workspace& s, const NumberFilterOptions& o, const std::vector<int>& numbers,
                    const std::string& caption, int newest);

// Splits "SUB args..." off the arguments: the subcommand when the first argument is one of
// `subcommands`, else empty (the command's own form).
std::string takeSubcommand(Context& ctx, const std::vector<std::string>& subcommands);

}  // namespace tombaro::cli
