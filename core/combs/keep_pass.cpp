/*
 * Rebuilds the list from its undo copy by marking records and keeping those whose mark equals
 * keepMarked. The copy is cut into equal slices, and each slice compacts its survivors starting at
 * its own offset in the output. The first slice can report progress. Afterwards one sequential
 * pass slides the kept runs left in slice order, so the order of the records is preserved.
 */
#include "combs/keep_pass.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "util/parallel.h"

namespace tombaro {

std::size_t keepMarkedRecords(CombLists& lists, bool keepMarked, const std::function<MarkBlock(int part)>& markerOf,
                              Host* host, const std::function<void(long double)>& progress, int maxParts) {
  lists.moveAside();
  const CombList& source = lists.undoCopy;
  const std::size_t total = source.count();
  // Lists under 100,000 records are done in one slice.
  const int parts = total < 100000 ? 1 : (maxParts > 0 ? maxParts : parallelParts());
  std::vector<std::size_t> kept(static_cast<std::size_t>(parts), 0);
  // Rounds up: 250,000 records over 4 parts gives 62,500 each. Slices past the end get from = to =
  // total and keep nothing.
  const std::size_t chunk = (total + static_cast<std::size_t>(parts) - 1) / static_cast<std::size_t>(parts);
  const TCombData* in = source.data();
  TCombData* out = lists.list.data();
  runParallel(
      parts,
      [&](int p) {
        const MarkBlock mark = markerOf(p);
        const std::size_t from = std::min(total, chunk * static_cast<std::size_t>(p));
        const std::size_t to = std::min(total, from + chunk);
        const bool reports = p == 0 && progress;
        // For the reporting slice the block shrinks to one percent, so the check at each block
        // start falls on each percent. With 62,500 records, percent and block are both 625.
        const std::size_t percent = std::max<std::size_t>(1, (to - from) / 100);
        constexpr std::size_t kBlock = 4096;
        const std::size_t block = reports ? std::min(kBlock, percent) : kBlock;
        std::size_t nextReport = from;
        TCombData* w = out + from;  // each slice writes its survivors where it starts
        std::uint8_t marks[kBlock];
        for (std::size_t i = from; i < to; i += block) {
          if (reports && i >= nextReport) {
            progress(100.0L * static_cast<long double>(i - from) / static_cast<long double>(to - from));
            nextReport += percent;
          }
          const std::size_t n = std::min(block, to - i);
          mark(in + i, n, marks);
          for (std::size_t j = 0; j < n; ++j) {
            *w = in[i + j];  // always written, kept by moving on: no branch on the outcome
            // Advances only when the mark agrees with keepMarked, so the next record overwrites a
            // rejected one.
            w += (marks[j] != 0) == keepMarked;
          }
        }
        kept[static_cast<std::size_t>(p)] = static_cast<std::size_t>(w - (out + from));
      },
      host);
  std::size_t count = kept[0];
  for (int p = 1; p < parts; ++p) {
    const std::size_t from = chunk * static_cast<std::size_t>(p);
    const std::size_t n = kept[static_cast<std::size_t>(p)];
    // memmove is used because a run shifted left can overlap its old place. An empty run, or one
    // already in place, is skipped.
    if (n && from != count) std::memmove(out + count, out + from, n * sizeof(TCombData));
    count += n;
  }
  lists.list.setCount(count);
  return count;
}

}  // namespace tombaro
