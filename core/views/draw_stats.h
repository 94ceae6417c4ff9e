#pragma once
// The draw statistics table: one method over a stretch of draws, one row per value with its
// count, norm, deviation, depth, weight, gaps, forecasts of its next draw and the real next draw;
// the chart of the counts; sorting; the row as text for the filters and the script log.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combs/prefetch.h"
#include "stats/stat_list.h"
#include "stats/stat_row.h"

namespace tombaro {

struct DrawStatsRow {
  TStatDrawItem item;            // the value record the filters take
  std::int64_t key = 0;          // the value text parsed back by the method
  std::array<std::string, kStatColumns> cells;
};

// The row as text (stats/stat_row.h); nullptr gives an all-empty record.
TStatValues statValues(const DrawStatsRow* row);

struct ChartPoint {
  double x = 0;
  double y = 0;
  std::string label;
};
struct ChartSeries {
  std::string name;
  std::uint32_t colour = 0;  // 0x00BBGGRR
  int lineWidth = 1;
  bool markers = false;
  std::uint32_t markerColour = 0;
  std::vector<ChartPoint> points;
};

// The result of one computation.
struct DrawStatsTable {
  std::vector<DrawStatsRow> rows;
  bool normsOn = false;
  int drawsInStretch = 0;  // n
  std::vector<ChartSeries> chart;  // empty when the list holds at most one value
};

struct DrawStatsInput {
  const TStatList& registry;
  const TDrawsArray& draws;
  int offset = 0;        // the draw offset: the newest draw in use is at index size - 1 - offset
  int sampleLength = 1000;
  int entry = -1;        // registry entry of the selected method, -1 when none is selected
  bool sorted = false;   // the sorted-order option
  bool showTotalLine = true;
  const PrefetchData* prefetch = nullptr;  // the method's counts when norms are on for it
  const WeightSettings* weights = nullptr;  // the coefficients of "Вес"; the registry's when null
  // The columns from "Факт" on read the draws after the stretch; a forecast or a back-test leaves
  // them "-" (no chart either), so nothing can be chosen by what came later.
  bool lookAhead = true;
  bool withChart = true;
};

// Computes the table (rows in the order of the value list; sort afterwards).
DrawStatsTable computeDrawStats(const DrawStatsInput& input);

// Orders rows by one column: numbers numerically (a first "," read as "."), other texts ignoring
// letter case, ties by the value text; direction 1 reverses. Throws Error for a column outside
// -1..19 (-1 leaves the order as it is).
void sortDrawStats(std::vector<DrawStatsRow>& rows, int column, int direction);
// The comparison the sort uses: <0, 0, >0.
int compareStatCells(const std::string& a, const std::string& b);

// The view's memory of its inputs: an unforced computation is skipped when the number of draws,
// the offset, the sample length and the selected method are those of the last one.
class DrawStatsMemory {
 public:
  bool needsCompute(bool force, int drawCount, int offset, int sampleLength, int entry);
  void reset() { valid_ = false; }

 private:
  bool valid_ = false;
  int drawCount_ = 0, offset_ = 0, sampleLength_ = 0, entry_ = 0;
};

}  // namespace tombaro
