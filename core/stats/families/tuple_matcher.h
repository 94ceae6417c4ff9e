#pragma once
// The filter test of the group tuple methods, made cheap for a pass over many combinations.
//
// A combination is selected when some tuple of the groups of its positions is a selected key.
// Every tuple ends at its highest position, so the answer is: some tuple inside the first five
// positions is selected, or the group of the sixth number is one of the groups that complete a
// tuple ending there. Both depend on the first five numbers only, and so does the set of groups
// that select the combination; the matcher keeps that set for the last five numbers it saw. In
// the list's usual order, neighbours share their first five numbers, so most combinations cost
// one comparison, one group lookup and one bit test. Selected keys are looked up in a table by
// their first components giving the set of last components, with no hashing.

#include <cstdint>
#include <vector>

#include "model/first_five.h"
#include "stats/families/group_tally.h"

namespace tombaro {

class TupleMatcher {
 public:
  explicit TupleMatcher(const PositionTuples& tuples) : tuples_(tuples) {}

  // anyTupleSelected(tuples, groups of six, selected) for the map the object keeps for its life.
  bool anySelected(const GroupMap& map, const std::uint8_t* six, const SelectedValues& selected) {
    if (!prepared_ || selected.id() != selectionId_) prepare(map, selected);
    const std::uint64_t firstFive = firstFiveOf(six);
    if (firstFive != firstFive_) {
      firstFive_ = firstFive;
      sixthGroups_ = sixthGroupsSelecting(map, six);
    }
    return ((sixthGroups_ >> map(six[kNumbersPerDraw - 1])) & 1) != 0;
  }

 private:
  static constexpr std::uint64_t kAll = ~std::uint64_t{0};

  // Indexes the selected keys of the tuple size whose components can be groups of the map.
  void prepare(const GroupMap& map, const SelectedValues& selected) {
    prepared_ = true;
    selectionId_ = selected.id();
    firstFive_ = kNoFirstFive;
    base_ = map.count() + 1;
    std::size_t cells = 1;
    for (int j = 0; j + 1 < tuples_.size; ++j) cells *= static_cast<std::size_t>(base_);
    lastComponents_.assign(cells, 0);
    for (const TStatKey& key : selected.keys()) {
      bool fits = true;
      for (int j = 0; j < 4; ++j) fits = fits && (j < tuples_.size ? key.k[j] < base_ : key.k[j] == 0);
      if (fits) lastComponents_[cellOf(key.k)] |= std::uint64_t{1} << key.k[tuples_.size - 1];
    }
  }

  template <class C>
  std::size_t cellOf(const C* components) const {
    std::size_t cell = 0;
    for (int j = 0; j + 1 < tuples_.size; ++j) cell = cell * static_cast<std::size_t>(base_) + components[j];
    return cell;
  }

  // The groups of the sixth number that select a combination with these first five numbers
  // (every group when a tuple inside the first five positions is selected already).
  std::uint64_t sixthGroupsSelecting(const GroupMap& map, const std::uint8_t* six) const {
    const auto groups = groupsOf(map, six);
    std::uint64_t sixth = 0;
    for (int i = 0; i < tuples_.count; ++i) {
      const auto& at = tuples_.at[static_cast<std::size_t>(i)];
      std::uint8_t first[3] = {};
      for (int j = 0; j + 1 < tuples_.size; ++j) first[j] = groups[at[static_cast<std::size_t>(j)]];
      const std::uint64_t last = lastComponents_[cellOf(first)];
      const int place = at[static_cast<std::size_t>(tuples_.size - 1)];
      if (place == kNumbersPerDraw - 1) sixth |= last;
      else if ((last >> groups[static_cast<std::size_t>(place)]) & 1) return kAll;
    }
    return sixth;
  }

  const PositionTuples& tuples_;
  bool prepared_ = false;
  std::uint64_t selectionId_ = 0;
  int base_ = 1;
  std::vector<std::uint64_t> lastComponents_;  // by the first size - 1 components in base base_
  std::uint64_t firstFive_ = kNoFirstFive;
  std::uint64_t sixthGroups_ = 0;
};

}  // namespace tombaro
