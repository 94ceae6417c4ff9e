// tombaro-cli prefetch: the prefetch files of the methods with a norm (how often each value occurs
// among all combinations).

#include <ostream>

#include "cli_session.h"
#include "combs/prefetch.h"

namespace tombaro::cli {
namespace {

// Unchanged files are kept unless --force is given. One failed method does not stop the others.
int run(Context& ctx) {
  const bool force = ctx.args.flag("force");
  const auto codes = ctx.args.positional();
  auto w = openWorkspace(ctx);
  const TStatList& registry = w->registry;

  std::vector<std::size_t> entries;
  // With no codes, every registry entry whose statistic class has a norm is taken, in registry
  // order. With codes, a code without a norm is a usage error before any file is touched, and a
  // code given twice is processed twice.
  if (codes.empty()) {
    for (std::size_t i = 0; i < registry.count(); ++i)
      if (registry.entry(i).StatClass->hasNorm()) entries.push_back(i);
  } else {
    for (const auto& code : codes) {
      const std::size_t i = entryOfCode(*w, code);
      if (!registry.entry(i).StatClass->hasNorm()) throw UsageError{"method " + code + " has no norm"};
      entries.push_back(i);
    }
  }

  int failed = 0;
  for (std::size_t i : entries) {
    const std::string code = registry.code(i);
    std::optional<PrefetchData> data;
    // Without --force, data stays empty when the existing file is missing or cannot be used, so
    // the next line creates it. With --force, data is always empty and the file is always created.
    if (!force) data = readPrefetchFile(registry, i, ctx.paths).data;  // a damaged file is made again
    if (!data) data = createPrefetchFile(ctx.host, registry, i, ctx.paths);
    // A failed creation is counted and skipped, so the exit code is 1 if any method failed, even
    // when others succeeded.
    if (!data) {
      ++failed;
      continue;
    }
    ctx.out << code << "\t" << data->records.size() << "\t" << data->minCount << "\t" << data->maxCount << "\n";
  }
  return failed ? 1 : 0;
}

const Registrar reg({"prefetch", "prefetch [--force] [CODE ...]",
                     "Create the missing prefetch files (all methods with a norm unless codes are given; --force "
                     "recreates them); prints code, values, smallest and largest count per file (tab-separated).",
                     run});

}  // namespace
}  // namespace tombaro::cli
