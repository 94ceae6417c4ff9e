#pragma once
// Repeat methods (group "rep"): numbers of a draw that came back from the draws before it.

#include <vector>

#include "stats/stat_class.h"

namespace tombaro {

// Fills in the repeat classes; called by installSequenceFamily.
void installRepeatClasses(std::vector<StatClassInfo>& table);

}  // namespace tombaro
