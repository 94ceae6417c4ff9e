// Series, period and transition methods.

#include "stats/families/families.h"

namespace tombaro {

void installSeriesFamily(std::vector<StatClassInfo>& table) {}

}  // namespace tombaro
