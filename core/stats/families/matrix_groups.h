#pragma once
// The matrix of the 49 numbers laid out row by row, seen as three groupings of the numbers: its
// columns, its rows and the segments the user marks on it. The matrix and segment methods are
// written once over a grouping; every object keeps the grouping that was current at its creation.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "stats/families/group_tally.h"
#include "stats/families/measure_stat.h"
#include "stats/stat_class.h"

namespace tombaro {

struct TConfigData;

enum class MatrixAxis { Columns, Rows, Segments };

class MatrixGroups {
 public:
  // A column count outside 1..49 is taken as the nearest bound; a segment entry outside 1..9
  // counts as segment 1, as the settings dialog reads it.
  MatrixGroups(const TConfigData& config, MatrixAxis axis);

  int operator()(std::uint8_t n) const { return map(n); }
  // Column, row or segment lists are value domains; segment methods list only what occurs.
  bool listsDomain() const { return axis != MatrixAxis::Segments; }
  // The groups one draw reports, ascending: every column, every row, or every segment that some
  // number has (a segment number in between that no number has is left out).
  const std::uint8_t* begin() const { return present_.data(); }
  const std::uint8_t* end() const { return present_.data() + presentCount_; }
  int presentCount() const { return presentCount_; }

  MatrixAxis axis;
  GroupMap map;
  int columns;   // of the matrix
  int rows;      // of the matrix: 49 / columns rounded up
  // The most numbers one group holds: the rows for a column, the columns for a row; 0 for segments.
  int capacity;
  // Bit n set when n and n + step are neighbours in one group: n + columns lies under n in its
  // column, n + 1 beside n in its row unless n ends the row; no bits for segments.
  std::uint64_t neighbourStarts = 0;
  int neighbourStep = 0;

 private:
  std::array<std::uint8_t, kHighestNumber> present_{};
  int presentCount_ = 0;
};

// The non-graph matrix and segment methods (the segment ones are the Segments axis).
class TCustomMatrixStat : public TCustomNumbersStat {
 public:
  TCustomMatrixStat(const StatContext& context, MatrixAxis axis);

 protected:
  // (group, count) keys of the count and neighbour methods.
  static TStatKey pairKey(int group, int count) {
    return TStatKey(static_cast<std::uint16_t>(group), static_cast<std::uint16_t>(count));
  }
  // "%0:d x %1:d" with k1 and k2.
  static std::string pairText(const TStatDrawItem& value);

  MatrixGroups groups_;
};

// The graph matrix and segment methods: one measure per draw or candidate.
class TCustomMatrixGraphStat : public TMeasureGraphStat {
 public:
  TCustomMatrixGraphStat(const StatContext& context, MatrixAxis axis);

 protected:
  MatrixGroups groups_;
};

// A method base fixed to one axis, so that one class serves columns, rows and segments.
template <class Base, MatrixAxis Axis>
class OnAxis : public Base {
 public:
  explicit OnAxis(const StatContext& context) : Base(context, Axis) {}
};

// Vertical (columns) or horizontal (rows) neighbour pairs among six numbers: two numbers of one
// column in rows next to each other, or of one row in columns next to each other. A run of three
// gives two pairs.
struct NeighbourPairs {
  std::array<std::uint8_t, kHighestNumber + 1> perGroup{};  // pairs per column or row
  std::uint64_t groupsHit = 0;                              // bit g: group g holds a pair

  NeighbourPairs(const MatrixGroups& groups, const std::uint8_t* six) {
    std::uint64_t drawn = 0;
    for (int i = 0; i < kNumbersPerDraw; ++i) drawn |= six[i] <= kHighestNumber ? std::uint64_t{1} << six[i] : 0;
    // The smaller number of every pair.
    for (std::uint64_t starts = drawn & (drawn >> groups.neighbourStep) & groups.neighbourStarts; starts != 0;
         starts &= starts - 1) {
      const int g = groups(static_cast<std::uint8_t>(std::countr_zero(starts)));
      ++perGroup[static_cast<std::size_t>(g)];
      groupsHit |= std::uint64_t{1} << g;
    }
  }
};

// The column and row masks and neighbours (matrix_neighbours.cpp).
void installMatrixGridClasses(std::vector<StatClassInfo>& table);

}  // namespace tombaro
