#pragma once
// The pass that rebuilds the combination list from its undo copy, keeping some of the records in
// their order. The undo copy is cut into one slice per core; each slice writes its survivors where
// it starts and the gaps are closed afterwards, so the result does not depend on the split.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "combs/comb_list.h"

namespace tombaro {

class Host;

// Marks a block of records of one slice: marks[j] != 0 for combs[j] marked (blocks come in order).
using MarkBlock = std::function<void(const TCombData* combs, std::size_t n, std::uint8_t* marks)>;

// Saves the undo copy by moving the list aside, then keeps the marked records (keepMarked = true)
// or the unmarked ones. markerOf(part) makes the marker of one slice, on the thread that runs it.
// While the first slice goes (on the calling thread), progress(percentage of it done), when given,
// is called before each percent of it. `parts` slices at most (0: one per core). Returns the number
// of records kept.
std::size_t keepMarkedRecords(CombLists& lists, bool keepMarked, const std::function<MarkBlock(int part)>& markerOf,
                              Host* host, const std::function<void(long double)>& progress = {}, int parts = 0);

}  // namespace tombaro
