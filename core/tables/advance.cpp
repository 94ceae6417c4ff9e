/*
 * Moves a rule one stake forward and builds that stake; advanceTable must run before regularStake,
 * which reads the rule's Current.
 */
#include "tables/advance.h"

#include <algorithm>

#include "model/short_string.h"
#include "stats/stat_list.h"

namespace tombaro {

bool advanceTable(RegularTableRecord& rule, const DrawArchive& archive, int offset) {
  TableComb base = rule.Current;
  if (rule.startsFromDraw()) {
    if (!archive.atPosition(offset)) return false;
    base = archive.numbersAt(offset);
  }
  // Example with step 3: 48 gives 51, less 49 is 2, so the sort after the advance is what keeps
  // Current ascending.
  for (std::uint8_t& n : base) n = advanceNumber(n, rule.Step);
  std::sort(base.begin(), base.end());
  rule.Current = base;
  ++rule.Stakes;
  return true;
}

StakeRecord regularStake(const RegularTableRecord& rule, const TStatList& registry, const DrawArchive& archive,
                         int offset, std::int32_t sample) {
  StakeRecord r;
  r.Kind = static_cast<std::uint8_t>(StakeKind::Regular);
  const int next = archive.nextDrawNumber(offset);
  // When the archive gives no positive next draw number, the stake is put on draw 1.
  r.Draw = next > 0 ? next : 1;
  r.Sample = sample;
  r.Numbers = combNumbers(rule.Current);
  r.Profit = registry.stakeResult(kNumbersPerDraw, -1);
  // The name's bytes as stored: no text conversion for each of a test's many stakes.
  storeShortStringBytes(std::string_view(rule.NameChars, rule.NameLength), r.CommentChars, kStakeCommentMax,
                        r.CommentLength);
  return r;
}

}  // namespace tombaro
