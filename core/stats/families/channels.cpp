// Channel methods: a draw or a candidate seen through the channels of its six numbers (which
// channels, how many numbers each holds, how many are hit, ordered tuples of channels, the count
// in one channel). Every object keeps the channel width current at its creation.

#include <algorithm>

#include "model/numbers.h"
#include "stats/families/channel_groups.h"
#include "stats/families/families.h"
#include "stats/families/measure_stat.h"
#include "stats/families/tuple_matcher.h"
#include "stats/stat_list.h"

namespace tombaro {

ChannelFunction::ChannelFunction(int channelWidth)
    : width(std::max(channelWidth, 1)), map(GroupMap::of([w = width](int n) { return group(n, w); })) {}

std::string ChannelFunction::label(int channel) const {
  const std::string first = std::to_string((channel - 1) * width + 1);
  return strf(Str::ChannelLabel, channel, first, std::to_string(channel * width));
}

namespace {

int channelWidthOf(const StatContext& context) { return context.registry.config().channelSize; }

// The non-graph channel methods.
class TCustomChannelsStat : public TCustomNumbersStat {
 public:
  explicit TCustomChannelsStat(const StatContext& context)
      : TCustomNumbersStat(context), channels_(channelWidthOf(context)) {}

 protected:
  ChannelFunction channels_;
};

// The graph channel methods: one measure per draw or candidate.
class TCustomChannelsGraphStat : public TMeasureGraphStat {
 public:
  explicit TCustomChannelsGraphStat(const StatContext& context)
      : TMeasureGraphStat(context), channels_(channelWidthOf(context)) {}

 protected:
  ChannelFunction channels_;
};

// The channel of each of the six numbers.
class TstChannels : public TCustomChannelsStat {
 public:
  using TCustomChannelsStat::TCustomChannelsStat;
  std::string valueText(const TStatDrawItem& value) const override { return channels_.label(value.Key.k[0]); }
  // The first word of the text (a label reads back as its channel).
  std::int64_t typedValue(std::string_view text) const override {
    return TCustomStat::typedValue(text.substr(0, text.find(' ')));
  }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    for (std::uint8_t n : comb.Values)
      if (selected.has(channelKey(n))) return true;
    return false;
  }
  bool countAllCombinations(TStatDrawArray& list) override {
    return countNumberByNumber(list, [this](std::uint8_t n, TStatDrawArray& l) { yield(l, channelKey(n), 0); });
  }

 protected:
  // The channel of every number: repeated channels merge into channels 1..C.
  void addDomain(int, TStatDrawArray& list) override {
    for (int n = 1; n <= kHighestNumber; ++n) yield(list, channelKey(static_cast<std::uint8_t>(n)), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  TStatKey channelKey(std::uint8_t n) const { return TStatKey(static_cast<std::uint16_t>(channels_(n))); }
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    for (int i = 0; i < kNumbersPerDraw; ++i) yield(list, channelKey(six[i]), mode);
  }
};

// (channel, numbers in it) for every channel, the empty ones included.
class TstChanValues : public TCustomChannelsStat {
 public:
  using TCustomChannelsStat::TCustomChannelsStat;
  std::string valueText(const TStatDrawItem& value) const override {
    return strf(Str::ChanValuesValue, channels_.label(value.Key.k[0]), value.Key.k[1]);
  }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    const GroupTally tally(channels_.map, comb.Values);
    for (int k = 1; k <= channels_.count(); ++k)
      if (isSelected(selected, key(k, tally[k]))) return true;
    return false;
  }
  bool countAllCombinations(TStatDrawArray& list) override {
    for (int k = 1; k <= channels_.count(); ++k)
      countShares(list, channels_.map.numbersIn(k), [k](int m) { return key(k, m); });
    return true;
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    const int most = std::min(channels_.width, kNumbersPerDraw);
    for (int k = 1; k <= channels_.count(); ++k)
      for (int m = 0; m <= most; ++m) yield(list, key(k, m), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  static TStatKey key(int k, int m) {
    return TStatKey(static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(m));
  }
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    const GroupTally tally(channels_.map, six);
    for (int k = 1; k <= channels_.count(); ++k) yield(list, key(k, tally[k]), mode);
  }
};

// How many distinct channels the six numbers hit.
class TstChanCount : public TCustomChannelsGraphStat {
 public:
  using TCustomChannelsGraphStat::TCustomChannelsGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override { return distinctGroups(channels_.map, six); }
  void addDomain(int, TStatDrawArray& list) override {
    addRange(list, 1, std::min(channels_.count(), kNumbersPerDraw));
  }
};

// Ordered tuples of the channels of the six positions: every choice of positions (Mix) or runs of
// neighbouring positions (Seq). Only the tuples that occur are listed; candidates have no values.
template <TupleKind Kind, int Size>
class TstCombChnTuples : public TCustomChannelsStat {
 public:
  using TCustomChannelsStat::TCustomChannelsStat;
  std::string valueText(const TStatDrawItem& value) const override { return joinedComponents(value.Key, Size); }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return matcher_.anySelected(channels_.map, comb.Values, selected);
  }

 protected:
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    const auto channels = groupsOf(channels_.map, CurDraw.Values);
    for (int i = 0; i < tuples().count; ++i)
      yield(list, tupleKey(tuples(), i, channels.data()), 1);
  }

 private:
  static constexpr const PositionTuples& tuples() { return positionTuples(Kind, Size); }
  TupleMatcher matcher_{tuples()};
};

using TstCombChnMix2 = TstCombChnTuples<TupleKind::Mix, 2>;
using TstCombChnMix3 = TstCombChnTuples<TupleKind::Mix, 3>;
using TstCombChnMix4 = TstCombChnTuples<TupleKind::Mix, 4>;
using TstCombChnSeq2 = TstCombChnTuples<TupleKind::Seq, 2>;
using TstCombChnSeq3 = TstCombChnTuples<TupleKind::Seq, 3>;
using TstCombChnSeq4 = TstCombChnTuples<TupleKind::Seq, 4>;

// How many of the six numbers lie in channel Param.
class TstChnValCnt : public TCustomChannelsGraphStat {
 public:
  using TCustomChannelsGraphStat::TCustomChannelsGraphStat;
  bool countAllCombinations(TStatDrawArray& list) override {
    return countShares(list, channels_.map.numbersIn(Param), numberKey);
  }

 protected:
  int measure(const std::uint8_t* six) const override { return numbersInGroup(channels_.map, six, Param); }
  // Zero is listed only once a draw yields it.
  void addDomain(int, TStatDrawArray& list) override { addRange(list, 1, channels_.width); }
};

}  // namespace

void installChannelFamily(std::vector<StatClassInfo>& table) {
  implement<TstChannels>(table, "TstChannels");
  implement<TstChanValues>(table, "TstChanValues");
  implement<TstChanCount>(table, "TstChanCount");
  implement<TstCombChnMix2>(table, "TstCombChnMix2");
  implement<TstCombChnMix3>(table, "TstCombChnMix3");
  implement<TstCombChnMix4>(table, "TstCombChnMix4");
  implement<TstCombChnSeq2>(table, "TstCombChnSeq2");
  implement<TstCombChnSeq3>(table, "TstCombChnSeq3");
  implement<TstCombChnSeq4>(table, "TstCombChnSeq4");
  implement<TstChnValCnt>(table, "TstChnValCnt");
}

}  // namespace tombaro
