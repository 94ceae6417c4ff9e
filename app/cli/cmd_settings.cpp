// tombaro-cli settings: the data folder in use, then every key of the settings file with its
// effective value.

#include <ostream>

#include "cli.h"
#include "model/settings.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  ctx.args.expectNone();
  ctx.out << "DataFolder=" << ctx.paths.dataFolder().string() << "\n";
  for (const auto& [key, value] : AnalysisSettings(ctx.paths.settings()).effectiveValues())
    ctx.out << key << "=" << value << "\n";
  return 0;
}

const Registrar reg({"settings", "settings", "Print the data folder in use (DataFolder=DIR), then every key of the settings file as SECTION.Key=value.", run});

}  // namespace
}  // namespace tombaro::cli
