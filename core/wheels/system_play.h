#pragma once
// What system play stakes: the list's distinct numbers in order of first appearance take the
// system's places, and the system's combinations become stakes, all of them or only those the
// combination list holds.

#include <cstdint>
#include <span>
#include <vector>

#include "model/records.h"

namespace tombaro {

// The distinct numbers of the combinations in order of first appearance; the walk stops once all
// 49 are seen.
std::vector<std::uint8_t> numbersInOrderOfAppearance(std::span<const TCombData> list);

// The system's combinations in file order, each sorted ascending; with `filtered`, only those the
// list holds (the same six numbers, in whatever order the list writes them). A list in ascending
// order (every generated one) is checked so in one pass and searched by halves; any other is walked
// once against a set of the system's combinations.
TCombsArray systemPlayCombinations(std::span<const TCombData> system, std::span<const TCombData> list,
                                   bool filtered);

}  // namespace tombaro
