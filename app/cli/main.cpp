// tombaro-cli: the program's engine without windows, over the same files and folder.

#include <iostream>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli.h"
#include "base/host.h"
#include "model/settings.h"
#include "net/tls_trust.h"

using namespace tombaro;

namespace {
// Reads --data DIR or --data=DIR anywhere among the arguments, takes the first remaining word as
// the command name, and runs the registered command of that name with a Context over the chosen
// data folder. Network trust from the settings is applied first and skipped when the settings
// cannot be read. Exit codes are 0 for success or help; 2 for no arguments, an unknown command or
// a usage error; and otherwise 1 or whatever the command returns.
void printHelp(std::ostream& out) {
  out << "Usage: tombaro-cli [--data DIR] COMMAND [ARGS...]\n\n"
         "The data folder is DIR when --data names one, else the program's folder; an installed copy\n"
         "keeps its data in $XDG_DATA_HOME/Tombaro_6r49 (by default ~/.local/share/Tombaro_6r49).\n"
         "\"tombaro-cli settings\" names the folder in use.\n\n"
         "Commands:\n";
  for (const auto& c : cli::commands()) out << "  " << c.usage << "\n      " << c.summary << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string dataFolder;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A final --data with no value after it falls through and is kept as an ordinary argument.
    if (args[i] == "--data" && i + 1 < args.size()) {
      dataFolder = args[++i];
    } else if (args[i].starts_with("--data=")) {
      // Seven characters is the length of "--data=", so "--data=/tmp/x" gives "/tmp/x".
      dataFolder = args[i].substr(7);
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.empty() || rest[0] == "--help" || rest[0] == "-h" || rest[0] == "help") {
    printHelp(std::cout);
    // No command at all prints help and exits 2; an explicit help request exits 0.
    return rest.empty() ? 2 : 0;
  }
  const std::string name = rest[0];
  rest.erase(rest.begin());
  for (const auto& c : cli::commands()) {
    if (name != c.name) continue;
    cli::Context ctx{DataPaths::forExecutable(dataFolder), cli::Args(rest), std::cout, std::cerr, {}};
    try {
      // Every request trusts the certificates of NETWORK.CaFile besides the system's. A settings
      // file that cannot be read stops only the commands that read it, with its own message.
      try {
        net::applyNetworkTrust(AnalysisSettings(ctx.paths.settings()).loadNetwork(), ctx.paths.dataFolder());
      } catch (const SettingsReadError&) {
      }
      // A --help among the command's arguments prints only that command's usage and summary, after
      // trust has been applied.
      if (ctx.args.flag("help")) {
        std::cout << "Usage: tombaro-cli " << c.usage << "\n" << c.summary << "\n";
        return 0;
      }
      return c.run(ctx);
    } catch (const cli::UsageError& e) {
      // A usage error prints the message and the command's usage line, and exits 2.
      std::cerr << "tombaro-cli " << name << ": " << e.message << "\nUsage: tombaro-cli " << c.usage << "\n";
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "tombaro-cli " << name << ": " << consoleText(e.what()) << "\n";
      return 1;
    } catch (...) {
      std::cerr << "tombaro-cli " << name << ": unknown failure\n";
      return 1;
    }
  }
  // Reached only when no registered command has this name.
  std::cerr << "tombaro-cli: unknown command \"" << name << "\" (see --help)\n";
  return 2;
}
