#pragma once
// Checking stakes against the archive, and finding the stakes of the most recent checked draws.
// Both read the stakes file block by block; they throw Error and leave the messages to
// stake_commands.h.

#include <cstdint>

#include "stakes/stakes.h"

namespace tombaro {

class Host;

// Fills the result of a stake from its draw: the drawn numbers in draw order, the matched numbers
// ascending (their count the hit count), the checked flag and the profit.
void checkStake(StakeRecord& stake, const TDrawData& draw, const TStatList& registry);

// One pass over the file: every candidate (unchecked, on a draw > 0, six to eight numbers) whose
// draw is in the archive is checked and written back in place, runs of neighbours in one write;
// each written run goes to the ratings and, with logging on, to the logs. The file is flushed once
// at the end when anything was written, then the ratings are told the check has finished.
// Progress: from the first candidate, the records after it are the span; the message panel shows
// "( завершено N % )" at every hundredth of the span and at its last record. Returns the number of
// stakes checked. A failure part-way keeps what was written. Records before `from` are not read
// (the script runner checks only what it appended since its last check).
std::int64_t checkStakeFile(Host& host, Stakes& stakes, std::int64_t from = 0);

// Position at recent draws: looking from the last record back at the checked stakes with a hit
// count (and a draw > 0), counts the changes of draw number. The scan stops at a stake that
// brings a new draw once `limit` draws are counted; the records to read then start just after it
// (at 0 when the scan reached the first record).
struct RecentStakes {
  int draws = 0;
  std::int64_t first = 0;
};
RecentStakes recentStakes(StakesFile& file, int limit);

}  // namespace tombaro
