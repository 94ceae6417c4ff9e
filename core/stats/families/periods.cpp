// Period methods: for every number, channel or segment of a draw, the count of draw numbers since
// its previous appearance in the stretch. The last appearance of every value is carried from draw
// to draw in the stretch's last-values list.

#include "stats/families/periods.h"

#include "stats/families/families.h"
#include "stats/families/series_kinds.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {

class TCustomPeriodsStat : public TCustomNumbersStat {
 public:
  TCustomPeriodsStat(const StatContext& context, SeriesKind kind)
      : TCustomNumbersStat(context), values_(kind, context.registry.config()) {}

  // "17 x 5": 17 came back 5 draws after its previous appearance.
  std::string valueText(const TStatDrawItem& value) const override {
    return strf(Str::SeriesValue, values_.text(value.Key.k[0]), value.Key.k[1]);
  }

  // A selected (v, P) holds for a candidate with the value v when v was among the values of the
  // draw P places before the candidate (the candidate counting as the draw after the newest draw
  // in use, index K + 1, that is the draw at index K - P + 1). True when one of the candidate's
  // values has a selected period that holds. The test is the same in both filter modes, so
  // deleting removes exactly the candidates that keeping keeps.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int lastIndex) override {
    const ValueSet holding =
        reference_.get(lastIndex, selected, [&] { return valuesWithHoldingPeriod(selected, lastIndex); });
    return (values_.set(comb.Values) & holding) != 0;
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    for (int i = 0; i < kNumbersPerDraw; ++i) {
      const int v = values_(CurDraw.Values[i]);
      if (v == 0) continue;
      const TStatKey key(static_cast<std::uint16_t>(v));
      TLastValueItem* seen = find(step.lastValues, key);
      if (!seen) {
        step.lastValues.push_back({CurDraw.Number, key});
        continue;
      }
      // A second number of the draw with the same value gives 0 and adds nothing. Draw numbers
      // may be anything an archive holds: the difference is taken wide and kept within the key.
      const long long period = static_cast<long long>(CurDraw.Number) - seen->LastDraw;
      seen->LastDraw = CurDraw.Number;
      if (period > 0) yield(list, TStatKey(static_cast<std::uint16_t>(v), keyComponent(period)), 1);
    }
  }

 private:
  static TLastValueItem* find(TLastValueArray& last, const TStatKey& key) {
    for (auto& item : last)
      if (item.Key == key) return &item;
    return nullptr;
  }

  ValueSet valuesWithHoldingPeriod(const SelectedValues& selected, int lastIndex) const {
    ValueSet holding = 0;
    for (const TStatKey& key : selected.keys()) {
      const int v = key.k[0];
      const int period = key.k[1];
      if (period < 1 || inSet(holding, v)) continue;
      if (inSet(values_.set(drawAt(lastIndex - period + 1, false).Values), v)) holding |= ValueSet{1} << v;
    }
    return holding;
  }

  KindValues values_;
  FilterReference<ValueSet> reference_;
};

template <SeriesKind Kind>
class PeriodsStat : public TCustomPeriodsStat {
 public:
  explicit PeriodsStat(const StatContext& context) : TCustomPeriodsStat(context, Kind) {}
};

using TstNumPeriods = PeriodsStat<SeriesKind::Number>;
using TstChnPeriods = PeriodsStat<SeriesKind::Channel>;
using TstSgmPeriods = PeriodsStat<SeriesKind::Segment>;

}  // namespace

void installPeriodClasses(std::vector<StatClassInfo>& table) {
  implement<TstNumPeriods>(table, "TstNumPeriods");
  implement<TstChnPeriods>(table, "TstChnPeriods");
  implement<TstSgmPeriods>(table, "TstSgmPeriods");
}

}  // namespace tombaro
