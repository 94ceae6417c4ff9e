#pragma once
// Checked stakes and rating rows made by hand for the rating tests.

#include <initializer_list>
#include <string>

#include "ratings/ratings.h"
#include "stakes/stake_record.h"

namespace tombaro::test {

// A checked stake on the draw with `hits` hits and the profit (in 1/10000).
inline StakeRecord checkedStake(const std::string& comment, int hits, Money profit = 0, int draw = 100) {
  StakeRecord s;
  s.Kind = static_cast<std::uint8_t>(StakeKind::Script);
  s.Draw = draw;
  s.Checked = 1;
  s.Numbers.Count = 6;
  for (int i = 0; i < 6; ++i) s.Numbers.Values[i] = static_cast<std::uint8_t>(i + 1);
  s.Matched.Count = hits;
  s.Profit = profit;
  s.setComment(comment);
  return s;
}

// A row with the stakes, hits and profit given; its counts put every stake in category `hits / s`.
inline RatingRecord ratingRow(const std::string& comment, std::uint32_t stakes, std::uint32_t hits, Money profit = 0) {
  RatingRecord r;
  r.setComment(comment);
  r.Stakes = stakes;
  r.Hits = hits;
  if (stakes) r.HitCounts[hits / stakes] = stakes;
  r.Profit = profit;
  return r;
}

inline std::vector<std::string> comments(const Ratings& ratings) {
  std::vector<std::string> c;
  for (const RatingRecord& r : ratings.rows()) c.push_back(r.comment());
  return c;
}

}  // namespace tombaro::test
