// Matrix and segment methods.

#include "stats/families/families.h"

namespace tombaro {

void installMatrixFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
