#pragma once
// The repeats analysis ("Количество повторов в зависимости от тиража"): for every recent draw, how
// many of the draws before it shared 1, 2, .. 6 numbers with it.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/records.h"
#include "views/draw_stats.h"

namespace tombaro {

class Host;

// One row of the list: draw `draw` (at archive index `index`) shared `matches` numbers with
// `repeats` earlier draws.
struct RepeatsRow {
  int draw = 0;
  int matches = 0;
  int repeats = 0;
  int index = 0;
};

struct RepeatsAnalysis {
  // Newest analysed draw first; the rows of one draw in the order their match count first
  // occurred, comparing with the draws before it from the nearest back.
  std::vector<RepeatsRow> rows;
  // The largest match count over every pair compared (0 when no pair shares a number).
  int largestMatch = 0;

  // "Список тиражей": the numbers of the row's earlier draws, nearest first, joined by a blank.
  // Made when asked for (a list shows a few rows at a time) from what follows.
  std::string drawList(const RepeatsRow& row) const;
  int deep = 0;
  std::vector<std::uint64_t> masks;   // per archive index: bit n set when the draw holds n
  std::vector<std::int32_t> numbers;  // per archive index: the draw number
};

// The `length` newest draws of the whole archive, each compared with up to `deep` draws before
// it. Numbers outside 1..49 match nothing. With a host: a progress window with one step per
// analysed draw.
RepeatsAnalysis analyzeRepeats(const TDrawsArray& draws, int length, int deep, Host* host = nullptr);

// One line series per match count 1..largest, titled "Совпадений: %d", in random colours (line
// and markers); points (draw, repeats) added from the last row to the first.
std::vector<ChartSeries> repeatsChart(const RepeatsAnalysis& analysis, std::mt19937& random);

}  // namespace tombaro
