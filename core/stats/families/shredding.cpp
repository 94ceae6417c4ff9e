// Shredding methods (the user's formulas): the value of a draw is the first decimal digits of its
// formula's result (see shredding_formula.h).

#include "stats/families/families.h"
#include "stats/families/shredding_formula.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {

using shredding::CandidateValues;
using shredding::CompiledFormula;
using shredding::FormulaInputs;

const std::string& formulaOf(const StatContext& c) {
  static const std::string kNone;
  const int k = c.param;
  return (k >= 1 && k <= kShreddingFormulas) ? c.registry.shredding().formulas[k - 1] : kNone;
}

int digitsOf(const StatContext& c) {
  const int k = c.param;
  return (k >= 1 && k <= kShreddingFormulas) ? c.registry.shredding().digits[k - 1] : 0;
}

// One of the three formulas (Param 1..3), with its digit count, as they were when the object was
// created. Values of up to nine digits are held in k1/k2 as one 32-bit number.
class TstShreddingStat : public TCustomGraphStat {
 public:
  explicit TstShreddingStat(const StatContext& context)
      : TCustomGraphStat(context),
        formula_(formulaOf(context)),
        digits_(digitsOf(context)),
        candidates_(formula_, digits_),
        followers_(formula_, digits_) {}

  std::string valueText(const TStatDrawItem& v) const override { return std::to_string(v.Key.low32()); }

  // Six numbers taken as the draw at drawIndex: p and t are the two draws before it.
  int combinationMeasure(const std::uint8_t* six, int drawIndex, bool sorted) override {
    return static_cast<int>(valueAfter(six, drawIndex - 1, sorted));
  }

  // The candidate as the draw that follows the latest draw of the stretch.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool sorted, int lastIndex) override {
    if (!referenceLoaded_ || referenceIndex_ != lastIndex || referenceSorted_ != sorted) {
      const TDrawData p = previousDraw(lastIndex, sorted), t = previousDraw(lastIndex - 1, sorted);
      followers_.setPrevious(p.Values, t.Values);
      referenceLoaded_ = true;
      referenceIndex_ = lastIndex;
      referenceSorted_ = sorted;
    }
    return selected.has(TStatKey::fromLow32(followers_.value(comb.Values)));
  }

 protected:
  // A candidate has no draws before it: p and t are 0.
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, TStatKey::fromLow32(candidates_.value(comb.Values)), 0);
  }

  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    yield(list, TStatKey::fromLow32(valueAfter(CurDraw.Values, step.index - 1, step.sorted)), 1);
  }

 private:
  // The draw at the index as the formula reads it (all zero when it reads no earlier draw).
  TDrawData previousDraw(int index, bool sorted) const {
    return formula_.readsPreviousDraws() ? drawAt(index, sorted) : TDrawData{};
  }

  // The value of six numbers whose draw before is the one at `previous`.
  std::uint32_t valueAfter(const std::uint8_t* six, int previous, bool sorted) const {
    const TDrawData p = previousDraw(previous, sorted), t = previousDraw(previous - 1, sorted);
    return formula_.value(FormulaInputs{{six, p.Values, t.Values}}, digits_);
  }

  const CompiledFormula formula_;
  const int digits_;
  CandidateValues candidates_;  // combination values: no draws before
  CandidateValues followers_;   // filter tests: the latest draws of the stretch before
  bool referenceLoaded_ = false;
  int referenceIndex_ = 0;
  bool referenceSorted_ = false;
};

}  // namespace

void installShreddingFamily(std::vector<StatClassInfo>& table) {
  implement<TstShreddingStat>(table, "TstShreddingStat");
}

}  // namespace tombaro
