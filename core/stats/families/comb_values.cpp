// Combination-value methods: ordered pairs, triples and quadruples of the numbers themselves, over
// every choice of positions (Mix), over neighbouring positions (Seq) or at the positions from a
// start position on (Pos). Only the tuples that occur are listed; candidates have no values. The
// Ognev methods (ognev.cpp) are installed with this family.

#include "stats/families/families.h"
#include "stats/families/group_tally.h"
#include "stats/families/ognev.h"

namespace tombaro {

namespace {

// Whether some run of neighbouring positions could begin with a selected first component followed
// by a selected second one. Most candidates fail this, so the runs themselves are looked up only
// for the few that pass. (The tuples over every choice of positions get such a test inside
// anyTupleSelected.)
bool runMayBeSelected(const SelectedValues& selected, const std::uint8_t* six) {
  const std::uint32_t fits = componentFits(selected, six);
  return (fits & (fits >> 7) & 31) != 0;  // a first component at p (0..4), a second one at p + 1
}

// A tuple of Size numbers, shown as its numbers joined by ":" ("7:19:33").
template <int Size>
class TCustomCombValuesStat : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override { return joinedComponents(value.Key, Size); }
};

// Every tuple of the kind, in position order.
template <TupleKind Kind, int Size>
class TstCombValTuples : public TCustomCombValuesStat<Size> {
 public:
  using TCustomCombValuesStat<Size>::TCustomCombValuesStat;
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    if (Kind == TupleKind::Seq && !runMayBeSelected(selected, comb.Values)) return false;
    return anyTupleSelected(tuples(), comb.Values, selected);
  }

 protected:
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    for (int i = 0; i < tuples().count; ++i) this->yield(list, tupleKey(tuples(), i, this->CurDraw.Values), 1);
  }

 private:
  static constexpr const PositionTuples& tuples() { return positionTuples(Kind, Size); }
};

using TstCombValMix2 = TstCombValTuples<TupleKind::Mix, 2>;
using TstCombValMix3 = TstCombValTuples<TupleKind::Mix, 3>;
using TstCombValMix4 = TstCombValTuples<TupleKind::Mix, 4>;
using TstCombValSeq2 = TstCombValTuples<TupleKind::Seq, 2>;
using TstCombValSeq3 = TstCombValTuples<TupleKind::Seq, 3>;
using TstCombValSeq4 = TstCombValTuples<TupleKind::Seq, 4>;

// The one tuple of the Size positions from position Param on; none for a start that leaves fewer
// than Size positions.
template <int Size>
class TstCombValPos : public TCustomCombValuesStat<Size> {
 public:
  explicit TstCombValPos(const StatContext& context)
      : TCustomCombValuesStat<Size>(context), valid_(this->Param >= 1 && this->Param <= kNumbersPerDraw - Size + 1) {}
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return valid_ && isSelected(selected, tuple(comb.Values));
  }

 protected:
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    if (valid_) this->yield(list, tuple(this->CurDraw.Values), 1);
  }

 private:
  // The runs of neighbouring positions: run i starts at position i + 1.
  TStatKey tuple(const std::uint8_t* six) const {
    return tupleKey(positionTuples(TupleKind::Seq, Size), this->Param - 1, six);
  }
  bool valid_;
};

using TstCombValPos2 = TstCombValPos<2>;
using TstCombValPos3 = TstCombValPos<3>;
using TstCombValPos4 = TstCombValPos<4>;

}  // namespace

void installCombinationValueFamily(std::vector<StatClassInfo>& table) {
  implement<TstCombValMix2>(table, "TstCombValMix2");
  implement<TstCombValMix3>(table, "TstCombValMix3");
  implement<TstCombValMix4>(table, "TstCombValMix4");
  implement<TstCombValSeq2>(table, "TstCombValSeq2");
  implement<TstCombValSeq3>(table, "TstCombValSeq3");
  implement<TstCombValSeq4>(table, "TstCombValSeq4");
  implement<TstCombValPos2>(table, "TstCombValPos2");
  implement<TstCombValPos3>(table, "TstCombValPos3");
  implement<TstCombValPos4>(table, "TstCombValPos4");
  installOgnevClasses(table);
}

}  // namespace tombaro
