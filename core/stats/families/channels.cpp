// Channel methods.

#include "stats/families/families.h"

namespace tombaro {

void installChannelFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
