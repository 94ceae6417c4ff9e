#pragma once
// Counting a method's values over a stretch of draws.

#include "stats/custom_stat.h"

namespace tombaro {

// The stretch of `length` draws ending at draw index `lastIndex` (fewer when the archive starts
// later): the list is emptied, filled with the method's value domain and with the values of each
// draw, oldest first.
void stretchStatistics(TCustomStat& method, int lastIndex, int length, bool sorted, TStatDrawArray& list);

// Index of the first draw of such a stretch.
inline int stretchFirst(int lastIndex, int length) {
  const long long first = static_cast<long long>(lastIndex) - length + 1;  // any length, no overflow
  return first < 0 ? 0 : static_cast<int>(first);
}

}  // namespace tombaro
