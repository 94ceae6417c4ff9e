#pragma once
// The property rows of the details dialog ("Подробная информация") for a draw of the archive or
// for a combination: the draw's number and date, then one row per statistic method that rates six
// numbers with one integer (the graph methods), in registry order, with the method's display title
// and the value it gives.

#include <vector>

#include "archive/draw_archive.h"
#include "archive/draw_info.h"
#include "model/records.h"
#include "stats/stat_list.h"

namespace tombaro {

// The method rows for the six numbers standing as the draw at `drawIndex` of the registry's draw
// list (methods that compare with earlier draws look at drawIndex - 1 and before). `draw` is the
// record whose numbers are rated: for a draw of the archive its own record, for a combination a
// record holding only the six numbers. Methods whose object cannot be made are left out.
std::vector<InfoRow> methodInfoRows(const TStatList& registry, const TDrawData& draw, int drawIndex, bool sorted);

// Every row for the draw at archive index `index`: number, date (when it has one), the methods.
// The registry is expected to read the same archive. Empty for an index outside the archive.
std::vector<InfoRow> drawDetailsRows(const TStatList& registry, const DrawArchive& archive, int index, bool sorted);

// Every row for a combination: no number and no date; the methods rate it as the draw that
// follows the newest draw in use (the one at the offset).
std::vector<InfoRow> combinationDetailsRows(const TStatList& registry, const DrawArchive& archive,
                                            const TCombData& comb, bool sorted);

}  // namespace tombaro
