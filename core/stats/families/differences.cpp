// Difference methods: the differences between numbers standing next to each other (in drawn
// order for a draw, ascending for a candidate), the largest of them, the spread, repeated
// differences and runs of two to four consecutive differences. Installed with the sum family.

#include <algorithm>
#include <array>

#include "stats/families/families.h"
#include "stats/families/group_tally.h"
#include "stats/families/measure_stat.h"

namespace tombaro {

namespace {

// The five differences between six neighbouring numbers, so a run of Size differences has 6 - Size
// starting places.
constexpr int kDifferences = kNumbersPerDraw - 1;
// With numbers 1..kHighestNumber, no two numbers can differ by more than this, e.g. 49 - 1 = 48.
constexpr int kLargestDifference = kHighestNumber - 1;

using Differences = std::array<std::uint8_t, kDifferences>;

// |v(i+1) - v(i)| for i = 1..5.
Differences adjacentDifferences(const std::uint8_t* six) {
  Differences d{};
  for (int i = 0; i < kDifferences; ++i) {
    // Subtracting in int lets a step go negative when drawn order falls, e.g. 12 then 5 gives -7,
    // which the next line stores as 7.
    const int step = six[i + 1] - six[i];
    d[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(step < 0 ? -step : step);
  }
  return d;
}

// Each distinct difference with how many of the five equal it, in order of first appearance.
struct DifferenceTally {
  int size = 0;
  std::array<std::uint8_t, kDifferences> difference{};
  std::array<std::uint8_t, kDifferences> count{};

  // A linear search over at most five entries keeps this free of allocation. Differences 3,3,7,3,2
  // give size 3, difference (3,7,2) and count (3,1,1).
  explicit DifferenceTally(const std::uint8_t* six) {
    for (std::uint8_t d : adjacentDifferences(six)) {
      int i = 0;
      while (i < size && difference[static_cast<std::size_t>(i)] != d) ++i;
      if (i == size) {
        difference[static_cast<std::size_t>(size)] = d;
        ++size;
      }
      ++count[static_cast<std::size_t>(i)];
    }
  }
  // For the example above, key(0) is (3,3) and key(1) is (7,1).
  TStatKey key(int i) const {
    return TStatKey(difference[static_cast<std::size_t>(i)], count[static_cast<std::size_t>(i)]);
  }
};

// One value per adjacent difference.
class TstDiffTotal : public TCustomNumbersStat {
 public:
  using TCustomNumbersStat::TCustomNumbersStat;
  // Returns on the first of the five differences in the selection, so a repeated difference is
  // never looked up twice.
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    for (std::uint8_t d : adjacentDifferences(comb.Values))
      if (selected.has(d)) return true;
    return false;
  }

 protected:
  // Lists every possible difference 1..48 even when no draw has produced it yet. Zero is not
  // listed.
  void addDomain(int, TStatDrawArray& list) override {
    for (int d = 1; d <= kLargestDifference; ++d) yield(list, TStatKey(static_cast<std::uint16_t>(d)), 0);
  }
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override {
    for (std::uint8_t d : adjacentDifferences(comb.Values)) yield(list, TStatKey(d), 0);
  }
  // Gaps follow the first difference only.
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    const Differences d = adjacentDifferences(CurDraw.Values);
    // All five differences of the draw are yielded, but only the first carries mode 1.
    for (int i = 0; i < kDifferences; ++i) yield(list, TStatKey(d[static_cast<std::size_t>(i)]), i == 0 ? 1 : 0);
  }
};

// The largest of the five adjacent differences. In drawn order this can exceed what ascending
// order gives: 1, 49, 2 has 48 next to each other.
class TstDiffMax : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override {
    const Differences d = adjacentDifferences(six);
    // The array always holds five elements, so the max_element result is never end().
    return *std::max_element(d.begin(), d.end());
  }
  void addDomain(int, TStatDrawArray& list) override { addRange(list, 1, kLargestDifference); }
};

// Largest number minus smallest, whatever their positions.
class TstMinMaxDiffs : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  int measure(const std::uint8_t* six) const override {
    // Looks at all six numbers regardless of order, e.g. 40, 3, 17 gives 40 - 3 = 37.
    const auto [lo, hi] = std::minmax_element(six, six + kNumbersPerDraw);
    return *hi - *lo;
  }
  void addDomain(int, TStatDrawArray& list) override { addRange(list, 1, kLargestDifference); }
};

// (difference, how many of the five equal it) per distinct difference.
class TstDiffSame : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override {
    // The first component is the difference and the second is how many of the five adjacent
    // differences equal it.
    return strf(Str::DiffSameValue, value.Key.k[0], value.Key.k[1]);
  }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    const DifferenceTally tally(comb.Values);
    for (int i = 0; i < tally.size; ++i)
      if (isSelected(selected, tally.key(i))) return true;
    return false;
  }

 protected:
  // Candidates yield in mode 0 and draws in mode 1, one item per distinct difference.
  void addCombinationValues(const TCombData& comb, TStatDrawArray& list) override { add(comb.Values, list, 0); }
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override { add(CurDraw.Values, list, 1); }

 private:
  void add(const std::uint8_t* six, TStatDrawArray& list, int mode) {
    const DifferenceTally tally(six);
    for (int i = 0; i < tally.size; ++i) yield(list, tally.key(i), mode);
  }
};

// The largest multiplicity of a difference (1..5).
class TstDiffSameCnt : public TMeasureGraphStat {
 public:
  using TMeasureGraphStat::TMeasureGraphStat;

 protected:
  // Counts every difference against all five, which is 25 comparisons. Each difference matches
  // itself, so the result is at least 1; for 3,3,7,3,2 it is 3.
  int measure(const std::uint8_t* six) const override {
    const Differences d = adjacentDifferences(six);
    int largest = 0;
    for (std::uint8_t x : d) {
      int same = 0;
      for (std::uint8_t y : d) same += x == y ? 1 : 0;
      largest = std::max(largest, same);
    }
    return largest;
  }
  // The multiplicity runs from 1 (all differ) to 5 (all equal).
  void addDomain(int, TStatDrawArray& list) override { addRange(list, 1, kDifferences); }
};

// Runs of Size consecutive differences: (d1..dSize), (d2..dSize+1), ... up to (d6-Size..d5).
template <int Size>
class TstCombDiffSeq : public TCustomStat {
 public:
  using TCustomStat::TCustomStat;
  std::string valueText(const TStatDrawItem& value) const override { return joinedComponents(value.Key, Size); }
  bool filterTest(const TCombData& comb, const SelectedValues& selected, int, bool, int) override {
    const Differences d = adjacentDifferences(comb.Values);
    for (int i = 0; i < kWindows; ++i)
      if (isSelected(selected, window(d, i))) return true;
    return false;
  }

 protected:
  // Gaps follow the first window only.
  void addDrawValues(const DrawStep&, TStatDrawArray& list) override {
    const Differences d = adjacentDifferences(CurDraw.Values);
    for (int i = 0; i < kWindows; ++i) yield(list, window(d, i), i == 0 ? 1 : 0);
  }

 private:
  // Four windows for pairs, three for triples and two for quadruples.
  static constexpr int kWindows = kDifferences - Size + 1;
  static TStatKey window(const Differences& d, int first) {
    TStatKey key;
    // Key components beyond Size keep their constructed values, matching the keys that tupleKey
    // builds.
    for (int j = 0; j < Size; ++j) key.k[j] = d[static_cast<std::size_t>(first + j)];
    return key;
  }
};

using TstCombDiffSeq2 = TstCombDiffSeq<2>;
using TstCombDiffSeq3 = TstCombDiffSeq<3>;
using TstCombDiffSeq4 = TstCombDiffSeq<4>;

}  // namespace

// Each name must already have a row in the registry table, otherwise classNamed throws
// std::logic_error.
void installDifferenceClasses(std::vector<StatClassInfo>& table) {
  implement<TstDiffTotal>(table, "TstDiffTotal");
  implement<TstDiffMax>(table, "TstDiffMax");
  implement<TstMinMaxDiffs>(table, "TstMinMaxDiffs");
  implement<TstDiffSame>(table, "TstDiffSame");
  implement<TstDiffSameCnt>(table, "TstDiffSameCnt");
  implement<TstCombDiffSeq2>(table, "TstCombDiffSeq2");
  implement<TstCombDiffSeq3>(table, "TstCombDiffSeq3");
  implement<TstCombDiffSeq4>(table, "TstCombDiffSeq4");
}

}  // namespace tombaro
