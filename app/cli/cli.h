#pragma once
// The command-line front: a table of subcommands, each in its own file, registered at start.

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/host.h"
#include "base/paths.h"

namespace tombaro::cli {

// The arguments after the subcommand name.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
  // "--name" present (removed from the list).
  bool flag(const std::string& name);
  // "--name VALUE" or "--name=VALUE" (removed); nullopt when absent. Throws when VALUE is missing.
  std::optional<std::string> option(const std::string& name);
  int intOption(const std::string& name, int def);
  std::optional<int> intOption(const std::string& name);
  // Every "--name VALUE" (removed), in order.
  std::vector<std::string> options(const std::string& name);
  // What is left; throws when an unknown "--option" remains.
  std::vector<std::string> positional() const;
  // Throws when anything is left (a command that takes no arguments).
  void expectNone() const;
  const std::vector<std::string>& raw() const { return args_; }

 private:
  std::vector<std::string> args_;
};

struct Context {
  DataPaths paths;
  Args args;
  std::ostream& out;
  std::ostream& err;
  ConsoleHost host;
};

struct Command {
  const char* name;
  const char* usage;    // "draws import FILE | draws export FILE | ..."
  const char* summary;  // one line
  int (*run)(Context&);
};

void registerCommand(const Command& command);
const std::vector<Command>& commands();

struct Registrar {
  explicit Registrar(const Command& command) { registerCommand(command); }
};

// A text field of a record: backslash, tab, CR and LF written as \\, \t, \r and \n.
std::string recordField(std::string_view text);

// A usage error: printed with the command's usage, exit code 2.
struct UsageError {
  std::string message;
};

// A failure whose message has been shown already: exit code 1.
struct Failed {};

// A command with subcommands ("script add ..."): the first argument picks the subcommand, which
// gets the arguments after it. A usage error when none or an unknown one is named.
struct Subcommand {
  const char* name;
  int (*run)(Context&);
};
int runSubcommand(Context& ctx, std::initializer_list<Subcommand> subcommands);

}  // namespace tombaro::cli
