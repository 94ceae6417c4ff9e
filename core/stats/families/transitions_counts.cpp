// Transitions of the count of numbers in one channel or one segment (the method's parameter)
// between two or three draws: for every draw a whose previous draw (or two previous draws) had the
// counts of the latest draw K (or of the draws K - 1 and K), the count that draw a brought.

#include <algorithm>

#include "model/settings.h"
#include "stats/families/families.h"
#include "stats/families/series_kinds.h"
#include "stats/families/transitions.h"
#include "stats/stat_list.h"
#include "util/bit_count.h"

namespace tombaro {

namespace {

// Span: the draws a transition covers, 2 or 3.
template <SeriesKind Kind, int Span>
class ChainCountStat : public TCustomNumbersStat {
  static_assert(Span == 2 || Span == 3);

 public:
  explicit ChainCountStat(const StatContext& context)
      : TCustomNumbersStat(context),
        group_(KindValues(Kind, context.registry.config()).numbersOf(context.param)),
        channelWidth_(std::max(context.registry.config().channelSize, 1)) {}

  // "2 -> 1", "1-2 -> 0"
  std::string valueText(const TStatDrawItem& value) const override {
    const auto& k = value.Key.k;
    if constexpr (Span == 2) return strf(Str::ChainValue2, std::to_string(k[0]), std::to_string(k[1]));
    return strf(Str::ChainValue3, std::to_string(k[0]), std::to_string(k[1]), std::to_string(k[2]));
  }
  // True when the candidate's count is the following count of a selected transition.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.hasComponent(Span, static_cast<std::uint16_t>(count(comb.Values)));
  }

 protected:
  // The transitions from the latest situation: to every count 0..channel width for a channel,
  // to 0 only for a segment.
  void addDomain(int lastIndex, TStatDrawArray& list) override {
    const int latest = count(drawAt(lastIndex, false).Values);
    const int latest1 = count(drawAt(lastIndex - 1, false).Values);
    const int most = Kind == SeriesKind::Channel ? channelWidth_ : 0;
    for (int m = 0; m <= most; ++m) {
      if constexpr (Span == 2)
        yield(list, key(latest, m), 0);
      else
        yield(list, key(latest1, latest, m), 0);
    }
  }
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const TDrawData back1 = drawAt(step.index - 1, false);
    if (!drawExists(back1)) return;
    const int now = count(CurDraw.Values);
    const int one = count(back1.Values);
    const int latest = count(PrevDraw.Values);
    if constexpr (Span == 2) {
      if (one == latest) yield(list, key(one, now), 1);
    } else {
      const TDrawData back2 = drawAt(step.index - 2, false);
      if (!drawExists(back2)) return;
      const int two = count(back2.Values);
      if (one == latest && two == count(drawAt(step.lastIndex - 1, false).Values)) yield(list, key(two, one, now), 1);
    }
  }

 private:
  int count(const std::uint8_t* six) const { return bitCount(numberSet(six) & group_); }
  static TStatKey key(int a, int b, int c = 0) {
    return TStatKey(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c));
  }

  ValueSet group_;  // the numbers of the channel or segment
  int channelWidth_;
};

using TstChain2CnlCnt = ChainCountStat<SeriesKind::Channel, 2>;
using TstChain3CnlCnt = ChainCountStat<SeriesKind::Channel, 3>;
using TstChain2SgmCnt = ChainCountStat<SeriesKind::Segment, 2>;
using TstChain3SgmCnt = ChainCountStat<SeriesKind::Segment, 3>;

}  // namespace

void installCountTransitionClasses(std::vector<StatClassInfo>& table) {
  implement<TstChain2CnlCnt>(table, "TstChain2CnlCnt");
  implement<TstChain3CnlCnt>(table, "TstChain3CnlCnt");
  implement<TstChain2SgmCnt>(table, "TstChain2SgmCnt");
  implement<TstChain3SgmCnt>(table, "TstChain3SgmCnt");
}

}  // namespace tombaro
