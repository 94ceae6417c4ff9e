// tombaro-cli combs: generating the combination list, and filtering it by the values of a method's
// statistics table as the statistics tab's keep and delete commands do.

#include <algorithm>
#include <ostream>

#include "base/text.h"
#include "cli_session.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "combs/generation.h"
#include "model/combinatorics.h"
#include "model/settings.h"
#include "views/draw_stats.h"

namespace tombaro::cli {
namespace {

// The file is written only when --out is given, and the combination count is printed in either
// case.
void finish(Context& ctx, const CombList& list, const std::optional<std::string>& out) {
  if (out) writeCombinationFile(*out, list);
  ctx.out << list.count() << "\n";
}

int generate(Context& ctx) {
  // The stored generation settings are the defaults, and --mode and --params override them one by
  // one.
  GenerationSettings g = AnalysisSettings(ctx.paths.settings()).loadGeneration();
  g.mode = ctx.args.intOption("mode", g.mode);
  if (const auto p = ctx.args.option("params")) g.parameters = *p;
  const auto out = ctx.args.option("out");
  // expectNone comes after every option is read, so any argument left over is an error.
  ctx.args.expectNone();
  // The mode must lie in 0..kGenerationModes-1.
  if (g.mode < 0 || g.mode >= kGenerationModes) throw UsageError{"--mode must be 0..4"};
  // The from-file mode needs a file name. Parameters made only of spaces count as missing because
  // they are trimmed before the check.
  if (g.mode == kGenerateFromFile && trim(g.parameters).empty())
    throw UsageError{"--mode 4 reads a list file: name it with --params FILE"};
  CombList list;
  list.reserve(kTotalCombinations);
  generateCombinations(list, g.mode, g.parameters);
  finish(ctx, list, out);
  return 0;
}

int filter(Context& ctx) {
  // Without --len the statistics cover 1000 draws.
  const int length = ctx.args.intOption("len", 1000);
  const int offset = ctx.args.intOption("offset", 0);
  // Every option is consumed before positional(), so none of them counts as unknown.
  const std::vector<std::string> values = ctx.args.options("value");
  const bool keep = ctx.args.flag("keep");
  const bool remove = ctx.args.flag("delete");
  const bool sorted = ctx.args.flag("sorted");
  const auto in = ctx.args.option("in");
  const auto out = ctx.args.option("out");
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one method code expected"};
  if (length < 1) throw UsageError{"--len must be at least 1"};
  if (offset < 0) throw UsageError{"--offset must not be negative"};
  if (values.empty()) throw UsageError{"at least one --value expected"};
  // Equal flags cover both mistakes: neither given, or both given.
  if (keep == remove) throw UsageError{"either --keep or --delete expected"};

  auto w = openWorkspace(ctx);
  // The offset is checked against the archive before the method code is looked up.
  checkOffset(*w, offset);
  const std::size_t entry = entryOfCode(*w, pos[0]);
  const DrawStatsTable table =
      computeDrawStats({w->registry, w->archive.draws(), offset, length, static_cast<int>(entry), sorted});
  std::vector<TStatDrawItem> records;
  std::vector<std::string> texts;
  for (const std::string& v : values) {
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [&](const DrawStatsRow& r) { return r.cells[kColValue] == v; });
    // One value without a row aborts the whole command before any list is built or filtered.
    if (row == table.rows.end()) throw UsageError{"no row of the " + pos[0] + " table has the value \"" + v + "\""};
    records.push_back(row->item);
    texts.push_back(v);
  }

  CombLists lists;
  // Without --in the list starts from every combination.
  startCombList(lists.list, in);
  FilterLog log;
  // The filter gets the records and texts in the order the values were given, plus the method's
  // display title. keep chooses keeping over deleting.
  filterBySelectedValues(ctx.host, lists, log, w->registry, entry, records, texts,
                         w->registry.displayTitle(entry, true), keep,
                         newestDrawInUse(w->archive.size(), offset), sorted);
  finish(ctx, lists.list, out);
  return 0;
}

// The subcommand is dispatched by hand, so a Failed thrown by generate or filter is not turned
// into exit code 1 here, unlike in runSubcommand.
int run(Context& ctx) {
  const auto& raw = ctx.args.raw();
  if (raw.empty()) throw UsageError{"gen or filter expected"};
  const std::string sub = raw.front();
  std::vector<std::string> rest(raw.begin() + 1, raw.end());
  // The subcommand gets only the arguments after its name, with a fresh default host.
  Context subContext{ctx.paths, Args(std::move(rest)), ctx.out, ctx.err, {}};
  if (sub == "gen") return generate(subContext);
  if (sub == "filter") return filter(subContext);
  throw UsageError{"unknown subcommand \"" + sub + "\""};
}

const Registrar reg({"combs",
                     "combs gen [--mode M] [--params TEXT] [--out FILE.lcv] | combs filter CODE --len N --value TEXT "
                     "[--value TEXT ...] (--keep | --delete) [--offset K] [--sorted] [--in FILE.lcv] [--out FILE.lcv]",
                     "Generate the combination list (mode and parameters default to the settings) or filter it by "
                     "values of a method's statistics table; prints the number of combinations.",
                     run});

}  // namespace
}  // namespace tombaro::cli
