// Series methods: runs of consecutive draws in which a number, a channel or a segment keeps
// coming out (groups) or keeps staying away (pauses). Only the values of the latest draw of the
// stretch are listed, each with the lengths of its runs. The run under way for every value is
// carried from draw to draw in the stretch's scratch area (entry v-1 for value v).
//
// The family's other groups are in periods.cpp and transitions*.cpp; installSeriesFamily fills in
// all three.

#include "stats/families/families.h"
#include "stats/families/periods.h"
#include "stats/families/series_kinds.h"
#include "stats/families/transitions.h"
#include "stats/stat_list.h"

namespace tombaro {

namespace {

class TCustomSerialStat : public TCustomNumbersStat {
 public:
  TCustomSerialStat(const StatContext& context, SeriesKind kind, bool pauses)
      : TCustomNumbersStat(context),
        values_(kind, context.registry.config()),
        pauses_(pauses),
        selectedValues_(values_, 1) {}

  // "17 x 3": the value and the run length.
  std::string valueText(const TStatDrawItem& value) const override {
    return strf(Str::SeriesValue, values_.text(value.Key.k[0]), value.Key.k[1]);
  }
  bool carriesScratch() const override { return true; }
  // True when one of the candidate's values is a selected value (the run length is not tested).
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selectedValues_.anyOf(comb.Values, selected);
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const ValueSet inDraw = values_.set(CurDraw.Values);
    const ValueSet inLatest = values_.set(PrevDraw.Values);
    const int depth = step.lastIndex - step.index + 1;
    for (int v = values_.first(); v <= values_.last(); ++v) {
      TStatScratchEntry& run = step.scratch[static_cast<std::size_t>(v - 1)];
      const bool listed = inSet(inLatest, v);
      if (inSet(inDraw, v) != pauses_) {
        ++run.RunLength;
        run.LastDraw = CurDraw.Number;
        run.Depth = depth;
        if (step.index == step.lastIndex && listed) addRun(list, v, run);
      } else {
        if (run.RunLength > 0 && listed) addRun(list, v, run);
        run = TStatScratchEntry{};
      }
    }
  }

 private:
  // (v, run length), dated by the run's last draw.
  void addRun(TStatDrawArray& list, int v, const TStatScratchEntry& run) {
    Work.LastDraw = Work.PrevSeen = run.LastDraw;
    Work.Depth = run.Depth;
    yield(list, TStatKey(static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(run.RunLength)), 1);
  }

  KindValues values_;
  bool pauses_;
  SelectedValueNumbers selectedValues_;
};

template <SeriesKind Kind, bool Pauses>
class SerialStat : public TCustomSerialStat {
 public:
  explicit SerialStat(const StatContext& context) : TCustomSerialStat(context, Kind, Pauses) {}
};

using TstNumGroups = SerialStat<SeriesKind::Number, false>;
using TstNumPauses = SerialStat<SeriesKind::Number, true>;
using TstChnGroups = SerialStat<SeriesKind::Channel, false>;
using TstChnPauses = SerialStat<SeriesKind::Channel, true>;
using TstSgmGroups = SerialStat<SeriesKind::Segment, false>;
using TstSgmPauses = SerialStat<SeriesKind::Segment, true>;

}  // namespace

void installSeriesFamily(std::vector<StatClassInfo>& table) {
  implement<TstNumGroups>(table, "TstNumGroups");
  implement<TstNumPauses>(table, "TstNumPauses");
  implement<TstChnGroups>(table, "TstChnGroups");
  implement<TstChnPauses>(table, "TstChnPauses");
  implement<TstSgmGroups>(table, "TstSgmGroups");
  implement<TstSgmPauses>(table, "TstSgmPauses");
  installPeriodClasses(table);
  installTransitionClasses(table);
}

}  // namespace tombaro
