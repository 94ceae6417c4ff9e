/*
 * Keeps one process-wide, name-sorted table of commands, filled by Registrar objects during static
 * start-up. Also provides an argument list that the option readers consume as they go. flag,
 * option, intOption and options each remove what they match, so positional, called last, sees only
 * what no reader took and rejects any "--x" left over. runSubcommand takes the first argument as
 * the subcommand name and runs the matching handler on a new Context holding the remaining
 * arguments. recordField escapes text for tab-separated output.
 */
#include "cli.h"

#include <algorithm>

#include "base/text.h"

namespace tombaro::cli {

namespace {
// A function-local static is built on first use, so Registrar objects in other files can register
// during their own static initialisation whatever order those files initialise in.
std::vector<Command>& registry() {
  static std::vector<Command> list;
  return list;
}
}  // namespace

void registerCommand(const Command& command) {
  registry().push_back(command);
  // The table is re-sorted after every insertion so commands() lists by name whatever order the
  // files register in. The comparison is by string content, not by pointer, and duplicate names
  // are kept.
  std::sort(registry().begin(), registry().end(),
            [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
}

const std::vector<Command>& commands() { return registry(); }

bool Args::flag(const std::string& name) {
  // Only an exact "--name" matches, so "--name=x" is never a flag. Only the first occurrence is
  // removed, so a repeated flag leaves a copy for positional() to reject.
  const auto it = std::find(args_.begin(), args_.end(), "--" + name);
  if (it == args_.end()) return false;
  args_.erase(it);
  return true;
}

std::optional<std::string> Args::option(const std::string& name) {
  const std::string key = "--" + name;
  for (auto it = args_.begin(); it != args_.end(); ++it) {
    if (*it == key) {
      // A trailing "--name" with nothing after it is a usage error, not an absent option.
      if (std::next(it) == args_.end()) throw UsageError{key + " needs a value"};
      std::string v = *std::next(it);
      // The key and its value are both removed. The function returns at once, so the invalidated
      // iterator is never used again.
      args_.erase(it, it + 2);
      return v;
    }
    // For "--len=5" the key is "--len" (5 characters), and substr(6) gives "5". "--len=" yields an
    // empty value rather than nullopt.
    if (it->starts_with(key + "=")) {
      std::string v = it->substr(key.size() + 1);
      args_.erase(it);
      return v;
    }
  }
  return std::nullopt;
}

std::string recordField(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // Backslash is doubled as well, so a real tab (written \t) never reads the same as a literal
      // backslash followed by t (written \\t).
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

int runSubcommand(Context& ctx, std::initializer_list<Subcommand> subcommands) {
  const auto& raw = ctx.args.raw();
  if (raw.empty()) throw UsageError{"a subcommand expected"};
  const std::string name = raw.front();
  for (const Subcommand& sub : subcommands) {
    if (name != sub.name) continue;
    // The new context shares the paths and streams but gets a fresh default host. For raw ["get",
    // "12"] the subcommand sees ["12"]. An option placed before the name is itself taken as the
    // name and ends as an unknown subcommand.
    Context subContext{ctx.paths, Args(std::vector<std::string>(raw.begin() + 1, raw.end())), ctx.out, ctx.err, {}};
    try {
      return sub.run(subContext);
    } catch (const Failed&) {
      return 1;
    }
  }
  throw UsageError{"unknown subcommand \"" + name + "\""};
}

int Args::intOption(const std::string& name, int def) { return intOption(name).value_or(def); }

std::optional<int> Args::intOption(const std::string& name) {
  const auto v = option(name);
  if (!v) return std::nullopt;
  const auto n = parseInt(*v);
  // A value that parseInt rejects, such as "--len abc", is a usage error that quotes the text.
  if (!n) throw UsageError{"--" + name + " needs an integer, not \"" + *v + "\""};
  return *n;
}

std::vector<std::string> Args::options(const std::string& name) {
  std::vector<std::string> r;
  while (auto v = option(name)) r.push_back(*v);
  return r;
}

std::vector<std::string> Args::positional() const {
  // A bare "--" (size 2) and single-dash words stay positional. Any longer "--" word left means no
  // reader took it.
  for (const auto& a : args_)
    if (a.starts_with("--") && a.size() > 2) throw UsageError{"unknown option " + a};
  return args_;
}

void Args::expectNone() const {
  // Reusing positional() means a leftover unknown option is reported as such before any stray
  // positional word.
  const auto rest = positional();
  if (!rest.empty()) throw UsageError{"unexpected argument \"" + rest.front() + "\""};
}

}  // namespace tombaro::cli
