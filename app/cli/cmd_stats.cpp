// tombaro-cli stats CODE: the draw statistics table of one method.

#include <ostream>

#include "cli_session.h"
#include "combs/prefetch.h"
#include "base/strings.h"
#include "views/draw_stats.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  const StretchOptions o = parseStretchOptions(ctx, 1000);
  auto w = openWorkspace(ctx);
  checkOffset(*w, o.offset);
  const std::size_t entry = entryOfCode(*w, o.code);
  std::optional<PrefetchData> prefetch;
  if (w->registry.entry(entry).StatClass->hasNorm()) {
    PrefetchRead read = readPrefetchFile(w->registry, entry, ctx.paths);
    // A damaged file is never used: the norms stay "-" and the user is told why.
    if (read.state == PrefetchRead::State::Damaged)
      ctx.host.error(strf(Str::PrefetchOpenError, prefetchFile(ctx.paths, w->registry.code(entry)).string(), read.problem));
    prefetch = std::move(read.data);
  }
  DrawStatsTable table = computeDrawStats({w->registry, w->archive.draws(), o.offset, o.length,
                                           static_cast<int>(entry), o.sorted, true, prefetch ? &*prefetch : nullptr});
  sortDrawStats(table.rows, kColCount, 0);  // the table's initial order
  for (int c = 0; c < kStatColumns; ++c) ctx.out << (c ? "\t" : "") << statColumnCaption(c);
  ctx.out << "\n";
  for (const auto& row : table.rows) {
    for (int c = 0; c < kStatColumns; ++c) ctx.out << (c ? "\t" : "") << row.cells[static_cast<std::size_t>(c)];
    ctx.out << "\n";
  }
  return 0;
}

const Registrar reg({"stats", "stats CODE [--len N] [--offset K] [--sorted]",
                     "Print the statistics table of a method: captions, then one row per value (tab-separated).",
                     run});

}  // namespace
}  // namespace tombaro::cli
