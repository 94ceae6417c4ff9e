// tombaro-cli week: the week-day table of a stretch and its number filter.

#include <ostream>

#include "base/strings.h"
#include "view_options.h"
#include "views/week_days.h"

namespace tombaro::cli {
namespace {

// Prints the week-day table or filters combinations by it. Both forms read the stretch, with 1000
// as the length default, and open the workspace. print builds a WeekTable from the archive's draws
// ending at the stretch's last index. It writes one row per day with a tab-separated cell per
// number, then the largest count. filter turns the column range A-B into selected numbers across
// every day row and hands them to runNumberFilter under the week tab's caption.
int print(Context& ctx) {
  const ViewStretch v = parseViewStretch(ctx, 1000);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  const WeekTable table = WeekTable::build(s->archive.draws(), v.lastIndex(*s), v.length);
  for (int day = 1; day <= kWeekDays; ++day) {
    ctx.out << day;
    for (int n = 1; n <= kHighestNumber; ++n) ctx.out << '\t' << table.text(day, n);
    ctx.out << '\n';
  }
  ctx.out << "max\t" << table.largest() << '\n';
  return 0;
}

int filter(Context& ctx) {
  const ViewStretch v = parseViewStretch(ctx, 1000);
  const IntRange cols = parseRangeOption(ctx, "cols");
  const NumberFilterOptions o = parseNumberFilterOptions(ctx);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  return runNumberFilter(ctx, *s, o, weekSelectedNumbers({cols.first, 1, cols.last, kWeekDays}),
                         str(Str::TabWeekCaption), v.lastIndex(*s));
}

int run(Context& ctx) {
  if (takeSubcommand(ctx, {"filter"}) == "filter") return filter(ctx);
  return print(ctx);
}

const Registrar reg({"week",
                     "week [--len N] [--offset K] | week filter [--len N] [--offset K] --cols A-B (--keep | --delete) "
                     "[--in FILE.lcv] [--out FILE.lcv]",
                     "Print the week-day table (N 1000): one line per day, 1 Monday .. 7 Sunday, with the counts of "
                     "numbers 1..49, then the largest count; or filter the combinations by the numbers of columns "
                     "A-B and print the log row.",
                     run});

}  // namespace
}  // namespace tombaro::cli
