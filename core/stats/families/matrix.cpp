// Matrix and segment methods: a draw or a candidate seen through the columns, the rows or the
// segments of its six numbers (which ones are hit, how many numbers each holds, how many are hit,
// ordered tuples of them, the count in one of them). The column and row masks and neighbours are
// in matrix_neighbours.cpp.

#include <algorithm>

#include "stats/families/families.h"
#include "stats/families/matrix_groups.h"
#include "stats/families/tuple_matcher.h"

namespace tombaro {

namespace {

TStatKey groupKey(int group) { return TStatKey(static_cast<std::uint16_t>(group)); }

// The group of each of the six numbers: six values per draw, a group hit twice counts twice.
class TGroupsStat : public TCustomMatrixStat {
 public:
  using TCustomMatrixStat::TCustomMatrixStat;
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.hasAnyNumber(groupsOf(groups_.map, comb.Values).data());
  }
  bool countAllCombinations(TStatDrawArray& list) override {
    return countNumberByNumber(list, [this](std::uint8_t n, TStatDrawArray& l) { yield(l, groupKey(groups_(n)), 0); });
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (std::uint8_t g : groups_) yield(list, groupKey(g), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    for (int i = 0; i < kNumbersPerDraw; ++i) yield(list, groupKey(groups_(six[i])), mode);
  }
};

// (group, numbers in it) for every column, row or existing segment, the empty ones included.
class TGroupCountsStat : public TCustomMatrixStat {
 public:
  using TCustomMatrixStat::TCustomMatrixStat;
  std::string valueText(const TStatDrawItem& value) const override { return pairText(value); }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    const GroupTally tally(groups_.map, comb.Values);
    for (std::uint8_t g : groups_)
      if (isSelected(selected, pairKey(g, tally[g]))) return true;
    return false;
  }
  bool countAllCombinations(TStatDrawArray& list) override {
    for (std::uint8_t g : groups_) countShares(list, groups_.map.numbersIn(g), [g](int m) { return pairKey(g, m); });
    return true;
  }

 protected:
  // Every column with 0 .. min(rows, 6) numbers, every row with 0 .. min(columns, 6).
  void addDomain(int, TStatDrawArray& list) override {
    if (!groups_.listsDomain()) return;
    const int most = std::min(groups_.capacity, kNumbersPerDraw);
    for (std::uint8_t g : groups_)
      for (int m = 0; m <= most; ++m) yield(list, pairKey(g, m), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    const GroupTally tally(groups_.map, six);
    for (std::uint8_t g : groups_) yield(list, pairKey(g, tally[g]), mode);
  }
};

// How many distinct columns, rows or segments the six numbers hit.
class TGroupsHitStat : public TCustomMatrixGraphStat {
 public:
  using TCustomMatrixGraphStat::TCustomMatrixGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override { return distinctGroups(groups_.map, six); }
  void addDomain(int, TStatDrawArray& list) override {
    if (groups_.listsDomain()) addRange(list, 1, std::min(groups_.presentCount(), kNumbersPerDraw));
  }
};

// Ordered tuples of the groups of the six positions: every choice of positions (Mix) or runs of
// neighbouring positions (Seq). Only the tuples that occur are listed; candidates have no values.
template <TupleKind Kind, int Size>
class TGroupTuplesStat : public TCustomMatrixStat {
 public:
  using TCustomMatrixStat::TCustomMatrixStat;
  std::string valueText(const TStatDrawItem& value) const override { return joinedComponents(value.Key, Size); }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return matcher_.anySelected(groups_.map, comb.Values, selected);
  }

 protected:
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    const auto groups = groupsOf(groups_.map, CurDraw.Values);
    for (int i = 0; i < tuples().count; ++i) yield(list, tupleKey(tuples(), i, groups.data()), 1);
  }

 private:
  static constexpr const PositionTuples& tuples() { return positionTuples(Kind, Size); }
  TupleMatcher matcher_{tuples()};
};

// How many of the six numbers lie in column, row or segment Param.
class TNumbersInGroupStat : public TCustomMatrixGraphStat {
 public:
  using TCustomMatrixGraphStat::TCustomMatrixGraphStat;
  bool countAllCombinations(TStatDrawArray& list) override {
    return countShares(list, groups_.map.numbersIn(Param), numberKey);
  }

 protected:
  int measure(const std::uint8_t* six) const override { return numbersInGroup(groups_.map, six, Param); }
  // 1 .. rows for a column, 1 .. columns for a row; zero is listed only once a draw yields it.
  void addDomain(int, TStatDrawArray& list) override {
    if (groups_.listsDomain()) addRange(list, 1, groups_.capacity);
  }
};

constexpr MatrixAxis kCols = MatrixAxis::Columns;
constexpr MatrixAxis kRows = MatrixAxis::Rows;
constexpr MatrixAxis kSegms = MatrixAxis::Segments;

template <MatrixAxis Axis, TupleKind Kind, int Size>
using TupleClass = OnAxis<TGroupTuplesStat<Kind, Size>, Axis>;

template <MatrixAxis Axis>
void implementTuples(std::vector<StatClassInfo>& table, const char* mix2, const char* mix3, const char* mix4,
                     const char* seq2, const char* seq3, const char* seq4) {
  implement<TupleClass<Axis, TupleKind::Mix, 2>>(table, mix2);
  implement<TupleClass<Axis, TupleKind::Mix, 3>>(table, mix3);
  implement<TupleClass<Axis, TupleKind::Mix, 4>>(table, mix4);
  implement<TupleClass<Axis, TupleKind::Seq, 2>>(table, seq2);
  implement<TupleClass<Axis, TupleKind::Seq, 3>>(table, seq3);
  implement<TupleClass<Axis, TupleKind::Seq, 4>>(table, seq4);
}

}  // namespace

void installMatrixFamily(std::vector<StatClassInfo>& table) {
  implement<OnAxis<TGroupsStat, kCols>>(table, "TstColumns");
  implement<OnAxis<TGroupsStat, kRows>>(table, "TstRows");
  implement<OnAxis<TGroupCountsStat, kCols>>(table, "TstColValues");
  implement<OnAxis<TGroupCountsStat, kRows>>(table, "TstRowValues");
  implement<OnAxis<TGroupsHitStat, kCols>>(table, "TstColCount");
  implement<OnAxis<TGroupsHitStat, kRows>>(table, "TstRowCount");
  installMatrixGridClasses(table);  // masks and neighbours
  implement<OnAxis<TGroupsStat, kSegms>>(table, "TstSegments");
  implement<OnAxis<TGroupCountsStat, kSegms>>(table, "TstSegmValues");
  implement<OnAxis<TGroupsHitStat, kSegms>>(table, "TstSegmCount");
  implementTuples<kCols>(table, "TstCombColMix2", "TstCombColMix3", "TstCombColMix4", "TstCombColSeq2",
                         "TstCombColSeq3", "TstCombColSeq4");
  implementTuples<kRows>(table, "TstCombRowMix2", "TstCombRowMix3", "TstCombRowMix4", "TstCombRowSeq2",
                         "TstCombRowSeq3", "TstCombRowSeq4");
  implementTuples<kSegms>(table, "TstCombSegmMix2", "TstCombSegmMix3", "TstCombSegmMix4", "TstCombSegmSeq2",
                          "TstCombSegmSeq3", "TstCombSegmSeq4");
  implement<OnAxis<TNumbersInGroupStat, kCols>>(table, "TstColValCnt");
  implement<OnAxis<TNumbersInGroupStat, kRows>>(table, "TstRowValCnt");
  implement<OnAxis<TNumbersInGroupStat, kSegms>>(table, "TstSgmValCnt");
}

}  // namespace tombaro
