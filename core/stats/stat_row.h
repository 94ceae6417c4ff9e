#pragma once
// The columns of a statistics table and one of its rows as text: what the filters' selection
// modes test, what the script runner logs and what the statistics tab shows (views/draw_stats.h).

#include <cstdint>
#include <string>

namespace tombaro {

inline constexpr int kStatColumns = 20;
enum StatColumn {
  kColValue = 0, kColCount, kColCountPct, kColNorm, kColDeviation, kColDeviationPct, kColDepth, kColDepthPct,
  kColWeight, kColLastDraw, kColGapMin, kColPeriod, kColGapMax, kColForecastPrd, kColForecastStf,
  kColForecastKrn, kColActual, kColDiffPrd, kColDiffStf, kColDiffKrn,
};
// Column captions of the table.
std::string statColumnCaption(int column);

// One row as text: what the selection modes test and the script runner logs.
struct TStatValues {
  std::string Value;
  std::int32_t Key = 0;
  std::string Count, CountPercent, Deviation, DeviationPercent, Depth, DepthPercent, Weight, GapMin, Period, GapMax;
};
// "< [%s] кол-во: %s (%s %%), отклонение: %s ... >"
std::string statValuesLogText(const TStatValues& v);

}  // namespace tombaro
