#pragma once
// Where the manual describes each statistic method class, and the one-line summaries that the
// manual's pages and the tooltips share (base/strings/manual.def): per method class and per column
// of the statistics table.

#include <string>

#include "base/strings.h"
#include "stats/stat_class.h"

namespace tombaro {

// The manual's page of the class's family: "methods-numbers.html".
const char* methodManualPage(const StatClassInfo& c);
// The class's anchor on that page: its code template with "%d" as "x", "+" as "p" and "-" as "m"
// ("NUMS", "POSx", "PRVp1"); one per class.
std::string methodManualAnchor(const StatClassInfo& c);
// "methods-numbers.html#NUMS".
std::string methodManualLink(const StatClassInfo& c);
// The class's one-line summary ("Manual" + class name in the string table); empty for a class
// without one.
std::string methodSummary(const StatClassInfo& c);
// The summary of a column of the statistics table (0..19).
const std::string& statColumnSummary(int column);

}  // namespace tombaro
