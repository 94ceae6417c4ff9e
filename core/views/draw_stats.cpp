/*
 * Fills the draw statistics table. computeDrawStats creates the selected method and collects its
 * value list over the stretch with stretchStatistics. It scales the prefetch counts into norms,
 * then turns each value into a row of cell texts and, when asked, into chart series. sortDrawStats
 * orders rows by one column's text, and statValues copies a row's cells into the filter record.
 * DrawStatsMemory decides whether a redraw is needed.
 */
#include "views/draw_stats.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "base/error.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/text_forms.h"
#include "stats/stretch.h"

namespace tombaro {

namespace {
constexpr const char* kDash = "-";

// Rounded to the nearest integer, ties to even.
long long roundEven(long double v) { return std::llrint(v); }

std::string num(long long v) { return std::to_string(v); }

// The index of every draw number in the archive (the latest index when a number repeats).
std::unordered_map<int, int> drawIndexes(const TDrawsArray& draws) {
  std::unordered_map<int, int> index;
  index.reserve(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) index[draws[i].Number] = static_cast<int>(i);
  return index;
}

// "Факт" of every value that came in the stretch: the number of the draw in which it came next
// after the draw numbered LastDraw, -1 when none did.
std::vector<int> actualNextDraws(TCustomStat& method, const TStatDrawArray& list, const TDrawsArray& draws,
                                 bool sorted, int lastIndex) {
  const std::unordered_map<int, int> indexOf = drawIndexes(draws);
  std::vector<OccurrenceQuery> queries;
  std::vector<std::size_t> rowOf;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Values of depth 0, and values whose LastDraw is not in the archive, get no query and keep
    // "Факт" at -1.
    if (list[i].Depth == 0) continue;
    const auto at = indexOf.find(list[i].LastDraw);
    if (at == indexOf.end()) continue;
    // The search for the next occurrence starts at the draw just after LastDraw's index.
    queries.push_back({list[i].Key, at->second + 1});
    rowOf.push_back(i);
  }
  const std::vector<int> next = method.nextOccurrences(queries, sorted, lastIndex);
  std::vector<int> actual(list.size(), -1);
  // rowOf takes each answer back to the list row its query came from.
  for (std::size_t q = 0; q < queries.size(); ++q) actual[rowOf[q]] = next[q];
  return actual;
}
}  // namespace

DrawStatsTable computeDrawStats(const DrawStatsInput& in) {
  DrawStatsTable table;
  // With no method selected the table is empty, with drawsInStretch 0.
  if (in.entry < 0) return table;
  auto method = in.registry.createObject(static_cast<std::size_t>(in.entry));
  const int lastIndex = static_cast<int>(in.draws.size()) - 1 - in.offset;
  const int first = stretchFirst(lastIndex, in.sampleLength);
  const int n = lastIndex - first + 1;
  // A negative n (offset beyond the archive) is shown as 0 draws.
  table.drawsInStretch = std::max(n, 0);

  TStatDrawArray list;
  StatSummary s;
  // An empty stretch leaves the list empty and the summary at its defaults.
  if (lastIndex >= first) {
    stretchStatistics(*method, lastIndex, in.sampleLength, in.sorted, list);
    s = summary(list);
  }

  // Norms from the prefetch counts.
  long double h = 0;
  if (in.prefetch && in.prefetch->maxCount > 0) {
    const long double c = in.prefetch->maxCount;
    // When every prefetch count is equal, h is the midpoint of the stretch's min and max counts
    // over that count; otherwise it is the stretch's max over the prefetch max. E.g. a prefetch
    // max of 200 and a stretch max of 50 give h = 0.25, so a record counted 120 gets norm 30.
    h = in.prefetch->minCount == in.prefetch->maxCount ? (static_cast<long double>(s.minCount) + s.maxCount) / 2 / c
                                                        : static_cast<long double>(s.maxCount) / c;
    for (const PrefetchRecord& r : in.prefetch->records) {
      const int i = list.find(r.key);
      // Only prefetch keys that are present in the list get a norm.
      if (i >= 0) list.at(static_cast<std::size_t>(i)).Norm = static_cast<std::int32_t>(roundEven(r.count * h));
    }
    table.normsOn = true;
  }

  const WeightSettings& w = in.weights ? *in.weights : in.registry.weights();
  const std::vector<int> actualNext =
      in.lookAhead ? actualNextDraws(*method, list, in.draws, in.sorted, lastIndex) : std::vector<int>(list.size(), -1);
  table.rows.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TStatDrawItem& v = list[i];
    DrawStatsRow row;
    row.item = v;
    auto& c = row.cells;
    c[kColValue] = method->valueText(v);
    row.key = method->parseValue(c[kColValue]);
    c[kColCount] = num(v.Count);
    // A stretch with no counts shows a dash instead of dividing by zero.
    c[kColCountPct] = s.total != 0 ? fmt("%.5f", static_cast<long double>(v.Count) * 100 / s.total) : kDash;
    if (table.normsOn) {
      c[kColNorm] = num(v.Norm);
      c[kColDeviation] = num(static_cast<long long>(v.Count) - v.Norm);
      // E.g. count 5 and norm 4 give 25.00000; a zero norm gives 100% when the count is non-zero
      // and 0% otherwise.
      c[kColDeviationPct] = v.Norm != 0
                                ? fmt("%.5f", static_cast<long double>(v.Count - v.Norm) * 100 / v.Norm)
                                : fmt("%.5f", v.Count != 0 ? 100.0L : 0.0L);
    } else {
      c[kColNorm] = c[kColDeviation] = c[kColDeviationPct] = kDash;
    }
    if (v.Depth == 0) {
      for (int col = kColDepth; col < kStatColumns; ++col) c[static_cast<std::size_t>(col)] = kDash;
    } else {
      c[kColDepth] = num(v.Depth);
      c[kColDepthPct] = fmt("%.2f", s.maxDepth != 0 ? static_cast<long double>(v.Depth) * 100 / s.maxDepth : 0.0L);
      c[kColWeight] = fmt("%.2f", weight(w, v.Count, table.normsOn, v.Norm, v.Depth, s.maxDepth, s.total));
      c[kColLastDraw] = num(v.LastDraw);
      const long double count = v.Count;
      // E.g. n = 100, count 8 and LastDraw 900 give 912.5, which rounds to the even 912.
      const long long prd = v.Count > 0 ? roundEven(n / count + v.LastDraw) : 0;
      // A value can be listed with depth but no count (a method that lists the values of the latest
      // draw): its forecast by count has nothing to divide by.
      const std::optional<long long> stf =
          v.Count > 0 ? std::optional<long long>(roundEven((count + 1) * v.LastDraw / count)) : std::nullopt;
      // With the same numbers, 10 × 901 / 9 = 1001.11 gives 1001; a count of 0 still divides by 1.
      const long long krn = roundEven((count + 2) * (v.LastDraw + 1.0L) / (count + 1));
      // Gaps and a period need at least two occurrences, and the period forecast needs the period.
      if (v.Count < 2) {
        c[kColGapMin] = c[kColPeriod] = c[kColGapMax] = c[kColForecastPrd] = kDash;
      } else {
        c[kColGapMin] = num(v.GapMin);
        c[kColPeriod] = fmt("%.4f", n / count);
        c[kColGapMax] = num(v.GapMax);
        c[kColForecastPrd] = num(prd);
      }
      c[kColForecastStf] = stf ? num(*stf) : kDash;
      c[kColForecastKrn] = num(krn);
      const int actual = actualNext[i];
      if (actual < 0) {
        c[kColActual] = c[kColDiffPrd] = c[kColDiffStf] = c[kColDiffKrn] = kDash;
      } else {
        c[kColActual] = num(actual);
        // The forecast's cell text is passed in, so a dashed forecast takes part as text.
        c[kColDiffPrd] = differenceText(c[kColForecastPrd], actual);
        c[kColDiffStf] = differenceText(c[kColForecastStf], actual);
        c[kColDiffKrn] = differenceText(c[kColForecastKrn], actual);
      }
    }
    table.rows.push_back(std::move(row));
  }

  // The chart is made only when the list has more than one value.
  if (in.withChart && list.size() > 1) {
    ChartSeries actual{str(Str::StatSeriesActual), 0x008000, 2, true, 0xFF00FF, {}};
    if (table.normsOn) {
      ChartSeries total{str(Str::StatSeriesTotal), 0x0000FF, 1, false, 0, {}};
      // x is the position in the prefetch records. The actual series gets points only for keys the
      // stretch has, so it can skip positions. The total line uses the unrounded norm count × h.
      for (std::size_t k = 0; k < in.prefetch->records.size(); ++k) {
        const PrefetchRecord& r = in.prefetch->records[k];
        const double x = static_cast<double>(k + 1);
        TStatDrawItem keyOnly;
        keyOnly.Key = r.key;
        if (in.showTotalLine)
          total.points.push_back({x, static_cast<double>(r.count * h), method->valueText(keyOnly)});
        const int i = list.find(r.key);
        if (i >= 0) actual.points.push_back({x, static_cast<double>(list[static_cast<std::size_t>(i)].Count), {}});
      }
      table.chart.push_back(std::move(actual));
      if (in.showTotalLine) table.chart.push_back(std::move(total));
    } else {
      // Sorting the list here does not change the rows, which were already built in list order.
      list.sortByKey();
      double x = 0;
      for (const TStatDrawItem& v : list) actual.points.push_back({++x, static_cast<double>(v.Count), method->valueText(v)});
      table.chart.push_back(std::move(actual));
    }
  }
  return table;
}

namespace {
// A cell as the sort compares it: its number when it reads as one (a first "," taken as "."),
// and its text in capitals for comparing it with a cell that is not a number.
struct SortCell {
  std::optional<long double> number;
  std::string upper;
};

SortCell sortCell(const std::string& s) {
  std::string t = s;
  // Only the first comma becomes a point; a text with a second comma, e.g. "1,234,5", is never
  // taken as a number.
  if (const auto comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  SortCell c;
  if (t.find(',') == std::string::npos) c.number = parseFloat(t);
  c.upper = toUpperUtf8(s);
  return c;
}

int compareSortCells(const SortCell& a, const SortCell& b) {
  // Numbers are compared as numbers only when both cells are numbers; a number against text, e.g.
  // "10" against "-", compares the capitalised texts.
  if (a.number && b.number) return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
  return a.upper < b.upper ? -1 : (a.upper > b.upper ? 1 : 0);
}

std::vector<SortCell> sortCells(const std::vector<DrawStatsRow>& rows, std::size_t column) {
  std::vector<SortCell> cells;
  cells.reserve(rows.size());
  for (const DrawStatsRow& row : rows) cells.push_back(sortCell(row.cells[column]));
  return cells;
}
}  // namespace

int compareStatCells(const std::string& a, const std::string& b) { return compareSortCells(sortCell(a), sortCell(b)); }

// Every cell is read once; the rows are then put in the order found for their indexes.
void sortDrawStats(std::vector<DrawStatsRow>& rows, int column, int direction) {
  // A column of -1 is allowed and means no sorting.
  if (column < -1 || column >= kStatColumns) throw Error(strf(Str::StatBadSortColumn, column));
  if (column < 0) return;
  const std::vector<SortCell> cells = sortCells(rows, static_cast<std::size_t>(column));
  // The value column breaks ties; the stable sort keeps list order for rows that still tie.
  const std::vector<SortCell> values = sortCells(rows, kColValue);
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    int r = compareSortCells(cells[a], cells[b]);
    if (r == 0) r = compareSortCells(values[a], values[b]);
    // Direction 1 puts greater cells first; any other direction sorts ascending.
    return direction == 1 ? r > 0 : r < 0;
  });
  // Row i takes the row at order[i]: each cycle of the permutation is walked once, by swaps.
  for (std::size_t start = 0; start < order.size(); ++start) {
    std::size_t i = start;
    while (order[i] != start) {
      std::swap(rows[i], rows[order[i]]);
      const std::size_t from = order[i];
      // Each position is marked as done once it holds its row. E.g. order {2,0,1} on rows A,B,C
      // swaps positions 0 and 2, then 2 and 1, which gives C,A,B.
      order[i] = i;
      i = from;
    }
    order[i] = i;
  }
}

TStatValues statValues(const DrawStatsRow* row) {
  TStatValues v;
  if (!row) return v;
  const auto& c = row->cells;
  v.Value = c[kColValue];
  // The key is narrowed to 32 bits for the record.
  v.Key = static_cast<std::int32_t>(row->key);
  v.Count = c[kColCount];
  v.CountPercent = c[kColCountPct];
  v.Deviation = c[kColDeviation];
  v.DeviationPercent = c[kColDeviationPct];
  v.Depth = c[kColDepth];
  v.DepthPercent = c[kColDepthPct];
  v.Weight = c[kColWeight];
  v.GapMin = c[kColGapMin];
  v.Period = c[kColPeriod];
  v.GapMax = c[kColGapMax];
  return v;
}

bool DrawStatsMemory::needsCompute(bool force, int drawCount, int offset, int sampleLength, int entry) {
  // A forced call, or the first call after construction or reset, always computes.
  if (!force && valid_ && drawCount == drawCount_ && offset == offset_ && sampleLength == sampleLength_ &&
      entry == entry_)
    return false;
  // The inputs are stored before the computation runs, so after a failed computation the caller
  // must call reset() for a later unforced call to try again.
  valid_ = true;
  drawCount_ = drawCount;
  offset_ = offset;
  sampleLength_ = sampleLength;
  entry_ = entry;
  return true;
}

}  // namespace tombaro
