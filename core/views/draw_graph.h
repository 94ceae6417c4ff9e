#pragma once
// The graphs tab: the per-draw measure of one graph method over a stretch of recent draws, drawn
// with its average and its most frequent value as two flat lines.

#include <string>
#include <vector>

#include "stats/stat_list.h"
#include "views/draw_stats.h"

namespace tombaro {

// Average and most frequent value of measures taken oldest first. Among values with the same
// tally the one that came first wins. Both are 0 for no measures.
struct MeasureSummary {
  double average = 0;
  int mostFrequent = 0;
};
MeasureSummary summarizeMeasures(const std::vector<int>& measures);

struct DrawGraphInput {
  const TStatList& registry;
  const TDrawsArray& draws;
  int offset = 0;       // the draw offset: the newest draw in use is at index size - 1 - offset
  int length = 100;     // draws in the stretch (fewer when the archive starts later)
  int entry = -1;       // registry entry of a graph method; -1 when none is selected
  bool sorted = false;  // the sorted-order option
  std::string title;    // the main series' title: the selected item's text
};

// The series in their drawing order.
inline constexpr std::size_t kGraphMainSeries = 0;
inline constexpr std::size_t kGraphAverageSeries = 1;
inline constexpr std::size_t kGraphMostFrequentSeries = 2;

struct DrawGraph {
  std::vector<int> drawNumbers;     // x of every series, oldest draw first
  std::vector<int> measures;        // the method's draw measure of each draw
  MeasureSummary summary;
  std::vector<ChartSeries> series;  // main, average, most frequent; none when nothing is drawn
};

// Nothing is drawn without a selected graph method or without draws in use.
DrawGraph computeDrawGraph(const DrawGraphInput& input);

// The tab remembers the archive length, the offset, the stretch length and the graph method of
// its last drawing, like the statistics table: an unforced redraw with the same four is skipped.
using DrawGraphMemory = DrawStatsMemory;

}  // namespace tombaro
