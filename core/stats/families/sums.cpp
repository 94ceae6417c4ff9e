// Sum and difference methods.

#include "stats/families/families.h"

namespace tombaro {

void installSumFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
