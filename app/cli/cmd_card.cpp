// tombaro-cli card: the number card of the whole archive, its colours, and its number filter.

#include <ostream>

#include "base/layout_file.h"
#include "base/strings.h"
#include "combs/filtering.h"
#include "model/settings.h"
#include "view_options.h"
#include "views/number_card.h"

namespace tombaro::cli {
namespace {

int print(Context& ctx) {
  const bool colours = ctx.args.flag("colors");
  // The flag is taken before positional(), which would otherwise report --colors as an unknown
  // option.
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  const DrawCard card(s->archive.draws());
  CardColourOptions options;
  if (colours) {
    // The layout and settings files are read only when colours are asked for.
    const LayoutFile layout(ctx.paths.layout());
    options = {layout.flag(layout::ColorCard), layout.flag(layout::ColorCardSequences),
               AnalysisSettings(ctx.paths.settings()).loadConfig().channelSize};
  }
  // Row 0 is not printed. Each row from 1 on becomes one tab-separated line.
  for (int r = 1; r < card.rowCount(); ++r) {
    for (int c = 0; c < card.columnCount(); ++c) {
      if (c) ctx.out << '\t';
      // Only columns 1..kHighestNumber get a colour; the other columns print their text. A cell
      // with no colour prints "-".
      if (colours && c >= 1 && c <= kHighestNumber) {
        const auto colour = card.colour(r, c, options);
        ctx.out << (colour ? colourHex(*colour) : "-");
      } else {
        ctx.out << card.text(r, c);
      }
    }
    ctx.out << '\n';
  }
  return 0;
}

int filter(Context& ctx) {
  const GridRect selection = parseGridSelection(ctx);
  const NumberFilterOptions o = parseNumberFilterOptions(ctx);
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  // The last index passed is size - 1, the newest draw, because the card covers the whole archive.
  return runNumberFilter(ctx, *s, o, cellsColumnByColumn(DrawCard(s->archive.draws()), selection),
                         str(Str::TabCardCaption), s->archive.size() - 1);
}

int run(Context& ctx) {
  // Without a "filter" subcommand the card itself is printed.
  if (takeSubcommand(ctx, {"filter"}) == "filter") return filter(ctx);
  return print(ctx);
}

const Registrar reg({"card",
                     "card [--colors] | card filter --rows A-B --cols C-D (--keep | --delete) [--in FILE.lcv] "
                     "[--out FILE.lcv]",
                     "Print the number card, newest draw first: draw number, cells 1..49, extra number (--colors: "
                     "each cell's colour as RRGGBB, - for none); or filter the combinations by the numbers of grid "
                     "rows A-B and columns C-D and print the log row.",
                     run});

}  // namespace
}  // namespace tombaro::cli
