// tombaro-cli methods: the registered statistic methods in registry order.

#include <ostream>

#include "cli.h"
#include "stats/registry_setup.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  ctx.args.expectNone();
  TStatList registry;
  prepareRegistry(registry, ctx.paths, nullptr, ctx.host);
  for (std::size_t i = 0; i < registry.count(); ++i)
    ctx.out << registry.code(i) << "\t" << registry.displayTitle(i, true) << "\n";
  return 0;
}

const Registrar reg({"methods", "methods",
                     "Print every registered statistic method: code, tab, title as the method lists show it.", run});

}  // namespace
}  // namespace tombaro::cli
