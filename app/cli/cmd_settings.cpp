// tombaro-cli settings: every key of the settings file with its effective value.

#include <ostream>

#include "cli.h"
#include "model/settings.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  ctx.args.expectNone();
  for (const auto& [key, value] : AnalysisSettings(ctx.paths.settings()).effectiveValues())
    ctx.out << key << "=" << value << "\n";
  return 0;
}

const Registrar reg({"settings", "settings", "Print every key of the settings file as SECTION.Key=value.", run});

}  // namespace
}  // namespace tombaro::cli
