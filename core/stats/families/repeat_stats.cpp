// Repeat methods: a draw compared with the draw one to four places before it (the numbers that
// came back and how many, also with the earlier numbers shifted by plus or minus one or two), and
// with the two draws before it. The value methods are anchored on the latest draw of the stretch:
// their values are its numbers, each with its history of repeating. A candidate in a filter test
// stands for the draw after the newest draw in use.

#include "stats/families/repeat_stats.h"

#include <array>
#include <climits>

#include "model/numbers.h"
#include "stats/families/families.h"
#include "util/bit_count.h"

namespace tombaro {

namespace {

// A set of numbers 1..49: bit n for number n.
using NumberSet = std::uint64_t;

// n shifted by d and wrapped into 1..49; an empty place (0, a draw outside the archive) stays empty.
int shiftedNumber(int n, int d) { return n >= 1 && n <= kHighestNumber ? shift(n, d) : 0; }

NumberSet numberSet(const std::uint8_t* six, int d = 0) {
  NumberSet s = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i)
    if (const int n = shiftedNumber(six[i], d)) s |= NumberSet{1} << n;
  return s;
}

bool contains(NumberSet s, int n) { return n >= 1 && n <= kHighestNumber && ((s >> n) & 1) != 0; }

std::uint16_t commonCount(NumberSet a, NumberSet b) { return static_cast<std::uint16_t>(bitCount(a & b)); }

TStatKey numberKey(int n) { return TStatKey(static_cast<std::uint16_t>(n)); }

bool anyNumberSelected(const TCombData& comb, const SelectedValues& sel) {
  for (std::uint8_t n : comb.Values)
    if (sel.has(n)) return true;
  return false;
}

// The latest draw's numbers shifted by d, in drawn order (0 for an empty place).
std::array<int, kNumbersPerDraw> latestNumbers(const TCustomStat& method, int lastIndex, int d) {
  const TDrawData latest = method.drawAt(lastIndex, false);
  std::array<int, kNumbersPerDraw> r{};
  for (int i = 0; i < kNumbersPerDraw; ++i) r[static_cast<std::size_t>(i)] = shiftedNumber(latest.Values[i], d);
  return r;
}

// The numbers a filter test compares every candidate with: built on the first test for a newest
// draw in use and kept for the following candidates.
class ReferenceSet {
 public:
  template <class Build>
  NumberSet get(int lastIndex, Build build) {
    if (lastIndex != lastIndex_) {
      set_ = build();
      lastIndex_ = lastIndex;
    }
    return set_;
  }

 private:
  int lastIndex_ = INT_MIN;
  NumberSet set_ = 0;
};

// ---- two draws: the earlier draw g places back, its numbers shifted by d ----

// Values: the latest draw's numbers (shifted by d); each counts the draws of the stretch into
// which it came back from the draw g places before.
class TCustomRepValues2Stat : public TCustomValuesStat {
 public:
  using TCustomValuesStat::TCustomValuesStat;
  virtual int offset() const = 0;  // d
  virtual int gap() const = 0;     // g
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    return anyNumberSelected(comb, sel);
  }

 protected:
  void addDomain(int lastIndex, TStatDrawArray& list) override {
    for (int n : latestNumbers(*this, lastIndex, offset()))
      if (n) yield(list, numberKey(n), 0);
  }
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const TDrawData earlier = drawAt(step.index - gap(), step.sorted);
    const NumberSet current = numberSet(CurDraw.Values);
    const NumberSet latest = numberSet(PrevDraw.Values, offset());
    for (std::uint8_t v : earlier.Values) {
      const int n = shiftedNumber(v, offset());
      if (contains(current, n) && contains(latest, n)) yield(list, numberKey(n), 1);
    }
  }
};

// Value: how many numbers of the draw g places back (shifted by d) the draw holds (0..6).
class TCustomRepCount2Stat : public TCustomNumbersStat {
 public:
  using TCustomNumbersStat::TCustomNumbersStat;
  virtual int offset() const = 0;  // d
  virtual int gap() const = 0;     // g
  // The candidate follows the newest draw in use, so its earlier draw is g - 1 places before that.
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int lastIndex) override {
    const NumberSet earlier = reference_.get(
        lastIndex, [&] { return numberSet(drawAt(lastIndex + 1 - gap(), false).Values, offset()); });
    return sel.has(commonCount(numberSet(comb.Values), earlier));
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (int k = 1; k <= kNumbersPerDraw; ++k) yield(list, numberKey(k), 0);
  }
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const NumberSet earlier = numberSet(drawAt(step.index - gap(), step.sorted).Values, offset());
    yield(list, TStatKey(commonCount(numberSet(CurDraw.Values), earlier)), 1);
  }

 private:
  ReferenceSet reference_;
};

template <int Offset, int Gap>
class RepValues2 : public TCustomRepValues2Stat {
 public:
  using TCustomRepValues2Stat::TCustomRepValues2Stat;
  int offset() const override { return Offset; }
  int gap() const override { return Gap; }
};

template <int Offset, int Gap>
class RepCount2 : public TCustomRepCount2Stat {
 public:
  using TCustomRepCount2Stat::TCustomRepCount2Stat;
  int offset() const override { return Offset; }
  int gap() const override { return Gap; }
};

using TstRepValues2 = RepValues2<0, 1>;
using TstRepValues2over1 = RepValues2<0, 2>;
using TstRepValues2over2 = RepValues2<0, 3>;
using TstRepValues2over3 = RepValues2<0, 4>;
using TstRepValues2P1 = RepValues2<+1, 1>;
using TstRepValues2N1 = RepValues2<-1, 1>;
using TstRepValues2P2 = RepValues2<+2, 1>;
using TstRepValues2N2 = RepValues2<-2, 1>;

using TstRepCount2 = RepCount2<0, 1>;
using TstRepCount2over1 = RepCount2<0, 2>;
using TstRepCount2over2 = RepCount2<0, 3>;
using TstRepCount2over3 = RepCount2<0, 4>;
using TstRepCount2P1 = RepCount2<+1, 1>;
using TstRepCount2N1 = RepCount2<-1, 1>;
using TstRepCount2P2 = RepCount2<+2, 1>;
using TstRepCount2N2 = RepCount2<-2, 1>;

// ---- three draws: the draw and the two draws before it ----

// Which numbers of the two draws before count as repeated: those in both (a number in three draws
// in a row), or those in the first only (in two draws in a row but not in three).
enum class ThreeDrawRule { InBoth, InFirstOnly };

template <ThreeDrawRule Rule>
NumberSet repeatedFrom(NumberSet before1, NumberSet before2) {
  return Rule == ThreeDrawRule::InBoth ? before1 & before2 : before1 & ~before2;
}

template <ThreeDrawRule Rule>
NumberSet repeatedBefore(const TCustomStat& method, int index, bool sorted) {
  return repeatedFrom<Rule>(numberSet(method.drawAt(index - 1, sorted).Values),
                            numberSet(method.drawAt(index - 2, sorted).Values));
}

// Values: the latest draw's numbers; each counts the draws in which it repeated by the rule.
template <ThreeDrawRule Rule>
class RepValues3 : public TCustomValuesStat {
 public:
  using TCustomValuesStat::TCustomValuesStat;
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    return anyNumberSelected(comb, sel);
  }

 protected:
  void addDomain(int lastIndex, TStatDrawArray& list) override {
    for (int n : latestNumbers(*this, lastIndex, 0))
      if (n) yield(list, numberKey(n), 0);
  }
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const NumberSet repeated = repeatedBefore<Rule>(*this, step.index, step.sorted) & numberSet(PrevDraw.Values);
    for (std::uint8_t n : CurDraw.Values)
      if (contains(repeated, n)) yield(list, numberKey(n), 1);
  }
};

// Value: how many of the draw's numbers repeated by the rule (0..6).
template <ThreeDrawRule Rule>
class RepCount3 : public TCustomNumbersStat {
 public:
  using TCustomNumbersStat::TCustomNumbersStat;
  // The two draws before the candidate are the newest draw in use and the one before it.
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int lastIndex) override {
    const NumberSet repeated = reference_.get(lastIndex, [&] { return repeatedBefore<Rule>(*this, lastIndex + 1, false); });
    return sel.has(commonCount(numberSet(comb.Values), repeated));
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (int k = 1; k <= kNumbersPerDraw; ++k) yield(list, numberKey(k), 0);
  }
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const NumberSet repeated = repeatedBefore<Rule>(*this, step.index, step.sorted);
    yield(list, TStatKey(commonCount(numberSet(CurDraw.Values), repeated)), 1);
  }

 private:
  ReferenceSet reference_;
};

using TstRepValues3 = RepValues3<ThreeDrawRule::InBoth>;
using TstRepValues2B3 = RepValues3<ThreeDrawRule::InFirstOnly>;
using TstRepCount3 = RepCount3<ThreeDrawRule::InBoth>;
using TstRepCount2B3 = RepCount3<ThreeDrawRule::InFirstOnly>;

}  // namespace

void installRepeatClasses(std::vector<StatClassInfo>& table) {
  implement<TstRepValues2>(table, "TstRepValues2");
  implement<TstRepValues3>(table, "TstRepValues3");
  implement<TstRepValues2B3>(table, "TstRepValues2B3");
  implement<TstRepValues2over1>(table, "TstRepValues2over1");
  implement<TstRepValues2over2>(table, "TstRepValues2over2");
  implement<TstRepValues2over3>(table, "TstRepValues2over3");
  implement<TstRepValues2P1>(table, "TstRepValues2P1");
  implement<TstRepValues2N1>(table, "TstRepValues2N1");
  implement<TstRepValues2P2>(table, "TstRepValues2P2");
  implement<TstRepValues2N2>(table, "TstRepValues2N2");
  implement<TstRepCount2>(table, "TstRepCount2");
  implement<TstRepCount3>(table, "TstRepCount3");
  implement<TstRepCount2B3>(table, "TstRepCount2B3");
  implement<TstRepCount2over1>(table, "TstRepCount2over1");
  implement<TstRepCount2over2>(table, "TstRepCount2over2");
  implement<TstRepCount2over3>(table, "TstRepCount2over3");
  implement<TstRepCount2P1>(table, "TstRepCount2P1");
  implement<TstRepCount2N1>(table, "TstRepCount2N1");
  implement<TstRepCount2P2>(table, "TstRepCount2P2");
  implement<TstRepCount2N2>(table, "TstRepCount2N2");
}

}  // namespace tombaro
