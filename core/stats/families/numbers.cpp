// Number methods: the numbers themselves, their digits, even / first-half / prime counts and
// patterns, the number at a position and the extra number.

#include <array>

#include "stats/families/families.h"

namespace tombaro {

namespace {

// Numbers 1..24 form the first half and 25..49 the second.
constexpr int kFirstHalfEnd = 24;

// The set holds 1 along with the primes below 50, indexed 0..49.
constexpr std::array<bool, kHighestNumber + 1> primeSet() {
  std::array<bool, kHighestNumber + 1> s{};
  for (int n : {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47}) s[n] = true;
  return s;
}
constexpr auto kPrime = primeSet();

bool isEven(int n) { return n % 2 == 0; }
bool isOdd(int n) { return !isEven(n); }
bool isFirstHalf(int n) { return n <= kFirstHalfEnd; }
bool isSecondHalf(int n) { return !isFirstHalf(n); }
// The range check keeps any index outside the 50-entry table out of the lookup.
bool isPrimeSet(int n) { return n >= 0 && n <= kHighestNumber && kPrime[n]; }

class TstValues : public TCustomValuesStat {
 public:
  using TCustomValuesStat::TCustomValuesStat;
  // A candidate passes when any of its six numbers is selected.
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    return sel.hasAnyNumber(comb.Values);
  }
  // Each number n contributes the single key n to the per-number tally.
  bool countAllCombinations(TStatDrawArray& list) override {
    return countNumberByNumber(list, [this](std::uint8_t n, TStatDrawArray& l) { yield(l, TStatKey(n), 0); });
  }

 protected:
  // The domain is always all of 1..49, whatever the stretch.
  void addDomain(int, TStatDrawArray& list) override {
    for (int n = 1; n <= kHighestNumber; ++n) yield(list, TStatKey(static_cast<std::uint16_t>(n)), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  // Yields one key per number, in the given order. Mode 0 marks candidate values and mode 1 marks
  // draw values.
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    for (int i = 0; i < kNumbersPerDraw; ++i) yield(list, TStatKey(six[i]), mode);
  }
};

class TstDigits : public TCustomNumbersStat {
 public:
  using TCustomNumbersStat::TCustomNumbersStat;
  // The tens digit is tested only from 10 upward, so 7 cannot match a selected 0. For 30, both 3
  // and 0 are tested.
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    for (std::uint8_t n : comb.Values) {
      if (n >= 10 && sel.has(static_cast<std::uint16_t>(n / 10))) return true;
      if (sel.has(static_cast<std::uint16_t>(n % 10))) return true;
    }
    return false;
  }
  bool countAllCombinations(TStatDrawArray& list) override {
    return countNumberByNumber(list, [this](std::uint8_t n, TStatDrawArray& l) { addDigits(n, l, 0); });
  }

 protected:
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    for (int i = 0; i < kNumbersPerDraw; ++i) addDigits(six[i], list, mode);
  }
  // The number written in decimal without leading zeros, digits left to right.
  void addDigits(int n, TStatDrawArray& list, int mode) {
    // 47 yields 4 and then 7; 5 yields only 5.
    if (n >= 100) yield(list, TStatKey(static_cast<std::uint16_t>(n / 100)), mode);
    if (n >= 10) yield(list, TStatKey(static_cast<std::uint16_t>(n / 10 % 10)), mode);
    yield(list, TStatKey(static_cast<std::uint16_t>(n % 10)), mode);
  }
};

using TstEvenCount = TRatioStat<isEven>;
using TstSmallCount = TRatioStat<isFirstHalf>;
using TstPrimeCount = TRatioStat<isPrimeSet>;

// The mask bit is set for odd numbers; the two letters label clear and set bits.
class TstEvenValues : public TMaskStat<isOdd> {
 public:
  using TMaskStat::TMaskStat;
  std::string clearLetter() const override { return "Ч"; }
  std::string setLetter() const override { return "н"; }
};

// The bit is set for numbers 25..49, shown as "2", and clear for 1..24, shown as "1".
class TstSmallValues : public TMaskStat<isSecondHalf> {
 public:
  using TMaskStat::TMaskStat;
  std::string clearLetter() const override { return "1"; }
  std::string setLetter() const override { return "2"; }

 protected:
  void addDomain(int, TStatDrawArray&) override {}  // only the patterns that occur
};

class TstPrimeValues : public TMaskStat<isPrimeSet> {
 public:
  using TMaskStat::TMaskStat;
  std::string clearLetter() const override { return "С"; }
  std::string setLetter() const override { return "П"; }
};

// The number at position Param.
class TstPosVal : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  int combinationMeasure(const std::uint8_t* six, int, bool) override { return at(six); }
  bool filterTest(const TCombData& comb, const SelectedValues& sel, int, bool, int) override {
    return sel.has(static_cast<std::uint16_t>(at(comb.Values)));
  }
  // n stands at position p of C(n - 1, p - 1) * C(49 - n, 6 - p) combinations.
  bool countAllCombinations(TStatDrawArray& list) override {
    // An out-of-range Param makes at() return 0 for every combination, so the whole total goes
    // under key 0.
    if (Param < 1 || Param > kNumbersPerDraw) {
      list.addCount(TStatKey(0), static_cast<std::int32_t>(kTotalCombinations));
      return true;
    }
    // With Param 1 and n 1: C(0,0) * C(48,5) = 1712304. For n 45 the second factor, C(4,5), is 0,
    // so the key is skipped because 45 cannot be the smallest of six.
    for (int n = 1; n <= kHighestNumber; ++n)
      if (const std::uint64_t c = choose(n - 1, Param - 1) * choose(kHighestNumber - n, kNumbersPerDraw - Param); c > 0)
        list.addCount(TStatKey(static_cast<std::uint16_t>(n)), static_cast<std::int32_t>(c));
    return true;
  }

 protected:
  void addDomain(int, TStatDrawArray& list) override {
    for (int n = 1; n <= kHighestNumber; ++n) yield(list, TStatKey(static_cast<std::uint16_t>(n)), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, TStatKey(static_cast<std::uint16_t>(at(comb.Values))), 0);
  }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, TStatKey(static_cast<std::uint16_t>(at(CurDraw.Values))), 1);
  }

 private:
  // Param counts positions from 1; outside 1..6 the value is 0.
  int at(const std::uint8_t* six) const {
    return (Param >= 1 && Param <= kNumbersPerDraw) ? six[Param - 1] : 0;
  }
};

// The draw's extra number: for the statistics list and the charts only.
class TstPosExt : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  // The six numbers are ignored; the measure is the current draw's extra number.
  int combinationMeasure(const std::uint8_t*, int, bool) override { return CurDraw.Extra; }
  // Returns false for every candidate.
  bool filterTest(const TCombData&, const SelectedValues&, int, bool, int) override { return false; }

 protected:
  // Only draws yield a value, with mode 1.
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, TStatKey(CurDraw.Extra), 1);
  }
};

}  // namespace

// Registers each class under its name.
void installNumberFamily(std::vector<StatClassInfo>& table) {
  implement<TstValues>(table, "TstValues");
  implement<TstDigits>(table, "TstDigits");
  implement<TstEvenCount>(table, "TstEvenCount");
  implement<TstEvenValues>(table, "TstEvenValues");
  implement<TstSmallCount>(table, "TstSmallCount");
  implement<TstSmallValues>(table, "TstSmallValues");
  implement<TstPrimeCount>(table, "TstPrimeCount");
  implement<TstPrimeValues>(table, "TstPrimeValues");
  implement<TstPosVal>(table, "TstPosVal");
  implement<TstPosExt>(table, "TstPosExt");
}

}  // namespace tombaro
