#pragma once
// Each method family fills in the classes it implements (factory, title override, listing) in
// the registry table. The table itself, with codes, titles, groups and flags, is in
// stats/registry_table.cpp.

#include <memory>
#include <string_view>
#include <vector>

#include "stats/custom_stat.h"
#include "stats/stat_class.h"

namespace tombaro {

// The row of the class with this name; throws std::logic_error when there is none.
StatClassInfo& classNamed(std::vector<StatClassInfo>& table, std::string_view name);

// The class as the registry creates it: its batches of filter tests and of combination values
// call the class's own operation without a virtual call per combination, so the compiler can
// inline it into the loop. The class being final, the calls that operation makes to the class's
// own virtual operations are resolved at compile time too, as long as their bodies are visible
// here (the bases define them in their headers: the measure of TMeasureGraphStat, the count and
// pattern of TRatioStat and TMaskStat).
template <class T>
class Implemented final : public T {
 public:
  using T::T;
  void filterTests(const TCombData* combs, std::size_t n, std::uint8_t* results, const SelectedValues& selected,
                   int mode, bool sorted, int lastIndex) override {
    for (std::size_t i = 0; i < n; ++i) results[i] = this->T::filterTest(combs[i], selected, mode, sorted, lastIndex);
  }
  void combinationValuesOf(const TCombData* combs, std::size_t n, TStatDrawArray& list) override {
    this->countEach_ = 1;
    for (std::size_t i = 0; i < n; ++i) this->T::addCombinationValues(combs[i], list);
    this->countEach_ = 0;
  }
};

template <class T>
std::unique_ptr<TCustomStat> makeStat(const StatContext& context) {
  return std::make_unique<Implemented<T>>(context);
}

template <class T>
void implement(std::vector<StatClassInfo>& table, std::string_view name) {
  classNamed(table, name).create = &makeStat<T>;
}

void installNumberFamily(std::vector<StatClassInfo>& table);          // numbers, digits, parity, positions
void installSumFamily(std::vector<StatClassInfo>& table);             // sums and differences
void installChannelFamily(std::vector<StatClassInfo>& table);         // channels
void installMatrixFamily(std::vector<StatClassInfo>& table);          // matrix columns, rows, segments
void installSequenceFamily(std::vector<StatClassInfo>& table);        // sequences and repeats
void installCombinationValueFamily(std::vector<StatClassInfo>& table);  // tuples and Ognev numbers
void installSeriesFamily(std::vector<StatClassInfo>& table);          // series, periods, transitions
void installShreddingFamily(std::vector<StatClassInfo>& table);       // the user's formulas

}  // namespace tombaro
