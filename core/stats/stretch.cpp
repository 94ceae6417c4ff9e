/*
 * Empties the list, seeds it with the method's value domain, then feeds each draw oldest first
 * through one shared last-values list and zeroed scratch.
 */
#include "stats/stretch.h"

namespace tombaro {

void stretchStatistics(TCustomStat& method, int lastIndex, int length, bool sorted, TStatDrawArray& list) {
  list.clear();
  TLastValueArray lastValues;
  TStatScratch scratch{};
  method.valueDomain(lastIndex, list);
  for (int i = stretchFirst(lastIndex, length); i <= lastIndex; ++i)
    method.drawValues(i, lastIndex, lastValues, scratch, list, sorted);
}

}  // namespace tombaro
