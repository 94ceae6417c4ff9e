#pragma once
// The order of the rating by a column of its list. Rows that hold no stakes go last in either
// direction; the others compare exactly (averages as fractions, never rounded), and rows that
// compare equal keep their order, so that sorting again by the same column changes nothing.
//
//   column 0      the comments: alphabetical with letter case ignored (Latin before Cyrillic, "Ё"
//                 right after "Е", digits before letters, other characters before digits by their
//                 code), then lower case before upper case at the first difference
//   1, 2          stakes, hits
//   3             hits per stake
//   4, 5          profit, profit per stake
//   6..12         the stakes with 0..6 hits
//   13 and above  the order stays as it is

#include <vector>

#include "base/layout_file.h"
#include "ratings/rating_record.h"

namespace tombaro {

// Sorts ascending (direction 0) or descending (1); false when the column leaves the order as it
// is (and nothing moved).
bool sortRatingRows(std::vector<RatingRecord>& rows, ColumnSort by);

// The comments' order of column 0: below 0 when a comes first.
int compareRatingComments(const RatingRecord& a, const RatingRecord& b);

}  // namespace tombaro
