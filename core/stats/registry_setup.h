#pragma once
// Bringing the method registry up as the program does at start.

#include "base/host.h"
#include "base/paths.h"
#include "model/records.h"
#include "stats/stat_list.h"

namespace tombaro {

// Reads the analysis settings, registers every method, and loads the program's method names
// file with its options (favourites, display options, own titles).
void prepareRegistry(TStatList& registry, const DataPaths& paths, const TDrawsArray* draws, Host& host);

}  // namespace tombaro
