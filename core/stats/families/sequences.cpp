// Sequence methods: runs of consecutive numbers inside one draw (group "seq"). The repeat methods
// of group "rep" live in repeat_stats.cpp and are installed from here.

#include "stats/families/families.h"
#include "stats/families/repeat_stats.h"

namespace tombaro {

namespace {

// A run step: the table values continue a run only upwards by one, the chart measures either way
// (12 followed by 11 is a run in drawn order). For ascending numbers both agree.
bool stepUp(int a, int b) { return b == a + 1; }
bool stepEitherWay(int a, int b) { return b == a + 1 || a == b + 1; }
using RunStep = bool (*)(int, int);

// Calls onRun(length) for every run of the six numbers, in order; the lengths add up to six. The
// step is a template argument, so that the passes over every combination inline it.
template <RunStep Continues, class OnRun>
void forEachRun(const std::uint8_t* six, OnRun onRun) {
  int length = 1;
  for (int i = 1; i < kNumbersPerDraw; ++i) {
    if (Continues(six[i - 1], six[i])) {
      ++length;
    } else {
      onRun(length);
      length = 1;
    }
  }
  onRun(length);
}

// Number of runs of two or more numbers (0..3).
template <RunStep Continues>
struct SequenceCount {
  static int of(const std::uint8_t* six) {
    int count = 0;
    forEachRun<Continues>(six, [&](int length) { count += length >= 2 ? 1 : 0; });
    return count;
  }
};

// Length of the longest run (1..6).
template <RunStep Continues>
struct LongestSequence {
  static int of(const std::uint8_t* six) {
    int longest = 0;
    forEachRun<Continues>(six, [&](int length) { longest = length > longest ? length : longest; });
    return longest;
  }
};

// Length of every run, including runs of one number, in the order the runs occur.
class TstSequenceLen : public TCustomNumbersStat {
 public:
  using TCustomNumbersStat::TCustomNumbersStat;
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    bool found = false;
    forEachRun<stepUp>(comb.Values, [&](int length) { found = found || sel.has(static_cast<std::uint16_t>(length)); });
    return found;
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (int k = 1; k <= kNumbersPerDraw; ++k) yield(list, TStatKey(static_cast<std::uint16_t>(k)), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    forEachRun<stepUp>(six, [&](int length) { yield(list, TStatKey(static_cast<std::uint16_t>(length)), mode); });
  }
};

// One value per draw computed from the runs (Measure<step>::of); the chart measure uses the
// either-way step.
template <template <RunStep> class Measure, int DomainFirst, int DomainLast>
class SequenceMeasureStat : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  int combinationMeasure(const std::uint8_t* six, int, bool) override { return Measure<stepEitherWay>::of(six); }
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    return sel.has(value(comb.Values));
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (int k = DomainFirst; k <= DomainLast; ++k) yield(list, TStatKey(static_cast<std::uint16_t>(k)), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, TStatKey(value(comb.Values)), 0);
  }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, TStatKey(value(CurDraw.Values)), 1);
  }

 private:
  static std::uint16_t value(const std::uint8_t* six) { return static_cast<std::uint16_t>(Measure<stepUp>::of(six)); }
};

class TstSequenceCnt : public SequenceMeasureStat<SequenceCount, 0, 3> {
 public:
  using SequenceMeasureStat::SequenceMeasureStat;
};

class TstSequenceLenMax : public SequenceMeasureStat<LongestSequence, 1, kNumbersPerDraw> {
 public:
  using SequenceMeasureStat::SequenceMeasureStat;
};

}  // namespace

void installSequenceFamily(std::vector<StatClassInfo>& table) {
  implement<TstSequenceLen>(table, "TstSequenceLen");
  implement<TstSequenceCnt>(table, "TstSequenceCnt");
  implement<TstSequenceLenMax>(table, "TstSequenceLenMax");
  installRepeatClasses(table);
}

}  // namespace tombaro
