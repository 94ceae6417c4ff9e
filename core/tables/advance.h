#pragma once
// How a rule makes its next stake: the advance of its combination by the step around the ring
// 1..49, and the stake of kind 2 ("Регуляр") that carries the result.

#include <cstdint>

#include "archive/draw_archive.h"
#include "stakes/stake_record.h"
#include "tables/table_record.h"

namespace tombaro {

class TStatList;

// One number moved by the step around the ring: n + step, less 49 above 49 for a positive step,
// plus 49 at 0 or below for a negative one.
constexpr std::uint8_t advanceNumber(std::uint8_t n, int step) {
  int v = n + step;
  if (step > 0 && v > kHighestNumber) v -= kHighestNumber;
  if (step < 0 && v <= 0) v += kHighestNumber;
  return static_cast<std::uint8_t>(v);
}

// The rule's next combination: each number of the base (the draw at `offset` in drawn order for a
// rule that starts from the draw, else its current combination) advanced, sorted ascending, as its
// current combination; its stake count grows by one. False, the rule unchanged, when it starts from
// the draw and there is no draw at `offset`.
bool advanceTable(RegularTableRecord& rule, const DrawArchive& archive, int offset);

// The stake of the rule's current combination on the draw after the one at `offset`: kind 2, the
// rule's name as the comment, `sample` the combinations in the list, unchecked, profit -cost.
StakeRecord regularStake(const RegularTableRecord& rule, const TStatList& registry, const DrawArchive& archive,
                         int offset, std::int32_t sample);

}  // namespace tombaro
