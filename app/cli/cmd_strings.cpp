// tombaro-cli strings: the built-in string table in the language module form.

#include <ostream>

#include "base/strings.h"
#include "cli.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  ctx.args.expectNone();
  ctx.out << builtinLanguageModule();
  return 0;
}

const Registrar reg({"strings", "strings",
                     "Print the built-in texts as a language module (a start for a translation).", run});

}  // namespace
}  // namespace tombaro::cli
