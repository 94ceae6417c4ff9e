#pragma once
// Period methods (group "per"): how many draws pass between two appearances of a number, a
// channel or a segment.

#include <vector>

#include "stats/stat_class.h"

namespace tombaro {

// Fills in the period classes; called by installSeriesFamily.
void installPeriodClasses(std::vector<StatClassInfo>& table);

}  // namespace tombaro
