// tombaro-cli ratings: the rating of the data folder listed, recomputed, sorted, exported, turned
// into script lines and charted, as the rating tab does it. Numbers with "." as the decimal point;
// messages go to standard error, and a failure exits 1.

#include <algorithm>
#include <ostream>
#include <set>

#include "base/format.h"
#include "base/layout_file.h"
#include "base/text.h"
#include "cli.h"
#include "ratings/rating_cells.h"
#include "ratings/rating_commands.h"
#include "ratings/rating_graphs.h"
#include "scripts/script_commands.h"
#include "shell/ratings_to_script.h"
#include "stakes_session.h"
#include "views/graph_window_data.h"

namespace tombaro::cli {
namespace {

// A tab or line break inside a cell shown as a blank.
std::string cellText(std::string text) {
  // Each tab, CR and LF becomes a space, so a cell stays one tab-separated field on one output
  // line.
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

// The rating of the data folder with the sort and mode of the layout file; a failed read throws
// Failed (the message is shown).
Ratings readFolderRatings(Context& ctx) {
  Ratings ratings(ctx.paths.ratings());
  readRatingsLayout(ratings, LayoutFile(ctx.paths.layout()));
  if (!readRatings(ctx.host, ratings)) throw Failed{};
  return ratings;
}

// "ROW..." (1-based, in file order) as row indexes ascending, each once.
std::vector<std::size_t> rowsOf(const std::vector<std::string>& words, const Ratings& ratings) {
  // The set drops duplicates and orders the rows, so the words "3 1 3" give indexes 0 and 2. A
  // word that is not an integer, is below 1 or is above ratings.size() is a usage error, so with
  // an empty rating every row is refused.
  if (words.empty()) throw UsageError{"ROW... expected"};
  std::set<std::size_t> rows;
  for (const std::string& w : words) {
    const auto row = parseInt64(w);
    if (!row || *row < 1 || static_cast<std::size_t>(*row) > ratings.size())
      throw UsageError{"a row is a number from 1 to " + std::to_string(ratings.size()) + " (\"" + w + "\")"};
    rows.insert(static_cast<std::size_t>(*row - 1));
  }
  return {rows.begin(), rows.end()};
}

// The rows must already be valid indexes, as rowsOf returns them. The comments come back in the
// same order and identify the rows to the script and graph functions.
std::vector<std::string> commentsOf(const Ratings& ratings, const std::vector<std::size_t>& rows) {
  std::vector<std::string> comments;
  for (std::size_t r : rows) comments.push_back(ratings.rows()[r].comment());
  return comments;
}

int list(Context& ctx) {
  const auto mode = ctx.args.option("mode");
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  Ratings ratings = readFolderRatings(ctx);
  if (mode) {
    // Only 0, 1 and 2 are accepted before the cast to RatingsEffMode. Without --mode, the mode
    // read from the layout file stays.
    const auto m = parseInt(*mode);
    if (!m || *m < 0 || *m > 2) throw UsageError{"--mode must be 0, 1 or 2"};
    ratings.setEffMode(static_cast<RatingsEffMode>(*m));
  }
  for (const RatingRecord& row : ratings.rows()) {
    const auto cells = ratingCells(row, ratings.effMode());
    std::string line;
    // Cells are joined with a tab between them and no leading tab.
    for (std::size_t c = 0; c < cells.size(); ++c) line += (c ? "\t" : "") + cellText(cells[c]);
    ctx.out << line << "\n";
  }
  return 0;
}

int refresh(Context& ctx) {
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  // Refresh needs both the rating and the stakes of the workspace, and the rating is read from its
  // file before being recomputed.
  const auto w = openStakesWorkspace(ctx);
  if (!readRatings(ctx.host, w->ratings)) throw Failed{};
  ctx.host.answerNo = false;  // the question is answered Yes
  if (!refreshRatings(ctx.host, w->ratings, w->stakes)) throw Failed{};
  ctx.out << w->ratings.size() << "\n";
  return 0;
}

int sort(Context& ctx) {
  const bool ascending = ctx.args.flag("asc");
  const auto pos = ctx.args.positional();
  // A column is parsed only when exactly one positional word is given. Otherwise it stays empty
  // and the usage error follows, as it does for a number outside 0 to kRatingColumns-1.
  const auto column = pos.size() == 1 ? parseInt(pos[0]) : std::nullopt;
  if (!column || *column < 0 || *column >= kRatingColumns)
    throw UsageError{"one COLUMN from 0 to " + std::to_string(kRatingColumns - 1) + " expected"};
  Ratings ratings = readFolderRatings(ctx);
  // The second value of the sort key is 0 for ascending and 1 for descending, which is the default
  // without --asc.
  if (!sortRatings(ctx.host, ratings, {*column, ascending ? 0 : 1})) throw Failed{};
  ctx.out << ratings.size() << "\n";
  return 0;
}

int exportCsv(Context& ctx) {
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one FILE expected"};
  const Ratings ratings = readFolderRatings(ctx);
  if (!exportRatingsCsv(ctx.host, ratings, pos[0])) throw Failed{};
  ctx.out << ratings.size() << "\n";
  return 0;
}

int toScript(Context& ctx) {
  // The rating is read first, so the rows are checked against it before the current script is
  // loaded.
  const Ratings ratings = readFolderRatings(ctx);
  const auto rows = rowsOf(ctx.args.positional(), ratings);
  const auto comments = commentsOf(ratings, rows);
  Script script(ctx.paths.script());
  loadCurrentScript(ctx.host, script);
  // There is one result per comment, in the same order. An index is printed 1-based with the
  // stored line; an empty result prints "-" and the comment.
  const auto added = ratingsToScript(ctx.host, script, comments);
  bool any = false;
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (added[i]) {
      any = true;
      ctx.out << *added[i] + 1 << "\t" << script.line(*added[i]) << "\n";
    } else {
      ctx.out << "-\t" << cellText(comments[i]) << "\n";
    }
  }
  // The exit code is 1 only when no row became a script line; partial success exits 0.
  return any ? 0 : 1;
}

// The window title, then per point the series title the window holds it under, x and y.
void printGraph(Context& ctx, const StakeGraph& graph) {
  ctx.out << graph.title << "\n";
  // A fresh window per graph assigns the series, so each point is printed under the title the
  // window gives its series index. x is truncated to an integer by the cast, and y is printed with
  // 4 decimals.
  GraphWindowData window;
  for (const GraphPoint& p : graph.points) {
    const auto added = window.addPoint(p.x, p.series, p.y, p.pointer, p.labels, p.colour);
    ctx.out << cellText(window.series()[added.series].title) << "\t" << static_cast<long long>(p.x) << "\t"
            << formatFixed(p.y, 4) << "\n";
  }
}

int graph(Context& ctx) {
  auto pos = ctx.args.positional();
  // The first positional word picks the graph kind; the words left after it are the rows.
  if (pos.empty()) throw UsageError{"draws, overlap ROW..., profits ROW... or hits ROW... expected"};
  const std::string kind = pos.front();
  pos.erase(pos.begin());
  std::optional<StakeGraph> g;
  if (kind == "draws") {
    if (!pos.empty()) throw UsageError{"graph draws takes no rows"};
    const auto w = openStakesWorkspace(ctx);
    // The draws graph needs only the stakes, so no rating is read.
    g = profitByDrawGraph(ctx.host, w->stakes);
  } else if (kind == "overlap" || kind == "profits") {
    // Rows are turned into comments through the rating before the stakes are opened. Overlap
    // measures hits and profits measures profit over the same inputs.
    const Ratings ratings = readFolderRatings(ctx);
    const auto comments = commentsOf(ratings, rowsOf(pos, ratings));
    const auto w = openStakesWorkspace(ctx);
    g = stakesByDrawGraph(ctx.host, w->stakes, comments, kind == "overlap" ? StakeMeasure::Hits : StakeMeasure::Profit);
  } else if (kind == "hits") {
    const Ratings ratings = readFolderRatings(ctx);
    // The hits graph works from the rating alone and takes the validated row indexes directly.
    g = hitDistributionGraph(ratings, rowsOf(pos, ratings));
  } else {
    throw UsageError{"unknown graph \"" + kind + "\""};
  }
  // Any builder that returns no graph turns into a failure exit.
  if (!g) throw Failed{};
  printGraph(ctx, *g);
  return 0;
}

int run(Context& ctx) {
  return runSubcommand(ctx, {{"list", list},
                             {"refresh", refresh},
                             {"sort", sort},
                             {"export", exportCsv},
                             {"to-script", toScript},
                             {"graph", graph}});
}

const Registrar reg({"ratings",
                     "ratings list [--mode 0|1|2] | ratings refresh | ratings sort COLUMN [--asc] | "
                     "ratings export FILE | ratings to-script ROW... | "
                     "ratings graph (draws | overlap ROW... | profits ROW... | hits ROW...)",
                     "The rating: list its rows (the 20 cells of the rating list, tab-separated; the E columns by "
                     "--mode, else by RatingsEffMode); compute it again from the stakes file; sort it by a list "
                     "column (descending unless --asc); export it as CSV; turn rows (1-based, in file order) into "
                     "lines of the current script (N<TAB>line, or -<TAB>comment when refused); print a graph's "
                     "window title and its points (series<TAB>x<TAB>y). Each prints the row count unless said "
                     "otherwise.",
                     run});

}  // namespace
}  // namespace tombaro::cli
