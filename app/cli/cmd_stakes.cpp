// tombaro-cli stakes: the stakes file of the data folder listed, added to, checked and cut, as the
// stakes tab does it. Every command opens the file as the program does at start-up (so it fails
// while the program has the folder open); messages go to standard error, and a failure exits 1.

#include <algorithm>
#include <ostream>
#include <vector>

#include "base/strings.h"
#include "base/text.h"
#include "cli.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_commands.h"
#include "stakes_session.h"

namespace tombaro::cli {
namespace {

// An empty result becomes a failure exit; otherwise the value is returned for printing.
template <class T>
T require(const std::optional<T>& value) {
  if (!value) throw Failed{};
  return *value;
}

void noPositional(Context& ctx) {
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
}

// The option is read with its default, and the bounds are inclusive. For example, --draws defaults
// to 1 and must lie from 1 to kStakeDrawsMax.
int rangedOption(Context& ctx, const std::string& name, int def, int low, int high) {
  const int v = ctx.args.intOption(name, def);
  if (v < low || v > high)
    throw UsageError{"--" + name + " must be from " + std::to_string(low) + " to " + std::to_string(high)};
  return v;
}

// One line of the list: the nine cells, a tab or line break inside a cell shown as a blank.
std::string listLine(const StakeRecord& stake) {
  std::string line;
  const auto cells = stakeCells(stake);
  // The kStakeColumns cells are joined by tabs, and tab, CR and LF inside a cell become spaces.
  for (int c = 0; c < kStakeColumns; ++c) {
    if (c) line += '\t';
    for (char ch : cells[static_cast<std::size_t>(c)]) line += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
  }
  return line;
}

int add(Context& ctx) {
  // Every --numbers occurrence is collected, one list per stake set.
  const auto lists = ctx.args.options("numbers");
  const auto comment = ctx.args.option("comment");
  const auto draw = ctx.args.option("draw");
  const auto offset = ctx.args.option("offset");
  const int draws = rangedOption(ctx, "draws", 1, 1, kStakeDrawsMax);
  // Kinds run from 1 to kStakeKindCount-1, so kind 0 cannot be given.
  const int kind = rangedOption(ctx, "kind", 1, 1, kStakeKindCount - 1);
  const int sample = rangedOption(ctx, "sample", 0, 0, 2147483647);
  noPositional(ctx);
  if (lists.empty()) throw UsageError{"--numbers LIST expected"};
  if (!comment) throw UsageError{"--comment TEXT expected"};
  // At most one of --draw and --offset may be given; with neither, the offset is 0.
  if (draw && offset) throw UsageError{"--draw and --offset exclude each other"};
  if (const auto refusal = checkStakeComment(*comment)) throw UsageError{*refusal};
  // The limit counts UTF-8 characters, not bytes.
  if (utf8Length(*comment) > kStakeCommentMax) throw UsageError{"the comment is longer than 255 characters"};
  std::vector<TNumbersData> sets;
  for (const std::string& list : lists) {
    const auto numbers = readStakeNumbers(list);
    // Each list is parsed in turn, and the first bad one is quoted in the usage error.
    if (!numbers) throw UsageError{str(Str::BadDrawCombination) + " (\"" + list + "\")"};
    sets.push_back(*numbers);
  }
  std::optional<int> drawNumber;
  if (draw) {
    drawNumber = parseInt(*draw);
    if (!drawNumber || *drawNumber < kStakeDrawMin) throw UsageError{"--draw needs a draw number from 1 to 2147483647"};
  }
  // An absent --offset means 0. An unparsable value becomes -1, which the next line rejects.
  const int offsetValue = offset ? parseIntOr(*offset, -1) : 0;
  if (offsetValue < 0) throw UsageError{"--offset needs a position in the archive (0 the newest draw)"};

  // Every argument check runs before the stakes workspace is opened, so a usage error never opens
  // the file.
  const auto w = openStakesWorkspace(ctx);
  if (!drawNumber) {
    // Without --draw, the stake goes to the draw after the one at the offset. A result below 1
    // means the offset lies outside the archive.
    const int next = w->archive.nextDrawNumber(offsetValue);
    if (next < 1) throw UsageError{"--offset " + std::to_string(offsetValue) + " is outside the archive"};
    drawNumber = next;
  }
  // The stake is built from the first set; its kind and comment are set afterwards.
  StakeRecord stake = manualStake(w->registry, *drawNumber, sets.front(), sample);
  stake.Kind = static_cast<std::uint8_t>(kind);
  stake.setComment(*comment);
  // One set goes through createStake. Several sets go through createStakesFor with the same base
  // stake, and --draws goes to both.
  const bool created = sets.size() == 1 ? createStake(ctx.host, w->stakes, stake, draws)
                                        : createStakesFor(ctx.host, w->stakes, stake, sets, draws);
  if (!created) throw Failed{};
  // The count printed is the file's record count after the add, not the number added.
  ctx.out << w->stakes.file().count() << "\n";
  return 0;
}

int list(Context& ctx) {
  noPositional(ctx);
  const auto w = openStakesWorkspace(ctx);
  // Every record is listed from index 0, one line each.
  w->stakes.file().forEach(0, [&](std::int64_t, const StakeRecord& r) { ctx.out << listLine(r) << "\n"; });
  return 0;
}

int check(Context& ctx) {
  noPositional(ctx);
  const auto w = openStakesWorkspace(ctx);
  // The count of checked stakes returned by the check is printed.
  ctx.out << require(checkStakesAndRefresh(ctx.host, w->stakes)) << "\n";
  return 0;
}

// "A" or "A-B", 1-based and inclusive, as 0-based record indexes.
std::pair<std::int64_t, std::int64_t> rowRange(const std::string& text) {
  // The dash is searched from index 1, so a leading '-' is not read as the separator. "-3" parses
  // as a negative number and is refused, "2-5" gives (1,4), "4" gives (3,3), and "5-2" is refused.
  const auto dash = text.find('-', 1);
  const auto first = parseInt64(text.substr(0, dash));
  const auto last = dash == std::string::npos ? first : parseInt64(text.substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) throw UsageError{"--rows needs A or A-B with 1 <= A <= B"};
  return {*first - 1, *last - 1};
}

int remove(Context& ctx) {
  const auto where = ctx.args.option("where");
  const auto rows = ctx.args.option("rows");
  const auto pos = ctx.args.positional();
  // Exactly one of --where and --rows must be given.
  if (where.has_value() == rows.has_value()) throw UsageError{"either --where OP V or --rows A[-B] expected"};
  std::optional<StakeCondition> condition;
  std::pair<std::int64_t, std::int64_t> range;
  if (where) {
    // "--where OP V" (two words) or "--where 'OP V'".
    std::vector<std::string> words = split(*where, " ");
    // Splitting on spaces and dropping empty words lets "--where '>=  3'" work. A single word plus
    // one positional word, as in "--where >= 3", takes the positional word as the value.
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    if (words.size() == 1 && pos.size() == 1) words.push_back(pos[0]);
    else if (!pos.empty()) throw UsageError{"unexpected argument"};
    const auto comparison = words.size() == 2 ? stakeComparisonOf(words[0]) : std::nullopt;
    const auto hits = words.size() == 2 ? parseInt(words[1]) : std::nullopt;
    // The hit count must lie from 0 to kNumbersPerDraw.
    if (!comparison || !hits || *hits < 0 || *hits > kNumbersPerDraw)
      throw UsageError{"--where needs a comparison (= > >= < <=) and a hit count from 0 to 6"};
    condition = StakeCondition{*comparison, *hits};
  } else {
    if (!pos.empty()) throw UsageError{"unexpected argument"};
    range = rowRange(*rows);
  }
  const auto w = openStakesWorkspace(ctx);
  // A condition deletes by hit count; otherwise the inclusive 0-based range is removed.
  const auto removed = condition ? deleteStakesWhere(ctx.host, w->stakes, *condition)
                                 : removeStakes(ctx.host, w->stakes, range.first, range.second);
  ctx.out << require(removed) << "\n";
  return 0;
}

int clear(Context& ctx) {
  noPositional(ctx);
  const auto w = openStakesWorkspace(ctx);
  ctx.host.answerNo = true;  // the ratings' recompute question
  // The number of records that went is printed.
  ctx.out << require(removeAllStakes(ctx.host, w->stakes)) << "\n";
  return 0;
}

int run(Context& ctx) {
  // The subcommand name picks the handler, and "delete" maps to remove.
  return runSubcommand(ctx, {{"add", add}, {"list", list}, {"check", check}, {"delete", remove}, {"clear", clear}});
}

const Registrar reg({"stakes",
                     "stakes add --numbers LIST [--numbers LIST ...] --comment TEXT [--draw N | --offset K] "
                     "[--draws K] [--kind 1..4] [--sample S] | stakes list | stakes check | "
                     "stakes delete --where OP V | stakes delete --rows A[-B] | stakes clear",
                     "The stakes file: add stakes (LIST six different numbers 1..49 joined by ';' or ','; the "
                     "draw after the one at offset K by default) and print the record count; list the records "
                     "(nine tab-separated cells of the stakes list); check them against the archive and print how "
                     "many were checked; delete by hit count (OP = > >= < <=, V 0..6) or by rows (1-based) and "
                     "print how many went; clear and print how many went. Fails while the program has the "
                     "folder open.",
                     run});

}  // namespace
}  // namespace tombaro::cli
