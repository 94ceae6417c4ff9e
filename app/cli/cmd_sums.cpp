// tombaro-cli sums: the sum distribution of the archive's draws and of all combinations.

#include <ostream>

#include "base/format.h"
#include "cli_session.h"
#include "views/sum_distribution.h"

namespace tombaro::cli {
namespace {

int run(Context& ctx) {
  // Sums takes no positional argument.
  if (!ctx.args.positional().empty()) throw UsageError{"unexpected argument"};
  auto s = openWorkspace(ctx);
  const SumDistribution d = sumDistribution(s->archive.draws());
  // The archive's tally comes first, one line per sum with its count.
  for (const SumCount& c : d.actual) ctx.out << "actual\t" << c.sum << '\t' << c.count << '\n';
  for (const SumCount& c : d.theory)
    ctx.out << "theory\t" << c.sum << '\t' << c.count << '\t' << formatShortest(d.scaled(c.count)) << '\n';
  // The three bands are numbered 1 to 3. Each line gives threshold, low, high, the scaled
  // threshold and the band title.
  for (std::size_t k = 0; k < 3; ++k)
    ctx.out << "band\t" << k + 1 << '\t' << d.threshold[k] << '\t' << d.low[k] << '\t' << d.high[k] << '\t'
            << formatShortest(d.scaled(d.threshold[k])) << '\t' << sumBandTitle(d, k) << '\n';
  // The last line gives tmax, tmin and amax in that order.
  ctx.out << "max\t" << d.tmax << '\t' << d.tmin << '\t' << d.amax << '\n';
  return 0;
}

const Registrar reg({"sums", "sums",
                     "Print the sum distribution: the archive's tally, the tally of all combinations with its scaled "
                     "height, the three bands, then Tmax, Tmin and Amax.",
                     run});

}  // namespace
}  // namespace tombaro::cli
