// Sequence and repeat methods.

#include "stats/families/families.h"

namespace tombaro {

void installSequenceFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
