// tombaro-cli script: the current script of the data folder (or a script file) shown line by line,
// and the script tab's commands on it. Every change saves the current script; a failure prints
// the program's message and changes nothing.

#include <algorithm>
#include <ostream>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "cli_session.h"
#include "scripts/script_commands.h"
#include "scripts/script_form.h"
#include "scripts/script_line.h"
#include "script_run.h"

namespace tombaro::cli {
namespace {

// A false result from a command that saves the script becomes a failure exit. The command has
// already shown its message, and nothing else is printed.
void require(bool saved) {
  if (!saved) throw Failed{};
}

// A 1-based line number of the script; the record message for one outside it.
int lineIndex(Context& ctx, const Script& script, const std::string& text) {
  // A word that is not a number is a usage error. A number outside 1 to size() gets the
  // record-not-found message through the host before the failure, and "3" becomes index 2.
  const auto n = parseInt(text);
  if (!n) throw UsageError{"a line number expected, not \"" + text + "\""};
  if (*n < 1 || *n > script.size()) {
    ctx.host.error(strf(Str::ScriptRecordNotFound, *n));
    throw Failed{};
  }
  return *n - 1;
}

// Only tabs are replaced, so a filter or comment cannot add fields to the row.
std::string cell(std::string text) { return replaceAll(std::move(text), "\t", " "); }

int show(Context& ctx) {
  const bool raw = ctx.args.flag("raw");
  const auto pos = ctx.args.positional();
  if (pos.size() > 1) throw UsageError{"at most one script file expected"};
  // A script file is read in place of the current script, which stays as it is on disk.
  const auto w = pos.empty() ? openCurrentScript(ctx) : std::make_unique<Workspace>(ctx.paths);
  Script& script = w->script;
  if (!pos.empty() && !loadScriptFile(ctx.host, script, pos[0], false)) throw Failed{};
  // Raw output needs no registry and prints each stored line unchanged.
  if (raw) {
    for (const std::string& line : script.lines()) ctx.out << line << "\n";
    return 0;
  }
  // The registry is prepared only for the formatted view, which viewScriptLine needs to read each
  // line.
  prepareRegistry(ctx, *w);
  const TStatList& registry = w->registry;
  for (int i = 0; i < script.size(); ++i) {
    ctx.out << i + 1;
    const ScriptLineView view = viewScriptLine(script.lines()[static_cast<std::size_t>(i)], registry);
    if (view.separator) {
      // A separator prints its number and eleven tabs. This matches the field count of a line with
      // three option forms, seven filters and a comment.
      ctx.out << std::string(11, '\t') << "\n";
      continue;
    }
    ctx.out << '\t' << writeScriptOptions(view.options) << '\t' << shortScriptOptions(view.options) << '\t'
            << displayScriptOptions(view.options);
    for (const std::string& filter : view.filters) ctx.out << '\t' << cell(filter);
    ctx.out << '\t' << cell(view.comment) << "\n";
  }
  return 0;
}

int load(Context& ctx) {
  const bool append = ctx.args.flag("append");
  const auto pos = ctx.args.positional();
  // Exactly one file is taken. --append is passed to openScriptFile, and the resulting line count
  // is printed.
  if (pos.size() != 1) throw UsageError{"one script file expected"};
  const auto w = openCurrentScript(ctx);
  Script& script = w->script;
  require(openScriptFile(ctx.host, script, pos[0], append));
  ctx.out << script.size() << "\n";
  return 0;
}

int save(Context& ctx) {
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one script file expected"};
  const auto w = openCurrentScript(ctx);
  const Script& script = w->script;
  // An empty script is refused as a usage error before any file is written.
  if (!canSaveScript(script)) throw UsageError{"the script has no lines to save"};
  require(saveScriptFile(ctx.host, script, pos[0]));
  ctx.out << script.size() << "\n";
  return 0;
}

void printLine(Context& ctx, const Script& script, const ScriptChange& change) {
  // The change must have been saved. The new row is printed 1-based with its text as now stored.
  require(change.saved);
  ctx.out << change.row + 1 << '\t' << script.line(change.row) << "\n";
}

int add(Context& ctx) {
  const bool separator = ctx.args.flag("separator");
  const auto comment = ctx.args.option("comment");
  const auto pos = ctx.args.positional();
  if (separator) {
    // --separator stands alone, and the script must already have lines. The separator is appended
    // as an empty line.
    if (comment || !pos.empty()) throw UsageError{"--separator takes no other argument"};
    const auto w = openCurrentScript(ctx);
    Script& script = w->script;
    if (!canAddSeparator(script)) throw UsageError{"a separator needs a script with lines"};
    printLine(ctx, script, appendScriptLine(ctx.host, script, ""));
    return 0;
  }
  if (pos.empty()) throw UsageError{"the options of the line expected"};
  // The first positional word is the options, followed by up to kFiltersPerLine filters.
  if (pos.size() > 1 + kFiltersPerLine) throw UsageError{"at most seven filters expected"};
  // The form starts from an empty line. The options are parsed with drawsExclude raised to at
  // least 0 (for example, -3 becomes 0), and the filters fill slots from the first in order.
  ScriptLineForm form = scriptLineForm("", 0);
  form.options = parseScriptOptions(pos[0]);
  form.options.drawsExclude = std::max(form.options.drawsExclude, 0);
  for (std::size_t i = 1; i < pos.size(); ++i) form.filters[i - 1] = pos[i];
  form.comment = comment.value_or("");
  // The form is checked before the script is opened, so a refused line never touches the file.
  if (const auto refusal = checkScriptLineForm(form)) throw UsageError{refusal->message};
  const auto w = openCurrentScript(ctx);
  Script& script = w->script;
  printLine(ctx, script, appendScriptLine(ctx.host, script, scriptLineOf(form)));
  return 0;
}

int clone(Context& ctx) {
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one line number expected"};
  const auto w = openCurrentScript(ctx);
  Script& script = w->script;
  const int index = lineIndex(ctx, script, pos[0]);
  if (!canEditLine(script, index)) throw UsageError{"line " + pos[0] + " is a separator"};
  // The copy is the line rewritten through its form by scriptLineOf, not the raw text, and it is
  // appended at the end.
  const std::string line = scriptLineOf(scriptLineForm(script.line(index), 0));
  printLine(ctx, script, appendScriptLine(ctx.host, script, line));
  return 0;
}

int remove(Context& ctx) {
  const auto pos = ctx.args.positional();
  if (pos.empty()) throw UsageError{"the numbers of the lines to delete expected"};
  const auto w = openCurrentScript(ctx);
  Script& script = w->script;
  std::vector<int> rows;
  // Every number is validated before anything is removed, so one bad number aborts the whole
  // delete.
  for (const std::string& n : pos) rows.push_back(lineIndex(ctx, script, n));
  require(removeScriptLines(ctx.host, script, rows));
  ctx.out << script.size() << "\n";
  return 0;
}

int clear(Context& ctx) {
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  const auto w = openCurrentScript(ctx);
  Script& script = w->script;
  if (!canSaveScript(script)) throw UsageError{"the script has no lines"};
  std::vector<int> rows;
  // Every index from 0 to size()-1 is collected and removed in one call, and the size afterwards
  // is printed.
  for (int i = 0; i < script.size(); ++i) rows.push_back(i);
  require(removeScriptLines(ctx.host, script, rows));
  ctx.out << script.size() << "\n";
  return 0;
}

int move(Context& ctx) {
  const auto pos = ctx.args.positional();
  // Exactly two words are taken: a line number and the literal up or down.
  if (pos.size() != 2 || (pos[1] != "up" && pos[1] != "down")) throw UsageError{"a line number and up or down expected"};
  const auto w = openCurrentScript(ctx);
  Script& script = w->script;
  const int index = lineIndex(ctx, script, pos[0]);
  // Up moves by -1 and down by +1. A move that canMoveLine rejects is a usage error before
  // anything is saved.
  const int delta = pos[1] == "up" ? -1 : 1;
  if (!canMoveLine(script, index, delta)) throw UsageError{"line " + pos[0] + " cannot move " + pos[1]};
  const ScriptChange change = moveScriptLine(ctx.host, script, index, delta);
  require(change.saved);
  // The moved line's new position is printed 1-based.
  ctx.out << change.row + 1 << "\n";
  return 0;
}

int run(Context& ctx) {
  // Run and test are delegated to scriptRun and scriptTest; the other subcommands are defined
  // above.
  return runSubcommand(ctx, {{"show", show},
                             {"load", load},
                             {"save", save},
                             {"add", add},
                             {"clone", clone},
                             {"delete", remove},
                             {"clear", clear},
                             {"move", move},
                             {"run", scriptRun},
                             {"test", scriptTest}});
}

const Registrar reg({"script",
                     "script show [FILE] [--raw] | script load FILE [--append] | script save FILE | "
                     "script add OPTIONS [FILTER ...] [--comment TEXT] | script add --separator | script clone N | "
                     "script delete N... | script clear | script move N up|down | "
                     "script run FILE [--offset K] [--seed S] [--threads T] [--log] | "
                     "script test FILE --draws N [--seed S] [--threads T] [--log]",
                     "The current script (or a script file) one line per row: number, options written, short and "
                     "displayed, seven filters, comment (--raw: the lines as stored); the script tab's commands on "
                     "the current script, which is saved after each change; run and test run a script file as a forecast "
                     "or a test over the last N draws: stake and pass lines, then rating and total lines.",
                     run});

}  // namespace
}  // namespace tombaro::cli
