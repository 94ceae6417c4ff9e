// tombaro-cli graph CODE: the graphs tab's drawing of one graph method, as text.

#include <ostream>

#include "base/format.h"
#include "cli_session.h"
#include "views/draw_graph.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  // Without --len the stretch covers 100 draws.
  const StretchOptions o = parseStretchOptions(ctx, 100);
  auto w = openWorkspace(ctx);
  checkOffset(*w, o.offset);
  const std::size_t entry = entryOfCode(*w, o.code);
  // A code whose class does not draw a graph is a usage error.
  if (!w->registry.entry(entry).StatClass->graph()) throw UsageError{o.code + " is not a graph method"};
  const DrawGraph g = computeDrawGraph({w->registry, w->archive.draws(), o.offset, o.length, static_cast<int>(entry),
                                        o.sorted, w->registry.displayTitle(entry, true)});
  // drawNumbers and measures are read in step, one "draw number, tab, measure" line per draw.
  for (std::size_t k = 0; k < g.measures.size(); ++k) ctx.out << g.drawNumbers[k] << "\t" << g.measures[k] << "\n";
  // An empty stretch prints no average or mode lines.
  if (g.measures.empty()) return 0;
  ctx.out << "average\t" << formatShortest(g.summary.average) << "\n";
  ctx.out << "mode\t" << g.summary.mostFrequent << "\n";
  return 0;
}

const Registrar reg({"graph", "graph CODE [--len N] [--offset K] [--sorted]",
                     "Print a graph method's measure per draw of the stretch (oldest first), then its average "
                     "and most frequent value.",
                     run});

}  // namespace
}  // namespace tombaro::cli
