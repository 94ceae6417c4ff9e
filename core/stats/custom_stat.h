#pragma once
// The statistic method contract and its intermediate bases. A method looks at one draw or one
// candidate combination and yields values; the framework accumulates them (accumulation.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/combinatorics.h"
#include "model/records.h"
#include "stats/accumulation.h"
#include "stats/selected_values.h"
#include "stats/stat_class.h"
#include "stats/stat_types.h"

namespace tombaro {

class TStatList;

struct StatContext {
  const TStatList& registry;
  int param;
  const StatClassInfo& statClass;
};

// What the draw-values step gets besides the draw: the stretch's end and the state carried from
// draw to draw (emptied by the caller before a stretch).
struct DrawStep {
  int index;       // the draw being valued
  int lastIndex;   // the latest draw of the stretch
  TLastValueArray& lastValues;
  TStatScratch& scratch;
  bool sorted;
};

// A value and the draw index its next occurrence is looked for from.
struct OccurrenceQuery {
  TStatKey key;
  int from = 0;
};

class TCustomStat {
 public:
  explicit TCustomStat(const StatContext& context);
  virtual ~TCustomStat() = default;
  TCustomStat(const TCustomStat&) = delete;
  TCustomStat& operator=(const TCustomStat&) = delete;

  const StatClassInfo& statClass() const { return class_; }
  const TStatList& registry() const { return registry_; }
  std::uint8_t flags() const { return class_.flags(); }
  std::string title() const { return class_.title(Param); }
  std::string code() const { return class_.code(Param); }

  // The draw at the index, all zero outside the list; sorted ascending when asked.
  TDrawData drawAt(int index, bool sorted) const;
  int drawCount() const;

  virtual std::string valueText(const TStatDrawItem& value) const = 0;
  // The value's text read back: a decimal integer, 0 when the text is not one.
  virtual std::int64_t typedValue(std::string_view text) const;
  // typedValue when the class accepts value lists, else 0.
  std::int64_t parseValue(std::string_view text) const;

  // Every possible value with count 0, so that values that never occur are listed too.
  void valueDomain(int lastIndex, TStatDrawArray& list);
  // CurDraw := draw[index]; with flag D also PrevDraw := draw[secondIndex].
  void loadDraws(int index, int secondIndex, bool sorted);
  // The combination's values, counted with mode 0.
  void combinationValues(const TCombData& comb, TStatDrawArray& list);
  // combinationValues of n combinations in turn, into a list that holds nothing but combination
  // values. The registry's classes answer it with a loop that calls their own operation directly
  // (see families.h).
  virtual void combinationValuesOf(const TCombData* combs, std::size_t n, TStatDrawArray& list);
  // The list combinationValues gives over every combination of the game (in another order), when
  // a formula gives it; false when it is to be counted combination by combination.
  virtual bool countAllCombinations(TStatDrawArray& list) { return false; }
  // The values of draw[index], counted with mode 1 (depth and draw number set from the step).
  void drawValues(int index, int lastIndex, TLastValueArray& lastValues, TStatScratch& scratch,
                  TStatDrawArray& list, bool sorted);
  // Number of the first draw from index `from` on (to the end of the archive) that yields the
  // value, or -1. Each draw is valued alone, the scratch area carried from the draw at `from`.
  int nextOccurrence(const TStatDrawItem& value, int from, bool sorted, int lastIndex);
  // nextOccurrence of many values at once (see next_occurrence.cpp).
  std::vector<int> nextOccurrences(const std::vector<OccurrenceQuery>& queries, bool sorted, int lastIndex);
  // True when the values of a draw depend on the scratch area left by the draws valued before it
  // (the series methods).
  virtual bool carriesScratch() const { return false; }
  // True when the candidate has at least one of the selected values. `mode` is the filter's
  // keep (0) or delete (1) mode; draws are loaded with loadDraws(-1, newest in use) first.
  virtual bool filterTest(const TCombData& comb, const SelectedValues& selected, int mode, bool sorted,
                          int lastIndex) = 0;
  // The filter test of n combinations: results[i] = filterTest(combs[i], ...). The registry's
  // classes answer it with a loop that calls their own test directly (see families.h).
  virtual void filterTests(const TCombData* combs, std::size_t n, std::uint8_t* results,
                           const SelectedValues& selected, int mode, bool sorted, int lastIndex);

  std::int32_t Param;
  const TDrawsArray* Draws;
  TDrawData CurDraw;
  TDrawData PrevDraw;
  TStatDrawItem Work;

 protected:
  // Families fill these in.
  virtual void addDomain(int lastIndex, TStatDrawArray& list) {}
  virtual void addCombinationValues(const TCombData& comb, TStatDrawArray& list) {}
  virtual void addDrawValues(const DrawStep& step, TStatDrawArray& list) = 0;

  // The working record as the values of one combination start it.
  void startCombination() {
    Work = TStatDrawItem{};
    Work.Count = 1;
  }
  // Sets the working key and adds the working record; see countEach_.
  void yield(TStatDrawArray& list, const TStatKey& key, int mode) {
    if (countEach_ > 0) {
      list.addCount(key, countEach_);
      return;
    }
    Work.Key = key;
    addValue(list, Work, mode);
  }

  // Above 0 while the list holds nothing but counts over combinations (combinationValuesOf, the
  // formulas of countAllCombinations): adding a value to it then only adds to its count, and
  // each value yielded stands for this many combinations.
  std::int32_t countEach_ = 0;

  // For methods whose values of a combination are the values of its six numbers one by one:
  // every number lies in C(48, 5) combinations, so each value of a number counts that often.
  // valuesOf(n, list) yields the values of number n.
  template <class Values>
  bool countNumberByNumber(TStatDrawArray& list, Values valuesOf) {
    countEach_ = static_cast<std::int32_t>(combinationsWithNumber());
    for (int n = 1; n <= kHighestNumber; ++n) valuesOf(static_cast<std::uint8_t>(n), list);
    countEach_ = 0;
    return true;
  }
  // For methods whose value is how many of the six numbers lie among `among` given numbers:
  // keyOf(m) gets the combinations with exactly m of them.
  template <class Key>
  bool countShares(TStatDrawArray& list, int among, Key keyOf) {
    for (int m = 0; m <= kNumbersPerDraw; ++m)
      if (const std::uint64_t c = combinationsWithShare(among, m); c > 0)
        list.addCount(keyOf(m), static_cast<std::int32_t>(c));
    return true;
  }

 private:
  const TStatList& registry_;
  const StatClassInfo& class_;
};

// Graph classes: one integer per draw for the charts.
class TCustomGraphStat : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override;
  // The measure of six numbers (a candidate, or the draw at drawIndex for draw measures).
  virtual int combinationMeasure(const std::uint8_t* six, int drawIndex, bool sorted) = 0;
  // Loads draw[drawIndex] (sorted when asked) and measures its six numbers.
  virtual int drawMeasure(int drawIndex, bool sorted);
};

// Values are numbers 1..49.
class TCustomValuesStat : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override;
};

// Values are small counts or indexes.
class TCustomNumbersStat : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override;
};

// Values are a count k of six, shown "k:6-k".
class TCustomRatioStat : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  std::string valueText(const TStatDrawItem& value) const override;
  // The text up to the first ":".
  std::int64_t typedValue(std::string_view text) const override;

 protected:
  void addDomain(int lastIndex, TStatDrawArray& list) override;  // 1..6
};

// A ratio method: k is how many of the six numbers pass Test. The count is a plain function, so
// the passes over every combination inline it.
template <bool (*Test)(int)>
class TRatioStat : public TCustomRatioStat {
 public:
  using TCustomRatioStat::TCustomRatioStat;
  int combinationMeasure(const std::uint8_t* six, int, bool) override { return count(six); }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.has(static_cast<std::uint16_t>(count(comb.Values)));
  }
  bool countAllCombinations(TStatDrawArray& list) override {
    int passing = 0;
    for (int n = 1; n <= kHighestNumber; ++n) passing += Test(n) ? 1 : 0;
    return countShares(list, passing, [](int k) { return TStatKey(static_cast<std::uint16_t>(k)); });
  }

 protected:
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, TStatKey(static_cast<std::uint16_t>(count(comb.Values))), 0);
  }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, TStatKey(static_cast<std::uint16_t>(count(CurDraw.Values))), 1);
  }

 private:
  static int count(const std::uint8_t* six) {
    int c = 0;
    for (int i = 0; i < kNumbersPerDraw; ++i) c += Test(six[i]) ? 1 : 0;
    return c;
  }
};

// Values are 6-bit position patterns in k1/k2 (the first number gives bit 5).
class TCustomMaskStat : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  // Six letters, bit 5 first, then " (%.3d)".
  std::string valueText(const TStatDrawItem& value) const override;
  std::int64_t typedValue(std::string_view text) const override;
  virtual std::string clearLetter() const = 0;
  virtual std::string setLetter() const = 0;

 protected:
  void addDomain(int lastIndex, TStatDrawArray& list) override;  // 0..63
};

// A mask method: a number gives a set bit when it passes Bit. The pattern is a plain function, so
// the passes over every combination inline it.
template <bool (*Bit)(int)>
class TMaskStat : public TCustomMaskStat {
 public:
  using TCustomMaskStat::TCustomMaskStat;
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.hasHalf(1, pattern(comb.Values));
  }

 protected:
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, TStatKey::fromLow32(pattern(comb.Values)), 0);
  }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, TStatKey::fromLow32(pattern(CurDraw.Values)), 1);
  }

 private:
  static std::uint32_t pattern(const std::uint8_t* six) {
    std::uint32_t p = 0;
    for (int i = 0; i < kNumbersPerDraw; ++i) p = 2 * p + (Bit(six[i]) ? 1 : 0);
    return p;
  }
};

}  // namespace tombaro
