/*
 * Maps column numbers to their translated captions and turns one table row into the script
 * runner's log line.
 */
#include "stats/stat_row.h"

#include "base/strings.h"

namespace tombaro {

namespace {
// Indexed by StatColumn, so this order must follow the enum's order.
constexpr Str kCaptions[kStatColumns] = {
    Str::StatColValue,    Str::StatColCount,     Str::StatColCountPct,     Str::StatColNorm,
    Str::StatColDeviation, Str::StatColDeviationPct, Str::StatColDepth,   Str::StatColDepthPct,
    Str::StatColWeight,   Str::StatColLastDraw,  Str::StatColGapMin,       Str::StatColPeriod,
    Str::StatColGapMax,   Str::StatColForecastPrd, Str::StatColForecastStf, Str::StatColForecastKrn,
    Str::StatColActual,   Str::StatColDiffPrd,   Str::StatColDiffStf,      Str::StatColDiffKrn};
}  // namespace

// The column must lie in 0..kStatColumns - 1, because it indexes the table directly.
std::string statColumnCaption(int column) { return str(kCaptions[column]); }

std::string statValuesLogText(const TStatValues& v) {
  return strf(Str::StatRowLog, v.Value, v.Count, v.CountPercent, v.Deviation, v.DeviationPercent, v.Depth,
              v.DepthPercent, v.Weight);
}

}  // namespace tombaro
