#pragma once
// Transition methods (group "mov"): what followed, in the history, a situation equal to the latest
// one. The latest draw (or the latest two draws) of the stretch is matched against every earlier
// pair (or triple) of consecutive draws, and the values of the draw that followed the match are
// counted. A candidate in a filter test stands for the draw after the newest draw in use.

#include <vector>

#include "stats/stat_class.h"

namespace tombaro {

// Fills in every transition class; called by installSeriesFamily.
void installTransitionClasses(std::vector<StatClassInfo>& table);

// The parts of it, one per file.
void installValueTransitionClasses(std::vector<StatClassInfo>& table);   // numbers, channels, segments
void installCountTransitionClasses(std::vector<StatClassInfo>& table);   // counts in one channel or segment
void installInsideTransitionClasses(std::vector<StatClassInfo>& table);  // numbers within their channel

}  // namespace tombaro
