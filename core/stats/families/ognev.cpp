// Ognev methods: the characteristic number of a draw or a candidate, plain or with the sum rule,
// and the dynamic method that turns the latest draw's number into numbers to play next.

#include "stats/families/ognev.h"

#include <string>

#include "stats/families/families.h"
#include "stats/families/measure_stat.h"

namespace tombaro {

namespace {

// The characteristic number under one rule as the single value and measure of a draw or candidate.
template <OgnevRule Rule>
class TCustomOgnevGraphStat : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override { return ognevNumber(six, Rule).value; }
};

using TstOgnev1 = TCustomOgnevGraphStat<OgnevRule::DifferenceOnly>;
using TstOgnev2 = TCustomOgnevGraphStat<OgnevRule::SumOnZeroOrOne>;

// The numbers to play after the latest draw of the stretch: its characteristic number f under the
// dynamic rule (a result of 1 is kept as the pair "sum (1)") and the multiples of f. Earlier draws
// yield nothing. A value counts 1 when its number came out in the draw after the latest one (there
// is one only when the analysis is moved back), else 0; gaps are not tracked.
class TstOgnev3 : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;

  std::string valueText(const TStatDrawItem& value) const override {
    std::string text = std::to_string(value.Key.k[0]);
    if (value.Key.k[3] == kPairMark) text += " (" + std::to_string(value.Key.k[1]) + ")";
    return text;
  }
  // A value stands for its number k1, the pair "25 (1)" for 25 too.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    bool any = false;
    for (int i = 0; i < kNumbersPerDraw; ++i) any |= selected.hasComponent(1, comb.Values[i]);
    return any;
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    if (step.index != step.lastIndex) return;
    const TDrawData next = drawAt(step.lastIndex + 1, false);
    const OgnevNumber f = ognevNumber(CurDraw.Values, OgnevRule::Dynamic);
    const auto number = static_cast<std::uint16_t>(f.value);
    addPlayed(list, f.pairWithOne ? TStatKey(number, 1, 0, kPairMark) : TStatKey(number), next);
    forEachOgnevMultiple(f.value, [&](int v) { addPlayed(list, TStatKey(static_cast<std::uint16_t>(v)), next); });
  }

 private:
  static constexpr std::uint16_t kPairMark = 2;  // k4 of the pair value, whose k2 holds the 1

  void addPlayed(TStatDrawArray& list, const TStatKey& key, const TDrawData& next) {
    bool came = false;  // the all-zero draw beyond the archive holds no number, not even a 0
    for (int i = 0; i < kNumbersPerDraw; ++i) came |= next.Values[i] != 0 && next.Values[i] == key.k[0];
    Work.Count = came ? 1 : 0;
    yield(list, key, 0);
  }
};

}  // namespace

void installOgnevClasses(std::vector<StatClassInfo>& table) {
  implement<TstOgnev1>(table, "TstOgnev1");
  implement<TstOgnev2>(table, "TstOgnev2");
  implement<TstOgnev3>(table, "TstOgnev3");
}

}  // namespace tombaro
