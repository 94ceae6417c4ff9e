// tombaro-cli graph CODE: the graphs tab's drawing of one graph method, as text.

#include <ostream>

#include "cli_session.h"
#include "util/format.h"
#include "views/draw_graph.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  const int length = ctx.args.intOption("len", 100);
  const int offset = ctx.args.intOption("offset", 0);
  const bool sorted = ctx.args.flag("sorted");
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one method code expected"};
  if (length < 1) throw UsageError{"--len must be at least 1"};
  if (offset < 0) throw UsageError{"--offset must not be negative"};
  auto s = openSession(ctx);
  const std::size_t entry = entryOfCode(*s, pos[0]);
  if (!s->registry.entry(entry).StatClass->graph()) throw UsageError{pos[0] + " is not a graph method"};
  const DrawGraph g = computeDrawGraph({s->registry, s->archive.draws(), offset, length, static_cast<int>(entry),
                                        sorted, s->registry.displayTitle(entry, true)});
  for (std::size_t k = 0; k < g.measures.size(); ++k) ctx.out << g.drawNumbers[k] << "\t" << g.measures[k] << "\n";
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
