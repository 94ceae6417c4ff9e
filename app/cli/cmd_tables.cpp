// tombaro-cli tables: the regular table rules of the data folder listed, added, deleted, a stake
// made from one, and rules tested over past draws, as the tab "Регуляры" does it. A rules file
// that cannot be read whole stops every command before anything changes; the messages go to
// standard error and a failure exits 1.

#include <algorithm>
#include <ostream>
#include <vector>

#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"
#include "cli.h"
#include "cli_session.h"
#include "stakes/stake_form.h"
#include "stakes_session.h"
#include "tables/table_commands.h"

namespace tombaro::cli {
namespace {

// A text cell: tabs and line breaks shown as blanks.
std::string cell(std::string_view text) {
  // Runs the tables subcommands list, add, del, stake and test, which runSubcommand picks by name.
  // Each opens a workspace through rulesWorkspace, or through rulesAndStakesWorkspace when stakes
  // are made. loadRules throws Failed when the rules file was not read whole, so no command goes
  // on with a partial rule set. Rule indexes arrive 1-based and ruleIndexes makes them 0-based for
  // the table commands, while printRule shows them 1-based again. New stakes are found by noting
  // the stake file's count beforehand and printing each non-separator record appended after it.
  std::string out(text);
  // Each tab, carriage return or line feed becomes one blank, so "a\tb\r\n" becomes "a b" followed
  // by two blanks.
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return out;
}

// "INDEX NAME MODE START STEP CURRENT STAKES" (index 1-based).
void printRule(Context& ctx, int index, const RegularTableRecord& r) {
  // Only the name cell goes through cell; the start mode is printed as its integer value and the
  // other four cells as tableCells returns them.
  const auto cells = tableCells(r);
  ctx.out << index + 1 << '\t' << cell(cells[0]) << '\t' << int(r.StartMode) << '\t' << cells[1] << '\t' << cells[2]
          << '\t' << cells[3] << '\t' << cells[4] << '\n';
}

// "stake OFFSET DRAW NAME NUMBERS SAMPLE HITS PROFIT".
void printStake(Context& ctx, int offset, const StakeRecord& r) {
  std::string numbers;
  for (int i = 0; i < r.Numbers.Count && i < kMaxNumbersInSet; ++i)
    numbers += (i ? ";" : "") + std::to_string(r.Numbers.Values[i]);
  // The name column is the stake record's comment, with tabs and line breaks blanked.
  ctx.out << "stake\t" << offset << '\t' << r.Draw << '\t' << cell(r.comment()) << '\t' << numbers << '\t' << r.Sample
          << '\t' << r.hits() << '\t' << formatFixed(moneyToFloat(r.Profit), 2) << '\n';
}

// The workspace with the rules read; a file not read whole (shown) fails the command.
void loadRules(Context& ctx, Workspace& w) {
  loadTables(ctx.host, w.tables);
  // Checked straight after loading, so a partly read rules file stops the command before anything
  // is changed.
  if (w.tables.loadFailed()) throw Failed{};
}

std::unique_ptr<Workspace> rulesWorkspace(Context& ctx) {
  auto w = openWorkspace(ctx);
  loadRules(ctx, *w);
  return w;
}

// Like rulesWorkspace, but built on the stakes workspace for the commands that append stakes.
std::unique_ptr<Workspace> rulesAndStakesWorkspace(Context& ctx) {
  auto w = openStakesWorkspace(ctx);
  loadRules(ctx, *w);
  return w;
}

// "1,3,4": 1-based numbers, each at least 1.
std::vector<int> numberList(const std::string& text, const char* what) {
  std::vector<int> r;
  for (const std::string& word : split(text, ",")) {
    const auto v = parseInt(trimView(word));
    // what names the argument in the message, e.g. "--rows needs numbers from 1 joined by ','";
    // there is no upper bound and repeats are kept.
    if (!v || *v < 1) throw UsageError{std::string(what) + " needs numbers from 1 joined by ','"};
    r.push_back(*v);
  }
  return r;
}

std::vector<int> ruleIndexes(Context& ctx) {
  const auto pos = ctx.args.positional();
  // The subcommand word is not among the positional arguments here, so the single element is the
  // index list.
  if (pos.size() != 1) throw UsageError{"one INDEX[,INDEX...] expected"};
  std::vector<int> rows = numberList(pos[0], "INDEX");
  // The 1-based "1,3" becomes rows 0 and 2.
  for (int& row : rows) --row;
  return rows;
}


int list(Context& ctx) {
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  const auto w = rulesWorkspace(ctx);
  // printRule receives the 0-based position and prints it 1-based.
  for (int i = 0; i < w->tables.size(); ++i) printRule(ctx, i, w->tables.at(i));
  return 0;
}

// tables add --name NAME (--start COMB | --last-draw | --in FILE.lcv --rows R1,R2,...) [--step S]
int add(Context& ctx) {
  const auto name = ctx.args.option("name");
  const auto start = ctx.args.option("start");
  const bool lastDraw = ctx.args.flag("last-draw");
  const auto in = ctx.args.option("in");
  const auto rowsText = ctx.args.option("rows");
  const int step = ctx.args.intOption("step", 1);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  if (!name) throw UsageError{"--name NAME expected"};
  // The limit counts UTF-8 characters, not bytes.
  if (utf8Length(*name) > kTableFormNameMax)
    throw UsageError{"the name is longer than " + std::to_string(kTableFormNameMax) + " characters"};
  // Exactly one start source is allowed, and --rows only together with --in: --start with
  // --last-draw, --in without --rows, or --rows alone are all refused.
  if (int(start.has_value()) + int(lastDraw) + int(in.has_value()) != 1 || in.has_value() != rowsText.has_value())
    throw UsageError{"one of --start COMB, --last-draw or --in FILE.lcv --rows R1,R2,... expected"};
  if (step < kTableStepMin || step > kTableStepMax) throw UsageError{"--step must be from -49 to 49"};

  const auto w = rulesWorkspace(ctx);
  CombList list;
  std::vector<std::size_t> selected;
  // Only --in loads a list; otherwise list and selected stay empty and no row is focused.
  if (in) {
    startupCombList(ctx, list, in);
    for (const int row : numberList(*rowsText, "--rows")) {
      // With a list of five combinations, --rows 6 is refused and --rows 5 becomes index 4.
      if (static_cast<std::size_t>(row) > list.count())
        throw UsageError{"--rows: the list holds " + std::to_string(list.count()) + " combinations"};
      selected.push_back(static_cast<std::size_t>(row - 1));
    }
  }
  const std::optional<std::size_t> focused = selected.empty() ? std::nullopt : std::optional(selected.front());
  const RegularTableRecord prepared = prepareTable(list, selected, focused);
  // The form starts from prepareTable's record and the selection count, then takes the
  // command-line name, last-draw flag, start when given, and step.
  TableForm form = tableFormOf(prepared, static_cast<int>(selected.size()));
  form.name = *name;
  form.useLastDraw = lastDraw;
  if (start) form.start = *start;
  form.step = step;
  // The form is checked against the rules already loaded, and any refusal is printed as it stands.
  if (const auto refusal = checkTableForm(form, w->tables.rules())) {
    ctx.host.error(refusal->message);
    return 1;
  }
  const int before = w->tables.size();
  const int added = addTables(ctx.host, w->tables, form, prepared, list, selected);
  // A zero count or a rules file now marked as not read whole ends with 1. Otherwise the rules
  // from the old size onward are printed, so their indexes follow the existing ones.
  if (added == 0 || w->tables.loadFailed()) return 1;
  for (int i = before; i < w->tables.size(); ++i) printRule(ctx, i, w->tables.at(i));
  return 0;
}

// tables del INDEX[,INDEX...]: the number of rules deleted.
int remove(Context& ctx) {
  // The indexes are parsed before the workspace opens, so argument errors surface before any file
  // is read.
  const std::vector<int> rows = ruleIndexes(ctx);
  const auto w = rulesWorkspace(ctx);
  const int before = w->tables.size();
  if (!removeTables(ctx.host, w->tables, rows)) return 1;
  // The printed count is the size difference, not the number of indexes given.
  ctx.out << before - w->tables.size() << '\n';
  return 0;
}

// tables stake INDEX [--offset K] [--draws N]: as the stake dialog answered with OK.
int stake(Context& ctx) {
  const int draws = ctx.args.intOption("draws", 1);
  const int offset = ctx.args.intOption("offset", 0);
  if (draws < 1 || draws > kStakeDrawsMax) throw UsageError{"--draws must be from 1 to " + std::to_string(kStakeDrawsMax)};
  const std::vector<int> rows = ruleIndexes(ctx);
  if (rows.size() != 1) throw UsageError{"one INDEX expected"};
  const auto w = rulesAndStakesWorkspace(ctx);
  // Offset 0 is accepted even for an empty archive; a positive offset must be below the archive
  // size.
  if (offset < 0 || (offset > 0 && offset >= w->archive.size()))
    throw UsageError{"--offset needs a position in the archive (0 the newest draw)"};
  // The archive is set to the offset before proposeTableStake and placeTableStake use it.
  w->archive.setOffset(offset);
  CombList list;
  startupCombList(ctx, list, std::nullopt);
  const auto proposal = proposeTableStake(ctx.host, w->tables, rows[0], w->stakes, w->archive,
                                          static_cast<std::int32_t>(list.count()));
  if (!proposal) return 1;
  // The stake count before placing marks where this command's records begin.
  const std::int64_t first = w->stakes.file().count();
  if (!placeTableStake(ctx.host, w->tables, w->stakes, *proposal, proposal->stake, draws)) return 1;
  w->stakes.file().forEach(first, [&](std::int64_t, const StakeRecord& r) {
    if (!r.isSeparator()) printStake(ctx, offset, r);
  });
  return 0;
}

// tables test INDEX[,INDEX...] --draws N: the stakes in the order made, then the totals.
int test(Context& ctx) {
  const auto draws = ctx.args.option("draws");
  std::vector<int> rows = ruleIndexes(ctx);
  if (!draws) throw UsageError{"--draws N expected"};
  const auto w = rulesAndStakesWorkspace(ctx);
  const auto tests = parseInt(*draws);
  // With 10 draws, N may be 1 to 9. An archive of one draw or none allows no N, and the message
  // then shows 0.
  if (!tests || *tests < 1 || *tests > w->archive.size() - 1)
    throw UsageError{"--draws must be from 1 to the number of draws less one (" +
                     std::to_string(std::max(0, w->archive.size() - 1)) + ")"};
  CombList list;
  startupCombList(ctx, list, std::nullopt);
  // Indexes are sorted and repeats dropped, so "3,1,3" tests rows 0 and 2 in that order.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  const std::int64_t first = w->stakes.file().count();
  const TableTestResult result = testTables(ctx.host, w->tables, w->stakes, w->archive, rows, *tests,
                                            static_cast<std::int32_t>(list.count()));
  if (!result.completed) return 1;
  // The rules took their stakes in list order at the offsets N down to 1.
  std::int64_t made = 0, hits = 0;
  Money profit = 0;
  w->stakes.file().forEach(first, [&](std::int64_t, const StakeRecord& r) {
    if (r.isSeparator()) return;
    // The stake's position divided by the rule count gives the pass, counted from N down. With N 3
    // and two rules, stakes 0-1 print offset 3, 2-3 offset 2 and 4-5 offset 1.
    printStake(ctx, *tests - static_cast<int>(made / static_cast<std::int64_t>(rows.size())), r);
    ++made;
    // Negative hit values count as zero in the total.
    hits += std::max(0, r.hits());
    profit += r.Profit;
  });
  // The totals line gives the stakes printed, the summed hits and the summed profit to two
  // decimals.
  ctx.out << "total\t" << made << '\t' << hits << '\t' << formatFixed(moneyToFloat(profit), 2) << '\n';
  return 0;
}

int run(Context& ctx) {
  // The word del selects remove; runSubcommand does the matching.
  return runSubcommand(ctx, {{"list", list}, {"add", add}, {"del", remove}, {"stake", stake}, {"test", test}});
}

// Registers "tables" with the usage and summary that main prints for --help and after a usage
// error.
const Registrar reg({"tables",
                     "tables list | tables add --name NAME (--start COMB | --last-draw | --in FILE.lcv --rows "
                     "R1,R2,...) [--step S] | tables del INDEX[,INDEX...] | tables stake INDEX [--offset K] "
                     "[--draws N] | tables test INDEX[,INDEX...] --draws N",
                     "The regular table rules: list them (index, name, start mode, start combination, step, current "
                     "combination, stakes made); add rules as the rule dialog does (--rows: the selected rows of the "
                     "list file, 1-based); delete rules and print how many went; make a stake from a rule at offset "
                     "K on N draws; test rules over the last N draws. The stake commands print one line per stake "
                     "after the check: stake, offset, draw, name, numbers, sample, hits, profit; the test then "
                     "'total', stakes, hits, profit. Fails while the program has the folder open.",
                     run});

}  // namespace
}  // namespace tombaro::cli
