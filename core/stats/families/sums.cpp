// Sum methods: the sum of the six numbers, its fixed ranges, how it moved after past draws that
// resembled the newest one, the sums of the even and of the prime-set numbers, and sums of two
// numbers equal to a third. The difference methods are in differences.cpp.

#include <array>
#include <cstdlib>

#include "model/numbers.h"
#include "stats/families/families.h"
#include "model/first_five.h"
#include "stats/families/measure_stat.h"
#include "stats/families/prime_set.h"
#include "util/bit_count.h"

namespace tombaro {

void installDifferenceClasses(std::vector<StatClassInfo>& table);  // differences.cpp

namespace {

int evenSumOf(const std::uint8_t* six) {
  int s = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) s += six[i] % 2 == 0 ? six[i] : 0;
  return s;
}

int primeSumOf(const std::uint8_t* six) {
  int s = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) s += inPrimeSet(six[i]) ? six[i] : 0;
  return s;
}

int sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// ---- plain sums ----

class TstSumValues : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override { return sumOf(six); }
  void addDomain(int, TStatDrawArray& list) override { addRange(list, kMinSum, kMaxSum); }
};

class TstSumEvenValues : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override { return evenSumOf(six); }
};

class TstSumPrimeValues : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override { return primeSumOf(six); }
};

// How many pairs of the six add up to a third of them. For each number a, the numbers c of the
// set with c - a also in the set (and c - a != a) are the bits of present & (present << a); every
// pair is found once from each of its two numbers.
int pairsSummingToThird(const std::uint8_t* six) {
  std::uint64_t present = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) present |= std::uint64_t{1} << (six[i] & 63);
  present &= ~std::uint64_t{1};  // 0 is no number
  int ordered = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) {
    const int a = six[i] & 63;
    if (a == 0) continue;
    const std::uint64_t twice = 2 * a < 64 ? std::uint64_t{1} << (2 * a) : 0;
    ordered += bitCount(present & (present << a) & ~twice);
  }
  return ordered / 2;
}

// pairsSummingToThird over a pass, kept per first five numbers. For five different numbers F and
// a sixth x outside them, the count is that of F plus the pairs of F adding up to x plus the
// numbers a of F with a + x in F (the pairs of F differing by x). Anything else (a repeated or
// damaged number) is counted as above.
class PairSumsByFirstFive {
 public:
  int countOf(const std::uint8_t* six) {
    const std::uint64_t firstFive = firstFiveOf(six);
    if (firstFive != firstFive_) remember(six, firstFive);
    const int x = six[kNumbersPerDraw - 1];
    if (usable_ && isGameNumber(x) && ((present_ >> x) & 1) == 0) return ofFive_ + withSixth_[x];
    return pairsSummingToThird(six);
  }

 private:
  void remember(const std::uint8_t* six, std::uint64_t firstFive) {
    firstFive_ = firstFive;
    present_ = 0;
    usable_ = true;
    for (int i = 0; i + 1 < kNumbersPerDraw; ++i) {
      usable_ = usable_ && isGameNumber(six[i]);
      present_ |= std::uint64_t{1} << (six[i] & 63);
    }
    usable_ = usable_ && bitCount(present_) == kNumbersPerDraw - 1;
    if (!usable_) return;
    ofFive_ = 0;
    withSixth_.fill(0);
    for (int i = 0; i + 1 < kNumbersPerDraw; ++i)
      for (int j = i + 1; j + 1 < kNumbersPerDraw; ++j) {
        const int sum = six[i] + six[j];
        if (sum <= kHighestNumber) {
          ofFive_ += static_cast<int>((present_ >> sum) & 1);
          ++withSixth_[static_cast<std::size_t>(sum)];
        }
        ++withSixth_[static_cast<std::size_t>(std::abs(six[i] - six[j]))];
      }
  }

  std::uint64_t firstFive_ = kNoFirstFive;
  std::uint64_t present_ = 0;
  bool usable_ = false;
  int ofFive_ = 0;
  std::array<std::uint8_t, kHighestNumber + 1> withSixth_{};
};

class TstSum2To3 : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.has(numberKey(pairSums_.countOf(comb.Values)));
  }

 protected:
  int measure(const std::uint8_t* six) const override { return pairsSummingToThird(six); }

 private:
  PairSumsByFirstFive pairSums_;
};

// ---- ranges ----

struct SumRange {
  int lo, hi;      // inclusive bounds
  int part, of;    // the title's fraction
};
constexpr SumRange kSumRanges[] = {{100, 200, 1, 3}, {110, 190, 1, 2}, {120, 180, 2, 3}};

const SumRange* sumRange(int param) {
  return param >= 1 && param <= 3 ? &kSumRanges[param - 1] : nullptr;
}

std::string sumRangeTitle(int param) {
  const SumRange* r = sumRange(param);
  return strf(Str::TitleSumRanges, param, r ? r->part : 0, r ? r->of : 0);
}

// 1 when the sum lies in the range of Param, else 0 ("Остальные").
class TstSumRanges : public TMeasureGraphStat {
 public:
  explicit TstSumRanges(const StatContext& context) : TMeasureGraphStat(context) {
    const SumRange* r = sumRange(Param);
    lo_ = r ? r->lo : 1;
    hi_ = r ? r->hi : 0;
  }
  std::string valueText(const TStatDrawItem& value) const override {
    return keyNumber(value.Key) == 1 ? strf(Str::SumRangeBounds, lo_, hi_) : str(Str::SumRangeOthers);
  }
  // With 1 selected the candidate passes when its sum is in the range; with only 0, when outside.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    const int inside = measure(comb.Values);
    if (selected.has(numberKey(1))) return inside == 1;
    if (selected.has(numberKey(0))) return inside == 0;
    return false;
  }

 protected:
  int measure(const std::uint8_t* six) const override {
    const int s = sumOf(six);
    return lo_ <= s && s <= hi_ ? 1 : 0;
  }
  void addDomain(int, TStatDrawArray& list) override { addRange(list, 0, 1); }

 private:
  int lo_, hi_;
};

// ---- what followed draws like the newest one ----
// Draw i is compared with draw i - 1 (all zero before the first draw) in drawn order; the
// reference draw (PrevDraw) is the newest draw of the stretch, or the newest draw in use when
// candidates are tested.

int drawSum(const TCustomStat& m, int index) { return sumOf(m.drawAt(index, false).Values); }

// (previous sum, this sum) after the draws whose sum equals the reference sum.
class TstSumChange : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  std::string valueText(const TStatDrawItem& value) const override {
    const auto prev = static_cast<std::int32_t>(value.Key.low32());
    const auto cur = static_cast<std::int32_t>(value.Key.high32());
    const int d = cur - prev;
    return strf(d >= 0 ? Str::SumChangeUp : Str::SumChangeDown, std::abs(d), prev, cur);
  }
  // The candidate's sum is the second number of a selected value.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.hasHalf(2, static_cast<std::uint32_t>(sumOf(comb.Values)));
  }
  int combinationMeasure(const std::uint8_t* six, int drawIndex, bool) override {
    return sumOf(six) - drawSum(*this, drawIndex - 1);
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const int prev = drawSum(*this, step.index - 1);
    if (prev != sumOf(PrevDraw.Values)) return;
    const auto cur = static_cast<std::uint32_t>(sumOf(CurDraw.Values));
    const auto p = static_cast<std::uint32_t>(prev);
    yield(list,
          TStatKey(static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(p >> 16),
                   static_cast<std::uint16_t>(cur), static_cast<std::uint16_t>(cur >> 16)),
          1);
  }
};

// This sum minus the previous one, after the draws whose sum lies within one sum step of the
// reference sum.
class TstSumChangeSome : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override {
    const std::int32_t d = keyNumber(value.Key);
    return d >= 0 ? strf(Str::SumChangeSomeUp, d) : strf(Str::SumChangeSomeDown, -static_cast<std::int64_t>(d));
  }
  // The candidate's change from the newest draw is selected.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.has(numberKey(sumOf(comb.Values) - sumOf(PrevDraw.Values)));
  }

 protected:
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const int prev = drawSum(*this, step.index - 1);
    const int ref = sumOf(PrevDraw.Values);
    if (prev < ref - kSumStep || prev > ref + kSumStep) return;
    yield(list, numberKey(sumOf(CurDraw.Values) - prev), 1);
  }
};

// The direction (0 same, 1 up, -1 down) after the draws whose sum equals the reference sum.
class TstSumTrend : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  std::string valueText(const TStatDrawItem& value) const override {
    const std::int32_t t = keyNumber(value.Key);
    return str(t == 0 ? Str::SumTrendSame : (t > 0 ? Str::SumTrendUp : Str::SumTrendDown));
  }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.has(numberKey(sign(sumOf(comb.Values) - sumOf(PrevDraw.Values))));
  }
  int combinationMeasure(const std::uint8_t* six, int drawIndex, bool) override {
    return sign(sumOf(six) - drawSum(*this, drawIndex - 1));
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (int t : {0, 1, -1}) yield(list, numberKey(t), 0);
  }
  void addDrawValues(const DrawStep& step, TStatDrawArray& list) override {
    const int prev = drawSum(*this, step.index - 1);
    if (prev != sumOf(PrevDraw.Values)) return;
    yield(list, numberKey(sign(sumOf(CurDraw.Values) - prev)), 1);
  }
};

}  // namespace

void installSumFamily(std::vector<StatClassInfo>& table) {
  implement<TstSumValues>(table, "TstSumValues");
  implement<TstSumRanges>(table, "TstSumRanges");
  classNamed(table, "TstSumRanges").titleOverride = &sumRangeTitle;
  implement<TstSumChange>(table, "TstSumChange");
  implement<TstSumChangeSome>(table, "TstSumChangeSome");
  implement<TstSumTrend>(table, "TstSumTrend");
  implement<TstSumEvenValues>(table, "TstSumEvenValues");
  implement<TstSumPrimeValues>(table, "TstSumPrimeValues");
  implement<TstSum2To3>(table, "TstSum2To3");
  installDifferenceClasses(table);
}

}  // namespace tombaro
