// tombaro-cli repeats: the repeats analysis of the newest draws of the whole archive.

#include <ostream>

#include "view_options.h"
#include "views/repeats.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  // Both options default to 100 and must be at least 1. They are checked before the workspace is
  // opened, so a bad option opens nothing.
  const int length = ctx.args.intOption("len", 100);
  const int deep = ctx.args.intOption("deep", 100);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  if (length < 1) throw UsageError{"--len must be at least 1"};
  if (deep < 1) throw UsageError{"--deep must be at least 1"};
  auto s = openWorkspace(ctx);
  const RepeatsAnalysis a = analyzeRepeats(s->archive.draws(), length, deep);
  for (const RepeatsRow& row : a.rows)
    ctx.out << row.draw << '\t' << row.matches << '\t' << row.repeats << '\t' << a.drawList(row) << '\n';
  // The closing line holds the largest match count over the analysis.
  ctx.out << "max\t" << a.largestMatch << '\n';
  return 0;
}

const Registrar reg({"repeats", "repeats [--len N] [--deep D]",
                     "Print the repeats of the N newest draws (100) against the D draws before each (100): draw, "
                     "match count, repeats, the earlier draws; then the largest match count.",
                     run});

}  // namespace
}  // namespace tombaro::cli
