/*
 * Builds the graph tab's data. computeDrawGraph creates the selected registry entry and keeps it
 * only if it is a TCustomGraphStat. It then takes that method's measure for each draw of the
 * stretch ending at the newest draw in use. summarizeMeasures reduces the measures to an average
 * and a most frequent value, and the result becomes three series that share the draw numbers as x.
 */
#include "views/draw_graph.h"

#include <algorithm>

#include "base/strings.h"
#include "stats/stretch.h"

namespace tombaro {

namespace {
// Colours as 0x00BBGGRR.
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;

ChartSeries flatSeries(std::string name, std::uint32_t colour, const std::vector<int>& xs, double y) {
  ChartSeries s{std::move(name), colour, 1, false, 0, {}};
  s.points.reserve(xs.size());
  // Every point has the same y, which makes a flat line labelled by draw number.
  for (int x : xs) s.points.push_back({static_cast<double>(x), y, std::to_string(x)});
  return s;
}
}  // namespace

MeasureSummary summarizeMeasures(const std::vector<int>& measures) {
  MeasureSummary s;
  if (measures.empty()) return s;
  // Tallies in order of first appearance, so the first value to reach the top tally stays on top.
  std::vector<std::pair<int, int>> tally;
  // The sum is kept in long double so that long lists of large measures lose little precision.
  long double sum = 0;
  for (int m : measures) {
    sum += m;
    // A linear search over the distinct values seen so far.
    auto it = std::find_if(tally.begin(), tally.end(), [m](const auto& t) { return t.first == m; });
    if (it == tally.end()) tally.emplace_back(m, 1);
    else ++it->second;
  }
  s.average = static_cast<double>(sum / static_cast<long double>(measures.size()));
  int best = 0;
  for (const auto& [value, count] : tally)
    if (count > best) {
      best = count;
      s.mostFrequent = value;
    }
  return s;
}

DrawGraph computeDrawGraph(const DrawGraphInput& in) {
  DrawGraph g;
  // An entry outside the registry gives the empty graph, just as no selection does.
  if (in.entry < 0 || static_cast<std::size_t>(in.entry) >= in.registry.count()) return g;
  // E.g. 10 draws with offset 2 give lastIndex 7; an offset of 10 or more leaves no draws and
  // nothing drawn.
  const int lastIndex = static_cast<int>(in.draws.size()) - 1 - in.offset;
  if (lastIndex < 0 || in.length < 1) return g;
  auto object = in.registry.createObject(static_cast<std::size_t>(in.entry));
  auto* method = dynamic_cast<TCustomGraphStat*>(object.get());
  if (!method) return g;

  for (int i = stretchFirst(lastIndex, in.length); i <= lastIndex; ++i) {
    g.drawNumbers.push_back(in.draws[static_cast<std::size_t>(i)].Number);
    g.measures.push_back(method->drawMeasure(i, in.sorted));
  }
  g.summary = summarizeMeasures(g.measures);

  ChartSeries main{in.title, kGreen, 2, true, kMagenta, {}};
  main.points.reserve(g.measures.size());
  for (std::size_t k = 0; k < g.measures.size(); ++k)
    main.points.push_back({static_cast<double>(g.drawNumbers[k]), static_cast<double>(g.measures[k]),
                           std::to_string(g.drawNumbers[k])});
  g.series.push_back(std::move(main));
  g.series.push_back(flatSeries(str(Str::GraphSeriesAverage), kBlue, g.drawNumbers, g.summary.average));
  g.series.push_back(flatSeries(str(Str::GraphSeriesMostFrequent), kRed, g.drawNumbers,
                                static_cast<double>(g.summary.mostFrequent)));
  return g;
}

}  // namespace tombaro
