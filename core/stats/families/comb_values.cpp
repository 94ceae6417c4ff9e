// Combination-value methods and Ognev numbers.

#include "stats/families/families.h"

namespace tombaro {

void installCombinationValueFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
