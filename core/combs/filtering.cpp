#include "combs/filtering.h"

#include <cstring>
#include <set>

#include "base/error.h"
#include "base/host.h"
#include "base/strings.h"
#include "base/text.h"
#include "util/parallel.h"

namespace tombaro {

void announceCombinations(const CombLists& lists) {
  lists.changes.raise(CombinationsChanged{});
  lists.changes.raise(FilterLogChanged{});
}

int newestDrawInUse(int drawCount, int offset) {
  const int n = drawCount - 1 - offset;
  return n < 0 ? 0 : n;
}

std::size_t keepOrDelete(CombLists& lists, const TStatList& registry, std::size_t entry,
                         const SelectedValues& selected, bool keep, int newest, bool sorted, Host* host) {
  lists.moveAside();
  const CombList& source = lists.undoCopy;
  const std::size_t total = source.count();
  const int parts = total < 100000 ? 1 : parallelParts();
  std::vector<std::size_t> kept(static_cast<std::size_t>(parts), 0);
  const std::size_t chunk = (total + static_cast<std::size_t>(parts) - 1) / static_cast<std::size_t>(parts);
  const TCombData* in = source.data();
  TCombData* out = lists.list.data();
  const int mode = keep ? 0 : 1;
  runParallel(
      parts,
      [&](int p) {
        auto method = registry.createObject(entry);
        method->loadDraws(-1, newest, sorted);
        const std::size_t from = std::min(total, chunk * static_cast<std::size_t>(p));
        const std::size_t to = std::min(total, from + chunk);
        TCombData* w = out + from;  // each part writes its survivors where its slice starts
        constexpr std::size_t kBlock = 4096;
        std::uint8_t passed[kBlock];
        for (std::size_t i = from; i < to; i += kBlock) {
          const std::size_t n = std::min(kBlock, to - i);
          method->filterTests(in + i, n, passed, selected, mode, sorted, newest);
          for (std::size_t j = 0; j < n; ++j) {
            *w = in[i + j];  // always written, kept by moving on: no branch on the outcome
            w += (passed[j] != 0) == keep;
          }
        }
        kept[static_cast<std::size_t>(p)] = static_cast<std::size_t>(w - (out + from));
      },
      host);
  // Close the gaps between the slices, keeping the order.
  std::size_t count = kept[0];
  for (int p = 1; p < parts; ++p) {
    const std::size_t from = chunk * static_cast<std::size_t>(p);
    const std::size_t n = kept[static_cast<std::size_t>(p)];
    if (n && from != count) std::memmove(out + count, out + from, n * sizeof(TCombData));
    count += n;
  }
  lists.list.setCount(count);
  return count;
}

std::size_t filterBySelectedValues(Host& host, CombLists& lists, FilterLog& log, const TStatList& registry,
                                   std::size_t entry, const std::vector<TStatDrawItem>& records,
                                   const std::vector<std::string>& valueTexts, const std::string& title, bool keep,
                                   int newest, bool sorted) {
  BusyScope busy(host, str(Str::MsgFilteringCombs));
  std::vector<TStatKey> keys;
  keys.reserve(records.size());
  for (const auto& r : records) keys.push_back(r.Key);
  const std::size_t left = keepOrDelete(lists, registry, entry, SelectedValues(keys), keep, newest, sorted, &host);
  log.add({title, join(valueTexts, "; "), left, keep ? FilterLogRow::Icon::Keep : FilterLogRow::Icon::Delete});
  announceCombinations(lists);
  return left;
}

std::vector<int> numbersOfCells(const std::vector<std::string>& cells) {
  std::vector<int> numbers;
  std::set<int> seen;
  for (const std::string& cell : cells) {
    for (const std::string& word : split(cell, ",")) {
      std::string w;
      for (char c : word)
        if (c != '[' && c != ']') w.push_back(c);
      const auto v = parseInt(trimView(w));
      if (v && seen.insert(*v).second) numbers.push_back(*v);
    }
  }
  if (numbers.empty()) throw Error(str(Str::NoValuesForFilter));
  return numbers;
}

std::size_t filterByNumbers(Host& host, CombLists& lists, FilterLog& log, const TStatList& registry,
                            const std::vector<int>& numbers, bool keep, int newest, bool sorted) {
  const int entry = registry.indexOfCode("NUMS");
  if (entry < 0) throw Error(strf(Str::NoMethodSelected, "NUMS"));
  std::vector<TStatDrawItem> records;
  std::vector<std::string> texts;
  for (int n : numbers) {
    TStatDrawItem r;
    r.Key = TStatKey(static_cast<std::uint16_t>(n));
    records.push_back(r);
    texts.push_back(std::to_string(n));
  }
  return filterBySelectedValues(host, lists, log, registry, static_cast<std::size_t>(entry), records, texts,
                                registry.displayTitle(static_cast<std::size_t>(entry), true), keep, newest, sorted);
}

}  // namespace tombaro
