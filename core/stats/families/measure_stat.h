#pragma once
// A graph method whose single value per draw or combination is its measure of the six numbers
// (a sum, a difference, a count), kept as a signed 32-bit number in the key's first half.

#include "stats/custom_stat.h"

namespace tombaro {

// A signed number in k1 (low half) and k2, and back.
constexpr TStatKey numberKey(std::int32_t v) { return TStatKey::fromLow32(static_cast<std::uint32_t>(v)); }
constexpr std::int32_t keyNumber(const TStatKey& k) { return static_cast<std::int32_t>(k.low32()); }

inline int sumOf(const std::uint8_t* six) {
  int s = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) s += six[i];
  return s;
}

class TMeasureGraphStat : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  int combinationMeasure(const std::uint8_t* six, int, bool) override { return measure(six); }
  // True when the candidate's measure is a selected value.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    return selected.has(numberKey(measure(comb.Values)));
  }

 protected:
  virtual int measure(const std::uint8_t* six) const = 0;
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    yield(list, numberKey(measure(comb.Values)), 0);
  }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    yield(list, numberKey(measure(CurDraw.Values)), 1);
  }
  // Adds lo..hi to the domain.
  void addRange(TStatDrawArray& list, int lo, int hi) {
    for (int v = lo; v <= hi; ++v) yield(list, numberKey(v), 0);
  }
};

}  // namespace tombaro
