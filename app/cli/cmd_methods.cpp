// tombaro-cli methods: the registered statistic methods in registry order.

#include <ostream>

#include "cli_session.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  ctx.args.expectNone();
  const auto w = openWorkspace(ctx, false);
  const TStatList& registry = w->registry;
  for (std::size_t i = 0; i < registry.count(); ++i)
    ctx.out << registry.code(i) << "\t" << registry.displayTitle(i, true) << "\n";
  return 0;
}

const Registrar reg({"methods", "methods",
                     "Print every registered statistic method: code, tab, title as the method lists show it.", run});

}  // namespace
}  // namespace tombaro::cli
