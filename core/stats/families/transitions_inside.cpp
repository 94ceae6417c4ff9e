// Transitions of numbers within their channels: for every draw a whose previous draw P shares
// numbers with the latest draw K, each shared number x is followed by the numbers of draw a that
// lie in the channel of x. Four variants list every such number with (x, 0) for none, only the
// numbers, only the misses, or how many there were.

#include <array>

#include "base/format.h"
#include "model/settings.h"
#include "stats/families/channel_groups.h"
#include "stats/families/families.h"
#include "stats/families/series_kinds.h"
#include "stats/families/transitions.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {

enum class InsideVariant { All = 0, Successful = 1, Failed = 2, Count = 3 };

class TCustomChainChannels2Inside : public TCustomNumbersStat {
 public:
  TCustomChainChannels2Inside(const StatContext& context, InsideVariant variant)
      : TCustomNumbersStat(context), variant_(variant) {
    const ChannelFunction channels(context.registry.config().channelSize);
    for (int n = 1; n <= kHighestNumber; ++n)
      for (int m = 1; m <= kHighestNumber; ++m)
        if (channels(static_cast<std::uint8_t>(m)) == channels(static_cast<std::uint8_t>(n)))
          sameChannel_[static_cast<std::size_t>(n)] |= ValueSet{1} << m;
  }

  InsideVariant variant() const { return variant_; }

  // "17 -> 20" and "17 -> 00"; the counting variant "17 -> 2".
  std::string valueText(const TStatDrawItem& value) const override {
    const int x = value.Key.k[0], y = value.Key.k[1];
    if (variant_ == InsideVariant::Count) return strf(Str::ChainValue2, std::to_string(x), std::to_string(y));
    return strf(Str::ChainValue2, fmt("%.2d", x), fmt("%.2d", y));
  }

  // For every number x of the latest draw and every number y of the candidate: a selected (x, 0)
  // (any selected (x, n) for the counting variant) matches a y in the channel of x; any other
  // selected (x, y') matches y = y'. The candidate numbers that match are gathered once per pass.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int lastIndex) override {
    const ValueSet hits = reference_.get(lastIndex, selected, [&] { return matchingNumbers(selected, lastIndex); });
    return (numberSet(comb.Values) & hits) != 0;
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const TDrawData previous = drawAt(step.index - 1, step.sorted);
    if (!drawExists(previous)) return;
    const ValueSet latest = numberSet(PrevDraw.Values);
    for (std::uint8_t x : previous.Values) {
      if (!inSet(latest, x)) continue;
      int found = 0;
      for (std::uint8_t y : CurDraw.Values) {
        if (!inSet(sameChannel_[x], y)) continue;
        ++found;
        if (variant_ == InsideVariant::All || variant_ == InsideVariant::Successful) yieldPair(list, x, y);
      }
      if (variant_ == InsideVariant::Count) yieldPair(list, x, found);
      else if (found == 0 && variant_ != InsideVariant::Successful) yieldPair(list, x, 0);
    }
  }

 private:
  void yieldPair(TStatDrawArray& list, int x, int y) {
    yield(list, TStatKey(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)), 1);
  }

  ValueSet matchingNumbers(const SelectedValues& selected, int lastIndex) const {
    ValueSet hits = 0;
    const ValueSet latest = numberSet(drawAt(lastIndex, false).Values);
    for (int x = 1; x <= kHighestNumber; ++x) {
      if (!inSet(latest, x) || !selected.hasComponent(1, static_cast<std::uint16_t>(x))) continue;
      const auto xk = static_cast<std::uint16_t>(x);
      const bool wholeChannel = variant_ == InsideVariant::Count || selected.has(xk, 0);
      if (wholeChannel) hits |= sameChannel_[static_cast<std::size_t>(x)];
      if (variant_ == InsideVariant::Count) continue;
      for (int y = 1; y <= kHighestNumber; ++y)
        if (selected.has(xk, static_cast<std::uint16_t>(y))) hits |= ValueSet{1} << y;
    }
    return hits;
  }

  InsideVariant variant_;
  std::array<ValueSet, 256> sameChannel_{};  // the numbers in the channel of n; none for a non-number
  FilterReference<ValueSet> reference_;
};

template <InsideVariant Variant>
class ChainInside : public TCustomChainChannels2Inside {
 public:
  explicit ChainInside(const StatContext& context) : TCustomChainChannels2Inside(context, Variant) {}
};

using TstChainChannels2InsideAll = ChainInside<InsideVariant::All>;
using TstChainChannels2InsideSuc = ChainInside<InsideVariant::Successful>;
using TstChainChannels2InsideBad = ChainInside<InsideVariant::Failed>;
using TstChainChannels2InsideCnt = ChainInside<InsideVariant::Count>;

}  // namespace

void installInsideTransitionClasses(std::vector<StatClassInfo>& table) {
  implement<TstChainChannels2InsideAll>(table, "TstChainChannels2InsideAll");
  implement<TstChainChannels2InsideSuc>(table, "TstChainChannels2InsideSuc");
  implement<TstChainChannels2InsideBad>(table, "TstChainChannels2InsideBad");
  implement<TstChainChannels2InsideCnt>(table, "TstChainChannels2InsideCnt");
}

}  // namespace tombaro
