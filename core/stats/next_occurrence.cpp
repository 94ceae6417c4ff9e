// When values really came next: the draws after a value's last occurrence are valued one by one,
// each alone (an empty value list and last-values list), until one yields the value.
//
// A statistics table asks this for every one of its values. Valuing the draws once for all of
// them keeps the table linear in the draws: walking from the newest draw back to the earliest
// start, the draw that last yielded a value is its next occurrence from every start reached so
// far. That holds only when a draw's values do not depend on where the walk began; a method that
// carries its scratch area from draw to draw walks forward from each start instead.

#include <algorithm>

#include "stats/custom_stat.h"

namespace tombaro {

namespace {

// The queries that can find something (their start lies within the archive), latest start first.
std::vector<std::size_t> queriesByStart(const std::vector<OccurrenceQuery>& queries, int last) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < queries.size(); ++i)
    if (std::max(queries[i].from, 0) <= last) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::max(queries[a].from, 0) > std::max(queries[b].from, 0);
  });
  return order;
}

// The distinct keys of some queries, each with a slot for the draw number found for it.
struct WantedKeys {
  TStatDrawArray keys;  // the key of slot i is keys[i].Key
  std::vector<int> number;
  std::vector<bool> found;

  int slot(const TStatKey& key) {
    int s = keys.find(key);
    if (s < 0) {
      TStatDrawItem item;
      item.Key = key;
      s = static_cast<int>(keys.size());
      keys.append(item);
      number.push_back(-1);
      found.push_back(false);
    }
    return s;
  }
};

}  // namespace

int TCustomStat::nextOccurrence(const TStatDrawItem& value, int from, bool sorted, int lastIndex) {
  return nextOccurrences({{value.Key, from}}, sorted, lastIndex)[0];
}

std::vector<int> TCustomStat::nextOccurrences(const std::vector<OccurrenceQuery>& queries, bool sorted,
                                              int lastIndex) {
  std::vector<int> result(queries.size(), -1);
  const int last = drawCount() - 1;
  const std::vector<std::size_t> order = queriesByStart(queries, last);
  auto startOf = [&](std::size_t q) { return std::max(queries[q].from, 0); };

  TStatDrawArray drawn;
  TLastValueArray lastValues;
  TStatScratch scratch{};
  auto valueDraw = [&](int k) {
    drawn.clear();
    lastValues.clear();
    drawValues(k, lastIndex, lastValues, scratch, drawn, sorted);
  };

  if (carriesScratch()) {
    // Forward from each start, the scratch area zeroed there; stop once every value is found.
    for (auto group = order.rbegin(); group != order.rend();) {
      const int start = startOf(*group);
      const auto groupEnd = std::find_if(group, order.rend(), [&](std::size_t q) { return startOf(q) != start; });
      WantedKeys wanted;
      for (auto q = group; q != groupEnd; ++q) wanted.slot(queries[*q].key);
      std::size_t open = wanted.keys.size();
      scratch = TStatScratch{};
      for (int k = start; k <= last && open > 0; ++k) {
        valueDraw(k);
        for (const TStatDrawItem& r : drawn) {
          const int s = wanted.keys.find(r.Key);
          if (s < 0 || wanted.found[static_cast<std::size_t>(s)]) continue;
          wanted.found[static_cast<std::size_t>(s)] = true;
          wanted.number[static_cast<std::size_t>(s)] = r.LastDraw;
          --open;
        }
      }
      for (auto q = group; q != groupEnd; ++q)
        result[*q] = wanted.number[static_cast<std::size_t>(wanted.keys.find(queries[*q].key))];
      group = groupEnd;
    }
    return result;
  }

  // Backward from the newest draw: after draw k, number[s] is the next occurrence from k on.
  WantedKeys wanted;
  std::vector<int> slotOf(queries.size(), -1);
  for (std::size_t q : order) slotOf[q] = wanted.slot(queries[q].key);
  auto q = order.begin();
  for (int k = last; q != order.end(); --k) {
    valueDraw(k);
    for (const TStatDrawItem& r : drawn) {
      const int s = wanted.keys.find(r.Key);
      if (s >= 0) wanted.number[static_cast<std::size_t>(s)] = r.LastDraw;
    }
    for (; q != order.end() && startOf(*q) == k; ++q) result[*q] = wanted.number[static_cast<std::size_t>(slotOf[*q])];
  }
  return result;
}

}  // namespace tombaro
