// tombaro-cli script run | script test: a forecast at one offset or a test over the last N draws,
// of a script file (the current script stays as it is). The stakes and the ratings go to the data
// folder's files. Output, tab-separated: after each pass one line per stake it made and the pass
// line; at the end the total line. A stop or a failure still prints them, the message goes to
// standard error and the exit code is 1.

#include "script_run.h"

#include <ostream>

#include "base/layout_file.h"
#include "base/strings.h"
#include "base/text.h"
#include "combs/generation.h"
#include "model/text_forms.h"
#include "runner/pass.h"
#include "runner/runner.h"
#include "scripts/script_commands.h"
#include "stakes_session.h"
#include "util/parallel.h"

namespace tombaro::cli {
namespace {

std::string cell(std::string text) { return replaceAll(std::move(text), "\t", " "); }
std::string money(Money m) { return formatFixed(moneyToFloat(m), 2); }

void printPass(Context& ctx, const PassReport& report) {
  for (const MadeStake& m : report.stakes) {
    const StakeRecord& r = m.record;
    ctx.out << "stake\t" << report.offset << '\t' << r.Draw << '\t' << m.line << '\t' << m.variant << '\t'
            << numbersText(r.Numbers, ";") << '\t' << r.Sample << '\t' << r.hits() << '\t' << money(r.Profit) << '\t'
            << cell(r.comment()) << '\n';
  }
  ctx.out << "pass\t" << report.offset << '\t' << report.draw << '\t' << report.stakes.size() << '\t' << report.hits
          << '\t' << money(report.profit) << '\n';
}

int runScriptFile(Context& ctx, bool test) {
  const auto seed = ctx.args.option("seed");
  const int threads = ctx.args.intOption("threads", parallelParts());
  const bool logging = ctx.args.flag("log");
  const int offset = ctx.args.intOption("offset", 0);
  const int tests = ctx.args.intOption("draws", 0);
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one script file expected"};
  if (threads < 1) throw UsageError{"--threads takes 1 or more"};
  std::uint64_t seedValue = 0;
  if (seed) {
    const auto v = parseInt64(*seed);
    if (!v) throw UsageError{"--seed takes an integer"};
    seedValue = static_cast<std::uint64_t>(*v);
  }

  auto w = openStakesWorkspace(ctx);
  Script script;
  if (!loadScriptFile(ctx.host, script, pos[0], false)) return 1;
  const int draws = w->archive.size();
  if (draws == 0) {
    ctx.host.error(str(Str::RunNoDraws));
    return 1;
  }
  if (test && (tests < 1 || tests > draws - 1)) throw UsageError{strf(Str::RunBadTestCount, draws - 1)};
  if (!test && (offset < 0 || offset >= draws))
    throw UsageError{"--offset " + std::to_string(offset) + " is outside the archive"};

  const LayoutFile layout(ctx.paths.layout());
  RunRequest request;
  request.lines = script.lines();
  request.test = test;
  request.offset = offset;
  request.tests = tests;
  request.seed = seedValue;
  request.threads = threads;
  request.logging = logging;
  request.checkOnLine = layout.flag(layout::StakesCheckOnLine);
  request.prefetchsEnabled = layout.flag(layout::PrefetchsEnabled);
  request.moveOffset = false;
  w->archive.setOffset(offset);
  // The list start-up generates is the current list a first current-list line takes.
  if (!passesIndependent(request.lines)) {
    const GenerationSettings& g = w->registry.generation();
    generateCombinations(w->combs.list, g.mode, g.parameters);
  }

  RunContext context{ctx.paths, w->archive, w->registry, w->sortedDraws(), w->combs, w->filterLog,
                     &w->buffer, w->stakes, w->systems.folder()};
  RunState state;
  RunCallbacks callbacks;
  callbacks.passDone = [&](const PassReport& report) { printPass(ctx, report); };
  const RunOutcome outcome = runScript(ctx.host, context, request, state, callbacks);
  ctx.out << "total\t" << outcome.passes << '\t' << outcome.stakes << '\t' << outcome.hits << '\t'
          << money(outcome.profit) << '\n';
  return outcome.completed ? 0 : 1;
}

}  // namespace

int scriptRun(Context& ctx) { return runScriptFile(ctx, false); }
int scriptTest(Context& ctx) { return runScriptFile(ctx, true); }

}  // namespace tombaro::cli
