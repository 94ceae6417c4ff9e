// Shredding methods (the user's formulas).

#include "stats/families/families.h"

namespace tombaro {

void installShreddingFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
