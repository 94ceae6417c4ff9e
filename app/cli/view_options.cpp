/*
 * Reads the options the views share from ctx.args, throwing UsageError on bad values, and runs the
 * number filter over a combination list started from --in, writing --out and printing the log's
 * last row. takeSubcommand replaces ctx.args with the words after the subcommand, so it has to run
 * before the options are read.
 */
#include "view_options.h"

#include <algorithm>
#include <ostream>

#include "base/error.h"
#include "base/text.h"
#include "combs/comb_list.h"
#include "combs/filtering.h"
#include "combs/generation.h"
#include "base/strings.h"
#include "model/numbers.h"

namespace tombaro::cli {

ViewStretch parseViewStretch(Context& ctx, int defaultLength) {
  ViewStretch v;
  v.length = ctx.args.intOption("len", defaultLength);
  if (v.length < 1) throw UsageError{"--len must be at least 1"};
  v.offset = parseOffsetOption(ctx);
  return v;
}

int parseOffsetOption(Context& ctx) {
  const int offset = ctx.args.intOption("offset", 0);
  if (offset < 0) throw UsageError{"--offset must not be negative"};
  return offset;
}

IntRange parseRangeOption(Context& ctx, const std::string& name) {
  const auto text = ctx.args.option(name);
  if (!text) throw UsageError{"--" + name + " A-B expected"};
  // Without a dash both ends are the same number: "--rows 5" gives 5-5, "3-7" gives 3 and 7, and
  // "7-3" or "0-2" throws.
  const std::size_t dash = text->find('-');
  const auto first = parseInt(trimView(std::string_view(*text).substr(0, dash)));
  const auto last = dash == std::string::npos ? first : parseInt(trimView(std::string_view(*text).substr(dash + 1)));
  if (!first || !last || *first < 1 || *last < *first)
    throw UsageError{"--" + name + " needs A-B with 1 <= A <= B, not \"" + *text + "\""};
  return {*first, *last};
}

GridRect parseGridSelection(Context& ctx) {
  const IntRange rows = parseRangeOption(ctx, "rows");
  const IntRange cols = parseRangeOption(ctx, "cols");
  // GridRect takes the columns as its first and third values and the rows as its second and
  // fourth.
  const GridRect selection{cols.first, rows.first, cols.last, rows.last};
  if (!selectsNumberColumns(selection)) throw UsageError{"--cols must lie within 1-49"};
  return selection;
}

NumberFilterOptions parseNumberFilterOptions(Context& ctx) {
  NumberFilterOptions o;
  const bool keep = ctx.args.flag("keep");
  const bool remove = ctx.args.flag("delete");
  // Both flags or neither is a usage error, so exactly one of keep and delete is chosen.
  if (keep == remove) throw UsageError{"either --keep or --delete expected"};
  o.keep = keep;
  o.in = ctx.args.option("in");
  o.out = ctx.args.option("out");
  return o;
}

int runNumberFilter(Context& ctx, Workspace& s, const NumberFilterOptions& o, const std::vector<std::string>& cells,
                    const std::string& caption, int newest) {
  std::vector<int> numbers;
  // A cell that is not a number leaves the list empty, and the overload below then reports that
  // there are no values.
  try {
    numbers = numbersOfCells(cells);
  } catch (const Error&) {
    // no number: said below
  }
  return runNumberFilter(ctx, s, o, numbers, caption, newest);
}

int runNumberFilter(Context& ctx, Workspace& s, const NumberFilterOptions& o, const std::vector<int>& numbers,
                    const std::string& caption, int newest) {
  // Only game numbers count, so a list holding none ends with exit code 1 before any combination
  // list is started.
  if (std::none_of(numbers.begin(), numbers.end(), isGameNumber)) {
    ctx.err << str(Str::NoValuesForFilter) << "\n";
    return 1;
  }
  CombLists lists;
  startCombList(lists.list, o.in);
  FilterLog log;
  // A negative newest index is passed on as 0.
  filterByNumbers(ctx.host, lists, log, s.registry, numbers, caption, o.keep, std::max(newest, 0), false);
  if (o.out) writeCombinationFile(*o.out, lists.list);
  const FilterLogRow& row = log.rows().back();
  ctx.out << row.title << "\t" << row.values << "\t" << row.count << "\n";
  return 0;
}

std::string takeSubcommand(Context& ctx, const std::vector<std::string>& subcommands) {
  const auto& raw = ctx.args.raw();
  if (raw.empty() || std::find(subcommands.begin(), subcommands.end(), raw.front()) == subcommands.end()) return {};
  std::string sub = raw.front();
  // The remaining words become the new Args, so later option lookups never see the subcommand.
  ctx.args = Args(std::vector<std::string>(raw.begin() + 1, raw.end()));
  return sub;
}

}  // namespace tombaro::cli
