/*
 * Runs keep-or-delete filters on the combination list and records each run in the filter log.
 * keepOrDelete hands keepMarkedRecords a factory that builds one method object per part, loads its
 * draws and returns the marking block. filterBySelectedValues turns selected statistics rows into
 * keys, filters, logs the count left and raises the change events. filterByNumbers builds such
 * rows from plain numbers using the "NUMS" method.
 */
#include "combs/filtering.h"

#include <memory>
#include <set>

#include "base/error.h"
#include "base/host.h"
#include "base/strings.h"
#include "base/text.h"
#include "combs/keep_pass.h"
#include "model/numbers.h"

namespace tombaro {

void announceCombinations(const CombLists& lists) {
  // Both events are raised on every call.
  lists.changes.raise(CombinationsChanged{});
  lists.changes.raise(FilterLogChanged{});
}

int newestDrawInUse(int drawCount, int offset) {
  // With 100 draws, offset 0 gives 99; offset 120 gives -21, which becomes 0.
  const int n = drawCount - 1 - offset;
  return n < 0 ? 0 : n;
}

std::size_t keepOrDelete(CombLists& lists, const TStatList& registry, std::size_t entry,
                         const SelectedValues& selected, bool keep, int newest, bool sorted, Host* host,
                         int parts) {
  // The filter test takes 0 for keep and 1 for delete.
  const int mode = keep ? 0 : 1;
  return keepMarkedRecords(
      lists, keep,
      [&](int) -> MarkBlock {
        // Each call makes its own method object and loads its own draws, so parts share no method
        // state. The shared_ptr keeps the object alive inside the returned block.
        std::shared_ptr<TCustomStat> method = registry.createObject(entry);
        method->loadDraws(-1, newest, sorted);
        // selected is captured by reference; it is a parameter of this call and lives until
        // keepMarkedRecords returns.
        return [method, &selected, mode, sorted, newest](const TCombData* combs, std::size_t n, std::uint8_t* marks) {
          method->filterTests(combs, n, marks, selected, mode, sorted, newest);
        };
      },
      host, {}, parts);
}

std::size_t filterBySelectedValues(Host& host, CombLists& lists, FilterLog& log, const TStatList& registry,
                                   std::size_t entry, const std::vector<TStatDrawItem>& records,
                                   const std::vector<std::string>& valueTexts, const std::string& title, bool keep,
                                   int newest, bool sorted) {
  BusyScope busy(host, str(Str::MsgFilteringCombs));
  std::vector<TStatKey> keys;
  keys.reserve(records.size());
  // Only the keys go into the selection; the rest of each record is not used here.
  for (const auto& r : records) keys.push_back(r.Key);
  const std::size_t left = keepOrDelete(lists, registry, entry, SelectedValues(keys), keep, newest, sorted, &host);
  // The log row is added after filtering, so its count is the number of combinations left.
  log.add({title, join(valueTexts, "; "), left, keep ? FilterLogRow::Icon::Keep : FilterLogRow::Icon::Delete});
  announceCombinations(lists);
  return left;
}

std::vector<int> numbersOfCells(const std::vector<std::string>& cells) {
  std::vector<int> numbers;
  std::set<int> seen;
  for (const std::string& cell : cells) {
    // A cell "[3, 7]" gives 3 and 7, and a number met again in a later cell is skipped.
    for (const std::string& word : split(cell, ",")) {
      std::string w;
      for (char c : word)
        if (c != '[' && c != ']') w.push_back(c);
      const auto v = parseInt(trimView(w));
      if (v && isGameNumber(*v) && seen.insert(*v).second) numbers.push_back(*v);
    }
  }
  if (numbers.empty()) throw Error(str(Str::NoValuesForFilter));
  return numbers;
}

std::size_t filterByNumbers(Host& host, CombLists& lists, FilterLog& log, const TStatList& registry,
                            const std::vector<int>& numbers, const std::string& title, bool keep, int newest,
                            bool sorted) {
  std::vector<TStatDrawItem> records;
  std::vector<std::string> texts;
  for (int n : numbers) {
    // Numbers that fail isGameNumber are dropped, along with their value texts.
    if (!isGameNumber(n)) continue;
    TStatDrawItem r;
    r.Key = TStatKey(static_cast<std::uint16_t>(n));
    records.push_back(r);
    texts.push_back(std::to_string(n));
  }
  if (records.empty()) throw Error(str(Str::NoValuesForFilter));
  const int entry = registry.indexOfCode("NUMS");
  // Without a "NUMS" entry it throws before the message or any change.
  if (entry < 0) throw Error(strf(Str::NoMethodSelected, "NUMS"));
  host.showMessage(str(Str::MsgCreatingUndo));
  return filterBySelectedValues(host, lists, log, registry, static_cast<std::size_t>(entry), records, texts, title,
                                keep, newest, sorted);
}

}  // namespace tombaro
