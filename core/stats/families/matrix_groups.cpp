/*
 * Builds the grouping of the numbers 1..49 that the matrix and segment methods share. The config
 * picks a GroupMap: matrix columns, matrix rows or the user's segment entries. The constructor
 * then lists the groups that occur, in ascending order. For columns and rows it also marks every
 * number whose neighbour, one step along the same group, shares that group. Both method bases
 * build one MatrixGroups from the registry's config when they are constructed.
 */
#include "stats/families/matrix_groups.h"

#include <algorithm>

#include "base/strings.h"
#include "model/numbers.h"
#include "model/settings.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {

// n is 1-based and must lie within the segment map. An entry outside 1..kMaxSegment falls back to
// segment 1, so a bad entry never yields group 0.
int segmentOf(const SegmentMap& segments, int n) {
  const int s = segments[static_cast<std::size_t>(n - 1)];
  return s >= 1 && s <= kMaxSegment ? s : 1;
}

GroupMap groupMapOf(const TConfigData& config, MatrixAxis axis, int columns) {
  switch (axis) {
    case MatrixAxis::Columns: return GroupMap::of([columns](int n) { return matrixColumn(n, columns); });
    case MatrixAxis::Rows: return GroupMap::of([columns](int n) { return matrixRow(n, columns); });
    case MatrixAxis::Segments: break;
  }
  // Reached for Segments, and for any axis value the switch does not name.
  return GroupMap::of([&segments = config.segments](int n) { return segmentOf(segments, n); });
}

}  // namespace

// The clamp is repeated because map is declared, and so initialised, before columns and cannot
// read it.
MatrixGroups::MatrixGroups(const TConfigData& config, MatrixAxis axis)
    : axis(axis),
      map(groupMapOf(config, axis, std::clamp(config.matrixCols, 1, kHighestNumber))),
      columns(std::clamp(config.matrixCols, 1, kHighestNumber)),
      rows(matrixRowCount(columns)),
      capacity(axis == MatrixAxis::Columns ? rows : axis == MatrixAxis::Rows ? columns : 0) {
  // present_ collects, in ascending order, only the group numbers that map.present accepts.
  for (int g = 1; g <= map.count(); ++g)
    if (map.present(g)) present_[static_cast<std::size_t>(presentCount_++)] = static_cast<std::uint8_t>(g);
  if (axis == MatrixAxis::Segments) return;
  // For the column axis the neighbour of n is the number one row down, n + columns; for rows it is
  // n + 1.
  neighbourStep = axis == MatrixAxis::Columns ? columns : 1;
  // With 7 columns, 1 and 8 fall in column 1, so bit 1 is set. On the row axis, 7 and 8 sit in
  // different rows, so bit 7 stays clear. n stays at most 48, so every bit fits in 64.
  for (int n = 1; n + neighbourStep <= kHighestNumber; ++n)
    if (map(static_cast<std::uint8_t>(n)) == map(static_cast<std::uint8_t>(n + neighbourStep)))
      neighbourStarts |= std::uint64_t{1} << n;
}

TCustomMatrixStat::TCustomMatrixStat(const StatContext& context, MatrixAxis axis)
    : TCustomNumbersStat(context), groups_(context.registry.config(), axis) {}

// Formats the key's first two components, the group and the count.
std::string TCustomMatrixStat::pairText(const TStatDrawItem& value) {
  return strf(Str::MatrixPairValue, value.Key.k[0], value.Key.k[1]);
}

TCustomMatrixGraphStat::TCustomMatrixGraphStat(const StatContext& context, MatrixAxis axis)
    : TMeasureGraphStat(context), groups_(context.registry.config(), axis) {}

}  // namespace tombaro
