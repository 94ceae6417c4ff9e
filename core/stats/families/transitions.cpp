// Transitions of numbers, channels and segments between two or three draws: for every draw a of
// the stretch whose previous draw (or two previous draws) matches the latest draw K (or the draws
// K - 1 and K), the values that draw a brought are counted as (earlier value, following value) or
// (value two back, value one back, following value). The match is made at any position, at the
// same position for all positions, or at one position (the method's parameter).

#include "stats/families/transitions.h"

#include <array>

#include "stats/families/families.h"
#include "stats/families/series_kinds.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {

enum class ChainRule { AnyPosition, SamePosition, OnePosition };

class TCustomChainStat : public TCustomNumbersStat {
 public:
  // `component`: the key component of the following value, 2 or 3.
  TCustomChainStat(const StatContext& context, SeriesKind kind, int component)
      : TCustomNumbersStat(context), values_(kind, context.registry.config()), following_(values_, component) {}

  // True when one of the candidate's values is the following value of a selected transition.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return following_.anyOf(comb.Values, selected);
  }

 protected:
  std::array<int, kNumbersPerDraw> valuesOf(const TDrawData& d) const {
    std::array<int, kNumbersPerDraw> r{};
    for (int i = 0; i < kNumbersPerDraw; ++i) r[static_cast<std::size_t>(i)] = values_(d.Values[i]);
    return r;
  }
  // The zero-based positions a positional rule compares: all six, or the parameter's one.
  std::pair<int, int> positions(ChainRule rule) const {
    if (rule == ChainRule::OnePosition)
      return Param >= 1 && Param <= kNumbersPerDraw ? std::pair{Param - 1, Param - 1} : std::pair{0, -1};
    return {0, kNumbersPerDraw - 1};
  }
  void yieldValues(TStatDrawArray& list, int a, int b, int c = 0) {
    yield(list, TStatKey(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)),
          1);
  }

  KindValues values_;

 private:
  SelectedValueNumbers following_;
};

// Two draws: (value of the previous draw P, value of draw a), where P matches the latest draw K.
template <SeriesKind Kind, ChainRule Rule>
class Chain2Stat : public TCustomChainStat {
 public:
  explicit Chain2Stat(const StatContext& context) : TCustomChainStat(context, Kind, 2) {}

  // "17 -> 23"
  std::string valueText(const TStatDrawItem& value) const override {
    return strf(Str::ChainValue2, values_.text(value.Key.k[0]), values_.text(value.Key.k[1]));
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const TDrawData previous = drawAt(step.index - 1, step.sorted);
    if (!drawExists(previous)) return;
    const auto before = valuesOf(previous);
    const auto after = valuesOf(CurDraw);
    if constexpr (Rule == ChainRule::AnyPosition) {
      const ValueSet latest = values_.set(PrevDraw.Values);
      for (int x : before)
        if (inSet(latest, x))
          for (int y : after) yieldValues(list, x, y);
    } else {
      const auto latest = valuesOf(PrevDraw);
      const auto [from, to] = positions(Rule);
      for (int p = from; p <= to; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (before[i] != 0 && before[i] == latest[i]) yieldValues(list, before[i], after[i]);
      }
    }
  }
};

// Three draws, positional: (value of a-2, value of a-1, value of a) at a position where a-1
// matches the latest draw K and a-2 matches K - 1.
template <SeriesKind Kind, ChainRule Rule>
class Chain3Stat : public TCustomChainStat {
 public:
  explicit Chain3Stat(const StatContext& context) : TCustomChainStat(context, Kind, 3) {}

  // "17-20 -> 23"
  std::string valueText(const TStatDrawItem& value) const override {
    return strf(Str::ChainValue3, values_.text(value.Key.k[0]), values_.text(value.Key.k[1]),
                values_.text(value.Key.k[2]));
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const TDrawData back1 = drawAt(step.index - 1, step.sorted);
    const TDrawData back2 = drawAt(step.index - 2, step.sorted);
    if (!drawExists(back1) || !drawExists(back2)) return;
    const auto one = valuesOf(back1);
    const auto two = valuesOf(back2);
    const auto after = valuesOf(CurDraw);
    const auto latest = valuesOf(PrevDraw);
    const auto latest1 = valuesOf(drawAt(step.lastIndex - 1, step.sorted));
    const auto [from, to] = positions(Rule);
    for (int p = from; p <= to; ++p) {
      const auto i = static_cast<std::size_t>(p);
      if (one[i] != 0 && two[i] != 0 && one[i] == latest[i] && two[i] == latest1[i])
        yieldValues(list, two[i], one[i], after[i]);
    }
  }
};

using TstChain2DrawsAll = Chain2Stat<SeriesKind::Number, ChainRule::AnyPosition>;
using TstChain2DrawsPos = Chain2Stat<SeriesKind::Number, ChainRule::SamePosition>;
using TstChain2Pos = Chain2Stat<SeriesKind::Number, ChainRule::OnePosition>;
using TstChain3DrawsPos = Chain3Stat<SeriesKind::Number, ChainRule::SamePosition>;
using TstChain3Pos = Chain3Stat<SeriesKind::Number, ChainRule::OnePosition>;
using TstChain2ChannelsAll = Chain2Stat<SeriesKind::Channel, ChainRule::AnyPosition>;
using TstChain2ChannelsPos = Chain2Stat<SeriesKind::Channel, ChainRule::SamePosition>;
using TstChain2Channel = Chain2Stat<SeriesKind::Channel, ChainRule::OnePosition>;
using TstChain3ChannelsPos = Chain3Stat<SeriesKind::Channel, ChainRule::SamePosition>;
using TstChain3Channel = Chain3Stat<SeriesKind::Channel, ChainRule::OnePosition>;
using TstChain2SegmentsAll = Chain2Stat<SeriesKind::Segment, ChainRule::AnyPosition>;
using TstChain2SegmentsPos = Chain2Stat<SeriesKind::Segment, ChainRule::SamePosition>;
using TstChain2Segment = Chain2Stat<SeriesKind::Segment, ChainRule::OnePosition>;
using TstChain3SegmentsPos = Chain3Stat<SeriesKind::Segment, ChainRule::SamePosition>;
using TstChain3Segment = Chain3Stat<SeriesKind::Segment, ChainRule::OnePosition>;

}  // namespace

void installValueTransitionClasses(std::vector<StatClassInfo>& table) {
  implement<TstChain2DrawsAll>(table, "TstChain2DrawsAll");
  implement<TstChain2DrawsPos>(table, "TstChain2DrawsPos");
  implement<TstChain2Pos>(table, "TstChain2Pos");
  implement<TstChain3DrawsPos>(table, "TstChain3DrawsPos");
  implement<TstChain3Pos>(table, "TstChain3Pos");
  implement<TstChain2ChannelsAll>(table, "TstChain2ChannelsAll");
  implement<TstChain2ChannelsPos>(table, "TstChain2ChannelsPos");
  implement<TstChain2Channel>(table, "TstChain2Channel");
  implement<TstChain3ChannelsPos>(table, "TstChain3ChannelsPos");
  implement<TstChain3Channel>(table, "TstChain3Channel");
  implement<TstChain2SegmentsAll>(table, "TstChain2SegmentsAll");
  implement<TstChain2SegmentsPos>(table, "TstChain2SegmentsPos");
  implement<TstChain2Segment>(table, "TstChain2Segment");
  implement<TstChain3SegmentsPos>(table, "TstChain3SegmentsPos");
  implement<TstChain3Segment>(table, "TstChain3Segment");
}

void installTransitionClasses(std::vector<StatClassInfo>& table) {
  installValueTransitionClasses(table);
  installCountTransitionClasses(table);
  installInsideTransitionClasses(table);
}

}  // namespace tombaro
