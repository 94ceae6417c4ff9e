/*
 * Turns the argument list into a CommandLine by matching each argument against the known switch
 * names through isSwitch.
 */
#include "base/command_line.h"

#include "base/text.h"

namespace tombaro {

bool isSwitch(const std::string& arg, const std::string& name) {
  // The length check asks for an exact match after the prefix, so `--restarts` does not match
  // `restart`; the empty prefix lets a bare name match.
  for (const char* prefix : {"--", "-", "/", "\\", ""}) {
    const std::string p(prefix);
    if (arg.size() == p.size() + name.size() && arg.compare(0, p.size(), p) == 0 &&
        iequalsAscii(std::string_view(arg).substr(p.size()), name))
      return true;
  }
  return false;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (isSwitch(a, "restart")) cl.restart = true;
    else if (isSwitch(a, "loadonly")) cl.loadOnly = true;
    else if (isSwitch(a, "fullrecreate")) cl.fullRecreate = true;
    else if (isSwitch(a, "fullrefresh")) cl.fullRefresh = true;
    else if (isSwitch(a, "no-language")) cl.noLanguage = true;
    else if (isSwitch(a, "data") && i + 1 < args.size()) cl.dataFolder = args[++i];
    else if (startsWithI(a, "--data=")) cl.dataFolder = a.substr(7);
  }
  return cl;
}

}  // namespace tombaro
