// tombaro-cli layout: the layout grid of a stretch, the five compare lists, and the layout's
// number filter.

#include <array>
#include <ostream>

#include "base/strings.h"
#include "base/text.h"
#include "view_options.h"
#include "views/number_layout.h"

namespace tombaro::cli {
namespace {

// The archive's offset is set before its draws and next draw number are read for the grid.
LayoutGrid layoutOf(Workspace& s, const ViewStretch& v) {
  s.archive.setOffset(v.offset);
  return LayoutGrid(shemaOfStretch(s.archive.draws(), v.lastIndex(s), v.length), s.archive.nextDrawNumberSet());
}

int print(Context& ctx) {
  const ViewStretch v = parseViewStretch(ctx, 100);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  const LayoutGrid grid = layoutOf(*s, v);
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 0; c < grid.columnCount(); ++c) ctx.out << (c ? "\t" : "") << grid.text(r, c);
    ctx.out << '\n';
  }
  return 0;
}

int compare(Context& ctx) {
  // Without --lens these five lengths are used. With it, all five must be given.
  std::array<int, 5> lengths{50, 100, 200, 300, 400};
  if (const auto text = ctx.args.option("lens")) {
    // "50, 100,200,300,400" passes because each part is trimmed. Four parts, or any part below 1
    // or not a number, is a usage error that quotes the whole text.
    const auto parts = split(*text, ",");
    if (parts.size() != lengths.size()) throw UsageError{"--lens needs five lengths L1,L2,L3,L4,L5"};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      const auto n = parseInt(trimView(parts[i]));
      if (!n || *n < 1) throw UsageError{"--lens needs five lengths of at least 1, not \"" + *text + "\""};
      lengths[i] = *n;
    }
  }
  // The offset is read before positional(), which would otherwise reject it.
  const int offset = parseOffsetOption(ctx);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  // lastIndex is size - 1 - offset, so 200 draws with offset 10 gives 189.
  const int lastIndex = s->archive.size() - 1 - offset;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const CompareList list = compareList(s->archive.draws(), lastIndex, lengths[i]);
    // Each list starts with a line holding its number (1..5) and caption, then one line per row:
    // the count, a tab and the numbers joined by ", ".
    ctx.out << "list\t" << i + 1 << '\t' << list.caption() << '\n';
    for (const CompareRow& row : list.rows) ctx.out << row.count << '\t' << joinNumbers(row.numbers, ", ") << '\n';
  }
  return 0;
}

int filter(Context& ctx) {
  const ViewStretch v = parseViewStretch(ctx, 100);
  const GridRect selection = parseGridSelection(ctx);
  const NumberFilterOptions o = parseNumberFilterOptions(ctx);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  // The selection's cells are taken from the grid of the chosen stretch, and the filter is told
  // that stretch's last index.
  return runNumberFilter(ctx, *s, o, cellsColumnByColumn(layoutOf(*s, v), selection), str(Str::TabLayoutCaption),
                         v.lastIndex(*s));
}

int run(Context& ctx) {
  // With neither "compare" nor "filter" named, the grid itself is printed.
  const std::string sub = takeSubcommand(ctx, {"compare", "filter"});
  if (sub == "compare") return compare(ctx);
  if (sub == "filter") return filter(ctx);
  return print(ctx);
}

const Registrar reg({"layout",
                     "layout [--len N] [--offset K] | layout compare [--lens L1,L2,L3,L4,L5] [--offset K] | layout "
                     "filter [--len N] [--offset K] --rows A-B --cols C-D (--keep | --delete) [--in FILE.lcv] "
                     "[--out FILE.lcv]",
                     "Print the layout grid row by row (N 100), or the five compare lists (50,100,200,300,400), or "
                     "filter the combinations by the numbers of grid rows A-B and columns C-D and print the log row.",
                     run});

}  // namespace
}  // namespace tombaro::cli
