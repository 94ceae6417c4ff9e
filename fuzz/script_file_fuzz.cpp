// Script files (".lsc", the current script ".lss"): any bytes are read as lines or refused as not
// text; lines saved and read again are the same lines; each line's fields and options read back as
// written, and every line can be shown in the script list.

#include "base/error.h"
#include "fuzz_check.h"
#include "scripts/script_file.h"
#include "scripts/script_line.h"
#include "scripts/script_options.h"
#include "stats/stat_list.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TStatList registry = [] {
    TStatList r;
    r.registerAll();
    return r;
  }();
  ScriptText lines;
  try {
    lines = decodeScriptFile(fuzz::asText(data, size));
  } catch (const Error&) {
    return 0;  // not text: the load fails with its message
  }
  check(decodeScriptFile(encodeScriptFile(lines)) == lines, "lines saved and read again are the same");
  for (const std::string& line : lines) {
    const ScriptLineFields fields = readScriptLine(line);
    const ScriptLineFields again = readScriptLine(composeScriptLine(fields));
    check(again.options == fields.options && again.filters == fields.filters && again.comment == fields.comment,
          "a line's fields read back as written");
    const ScriptLineOptions options = parseScriptOptions(fields.options);
    check(parseScriptOptions(writeScriptOptions(options)) == options, "options read back as written");
    scriptRowCells(viewScriptLine(line, registry));
  }
  return 0;
}
