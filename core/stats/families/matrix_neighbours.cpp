// Matrix methods that have no channel twin: the pattern of occupied columns or rows, and the
// columns or rows that hold neighbouring numbers.

#include <bit>

#include "stats/families/families.h"
#include "stats/families/matrix_groups.h"
#include "util/bit_count.h"

namespace tombaro {

namespace {

// The occupied columns (rows) as one 32-bit mask: column 1 is the most significant of the column
// count's bits and the last column bit 0. With more than 32 columns the first ones are shifted
// out, as in mask = mask * 2 + flag over 32 bits.
class TGroupMaskStat : public TCustomMatrixStat {
 public:
  TGroupMaskStat(const StatContext& context, MatrixAxis axis) : TCustomMatrixStat(context, axis) {
    bits_ = groups_.presentCount();
    for (int n = 1; n <= kHighestNumber; ++n) {
      const int shift = bits_ - groups_(static_cast<std::uint8_t>(n));
      if (shift < 32) bitOf_[static_cast<std::size_t>(n)] = std::uint32_t{1} << shift;
    }
  }

  // One character per column, column 1 first, "1" occupied and "0" empty, then the mask:
  // "1010011 (083)". A column shifted out of the mask shows as empty.
  std::string valueText(const TStatDrawItem& value) const override {
    const std::uint32_t mask = value.Key.low32();
    std::string bits;
    for (int b = bits_ - 1; b >= 0; --b) bits += b < 32 && (mask >> b) & 1 ? '1' : '0';
    return strf(Str::MatrixMaskValue, bits, static_cast<long long>(mask));
  }
  // The first characters, one per column, read as bits: "1" a set bit, anything else (or a
  // character beyond the end of the text) a clear one.
  std::int64_t typedValue(std::string_view text) const override {
    std::uint32_t mask = 0;
    for (int i = 0; i < bits_; ++i)
      mask = mask * 2 + (static_cast<std::size_t>(i) < text.size() && text[static_cast<std::size_t>(i)] == '1' ? 1 : 0);
    return mask;
  }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.has(TStatKey::fromLow32(mask(comb.Values)));
  }

 protected:
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, TStatKey::fromLow32(mask(comb.Values)), 0);
  }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, TStatKey::fromLow32(mask(CurDraw.Values)), 1);
  }

 private:
  std::uint32_t mask(const std::uint8_t* six) const {
    std::uint32_t m = 0;
    for (int i = 0; i < kNumbersPerDraw; ++i) m |= bitOf_[six[i]];
    return m;
  }

  int bits_ = 0;                               // columns (rows) of the matrix: characters of a text
  std::array<std::uint32_t, 256> bitOf_{};     // the mask bit of each number's column; 0 for no number
};

// (column, run length) for every column holding vertically neighbouring numbers (rows:
// horizontally): c pairs in one column give the length c + 1.
class TNeighboursStat : public TCustomMatrixStat {
 public:
  using TCustomMatrixStat::TCustomMatrixStat;
  std::string valueText(const TStatDrawItem& value) const override { return pairText(value); }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    const NeighbourPairs pairs(groups_, comb.Values);
    for (std::uint64_t hit = pairs.groupsHit; hit != 0; hit &= hit - 1) {
      const int g = std::countr_zero(hit);
      if (isSelected(selected, lengthKey(pairs, g))) return true;
    }
    return false;
  }

 protected:
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  static TStatKey lengthKey(const NeighbourPairs& pairs, int g) {
    return pairKey(g, pairs.perGroup[static_cast<std::size_t>(g)] + 1);
  }
  // Ascending by column (row); nothing when no two numbers are neighbours.
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    const NeighbourPairs pairs(groups_, six);
    for (std::uint64_t hit = pairs.groupsHit; hit != 0; hit &= hit - 1)
      yield(list, lengthKey(pairs, std::countr_zero(hit)), mode);
  }
};

// How many columns (rows) hold at least one neighbour pair.
class TNeighbourGroupsStat : public TCustomMatrixGraphStat {
 public:
  using TCustomMatrixGraphStat::TCustomMatrixGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override {
    return bitCount(NeighbourPairs(groups_, six).groupsHit);
  }
};

}  // namespace

void installMatrixGridClasses(std::vector<StatClassInfo>& table) {
  implement<OnAxis<TGroupMaskStat, MatrixAxis::Columns>>(table, "TstColMask");
  implement<OnAxis<TGroupMaskStat, MatrixAxis::Rows>>(table, "TstRowMask");
  implement<OnAxis<TNeighboursStat, MatrixAxis::Columns>>(table, "TstColAjacent");
  implement<OnAxis<TNeighboursStat, MatrixAxis::Rows>>(table, "TstRowAjacent");
  implement<OnAxis<TNeighbourGroupsStat, MatrixAxis::Columns>>(table, "TstColAjacentCnt");
  implement<OnAxis<TNeighbourGroupsStat, MatrixAxis::Rows>>(table, "TstRowAjacentCnt");
}

}  // namespace tombaro
