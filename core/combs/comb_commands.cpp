/*
 * Carries out the combinations-tab commands on a CombLists and its FilterLog. Failures reach the
 * user through host.error, and every function here that takes a FilterLog finishes with
 * announceCombinations. Removing the last draws turns each draw into a 64-bit set of its numbers,
 * gathers these in a KeySet and marks each list record whose bits equal one of them.
 * CombinationBuffer writes raw record bytes to its file and remembers the (offset, excluded) pair
 * they belong to, so load reads them back only for that pair.
 */
#include "combs/comb_commands.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/text.h"
#include "combs/generation.h"
#include "combs/keep_pass.h"
#include "model/numbers.h"
#include "model/text_forms.h"
#include "util/key_set.h"

namespace tombaro {

namespace {
// Works through `total` items in blocks of max(1, total div 100): before each block the message
// panel shows text(percentage done); work(from, to) then handles the items from..to-1.
template <class Text, class Work>
void inPercentBlocks(Host& host, std::size_t total, Text text, Work work) {
  // With a total of 250 the blocks hold 2 items and the messages show 0, 0.8, 1.6 ... percent. A
  // total of 50 gives blocks of 1. A total of 0 shows no message and does no work.
  const std::size_t every = std::max<std::size_t>(1, total / 100);
  for (std::size_t from = 0; from < total; from += every) {
    host.showMessage(text(100.0L * static_cast<long double>(from) / total));
    work(from, std::min(total, from + every));
  }
}

// Six numbers as a set: bit n for number n; 0 when a number lies outside 1..63 or repeats, so
// that such a record equals no draw.
std::uint64_t numberSet(const std::uint8_t* six) {
  std::uint64_t m = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) {
    // {5, 12, 23, 34, 40, 49} gives bits 5, 12, 23, 34, 40 and 49; a 0, a 64 or a second 12 gives
    // 0.
    if (six[i] == 0 || six[i] >= 64) return 0;
    const std::uint64_t bit = std::uint64_t{1} << six[i];
    if (m & bit) return 0;
    m |= bit;
  }
  return m;
}

// The numbers of a record as bits for the pass over the whole list, without a branch: a number
// outside 1..63 sets bit 0 and a repeated one leaves fewer than six bits, so such a record equals
// no drawn set (numberSet gives six bits, bit 0 never among them).
std::uint64_t recordBits(const std::uint8_t* six) {
  std::uint64_t m = 0;
  // A 0 and any value of 64 or more both land on bit 0, which numberSet never sets.
  for (int i = 0; i < kNumbersPerDraw; ++i) m |= six[i] < 64 ? std::uint64_t{1} << six[i] : std::uint64_t{1};
  return m;
}

bool sameNumbers(const TCombData& c, const TDrawData& d) {
  const std::uint64_t m = numberSet(c.Values);
  // The m != 0 test keeps two invalid records, both 0, from counting as equal.
  return m != 0 && m == numberSet(d.Values);
}

}  // namespace

bool generateCommand(Host& host, CombLists& lists, FilterLog& log, int mode, const std::string& parameters) {
  bool ok = true;
  {
    // The busy scope closes with this block, before the log and list are reset and announced.
    BusyScope busy(host, str(Str::MsgGenerating));
    try {
      generateCombinations(lists.list, mode, parameters);
    } catch (const std::exception& e) {
      host.error(strf(Str::GenerationError, e.what()));
      ok = false;
    }
  }
  log.clear();
  lists.discardUndo();
  announceCombinations(lists);
  return ok;
}

void emptyCombinationLists(CombLists& lists, FilterLog& log) {
  lists.list.clear();
  lists.discardUndo();
  log.clear();
  announceCombinations(lists);
}

void undoCombinations(Host& host, CombLists& lists, FilterLog& log) {
  {
    BusyScope busy(host, str(Str::MsgUndoing));
    lists.undo();
    log.removeLast();
  }
  announceCombinations(lists);
}

FileChoice combinationFileChoice() {
  return {{}, {{str(Str::CombsFileFilter), "*.lcv"}}, "lcv", {}};
}

bool openCombinationFile(Host& host, CombLists& lists, FilterLog& log, const std::filesystem::path& file) {
  bool ok = true;
  {
    BusyScope busy(host, strf(Str::MsgLoadingFile, file.string()));
    // The undo copy lets a read that fails midway put the previous list back. It is discarded
    // afterwards either way, so an opened file cannot be undone.
    lists.saveUndo();
    try {
      readCombinationFile(file, lists.list);
    } catch (const std::exception& e) {
      lists.undo();
      host.error(strf(Str::CombsFileReadError, file.string(), e.what()));
      ok = false;
    }
  }
  lists.discardUndo();
  log.clear();
  announceCombinations(lists);
  return ok;
}

bool saveCombinationFile(Host& host, const CombList& list, const std::filesystem::path& file) {
  BusyScope busy(host, strf(Str::MsgSavingFile, file.string()));
  try {
    writeCombinationFile(file, list);
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::CombsFileWriteError, file.string(), e.what()));
    return false;
  }
}

std::size_t removeLastDraws(Host& host, CombLists& lists, FilterLog& log, const TDrawsArray& draws, int offset, int n) {
  BusyScope busy(host, strf(Str::MsgRemovingLastDraws, n));
  const std::size_t kept = keepWithoutLastDraws(
      lists, draws, offset, n, &host, [&](long double pct) { host.showMessage(strf(Str::MsgRemovingLastDrawsProgress, n, pct)); });
  log.add({str(Str::LogLastDraws), std::to_string(n), kept, FilterLogRow::Icon::Delete});
  announceCombinations(lists);
  return kept;
}

std::size_t keepWithoutLastDraws(CombLists& lists, const TDrawsArray& draws, int offset, int n, Host* host,
                                 const std::function<void(long double)>& progress, int parts) {
  // With 100 draws, offset 2 and n 5, last is 97 and first is 93, so draws 93..97 are used. With n
  // of 0 or less, or an offset past the archive, the set stays empty.
  const int last = static_cast<int>(draws.size()) - 1 - offset;
  const int first = std::max(0, last - n + 1);
  std::vector<std::uint64_t> stretch;
  for (int i = first; n > 0 && i <= last; ++i)
    if (const std::uint64_t m = numberSet(draws[static_cast<std::size_t>(i)].Values)) stretch.push_back(m);
  const KeySet drawn(stretch);

  const std::size_t kept = keepMarkedRecords(
      lists, false,
      [&](int) -> MarkBlock {
        return [&drawn](const TCombData* combs, std::size_t count, std::uint8_t* marks) {
          // Each part gets its own block function, and all of them read the same KeySet, which
          // lives until keepMarkedRecords returns. A record is marked 1 when its bits equal a
          // drawn set.
          for (std::size_t j = 0; j < count; ++j) marks[j] = drawn.contains(recordBits(combs[j].Values)) ? 1 : 0;
        };
      },
      host, progress, parts);
  return kept;
}

std::size_t removeSelectedRows(Host& host, CombLists& lists, FilterLog& log, const std::vector<std::size_t>& rows) {
  BusyScope busy(host, str(Str::MsgRemovingSelected));
  lists.moveAside();
  std::vector<bool> selected(lists.undoCopy.count(), false);
  std::size_t n = 0;
  // Out-of-range and repeated indexes are ignored, so n counts distinct rows. With 5 rows, {3, 1,
  // 3, 99} removes rows 1 and 3, so n is 2 and 3 rows are kept.
  for (std::size_t r : rows)
    if (r < selected.size() && !selected[r]) {
      selected[r] = true;
      ++n;
    }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lists.undoCopy.count(); ++i)
    if (!selected[i]) lists.list[kept++] = lists.undoCopy[i];
  lists.list.setCount(kept);
  log.add({str(Str::LogSelectedCombs), std::to_string(n), kept, FilterLogRow::Icon::Delete});
  announceCombinations(lists);
  return kept;
}

std::string copyRowsText(const CombList& list, const std::vector<std::size_t>& rows) {
  std::string s;
  for (std::size_t r : rows)
    if (r < list.count()) s += combinationText(list[r]) + "\r\n";
  return s;
}

bool pasteCombinations(Host& host, CombLists& lists, FilterLog& log, const std::string& text) {
  std::vector<std::string> lines;
  // Only empty lines at the end are dropped; a blank line in the middle still goes to
  // textToCombination.
  for (std::string& l : split(text, "\n")) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(std::move(l));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();  // the line end after the last line
  // Text with no lines leaves the list and the log untouched.
  if (lines.empty()) return false;
  lists.saveUndo();
  bool ok = true;
  try {
    // Capacity is reserved first because lines are stored by index. The count is set only after
    // every line has parsed.
    lists.list.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) lists.list[i] = textToCombination(lines[i]);
    lists.list.setCount(lines.size());
    log.clear();
  } catch (const std::exception& e) {
    lists.undo();
    host.error(e.what());
    ok = false;
  }
  lists.discardUndo();
  announceCombinations(lists);
  return ok;
}

std::string findInDrawsText(const TDrawsArray& draws, const TCombData& comb) {
  constexpr std::size_t kMostDraws = 25;
  std::vector<std::string> found;
  // Draws are scanned newest first. The <= test lets in one more than kMostDraws, so at most 26
  // are listed.
  for (auto it = draws.rbegin(); it != draws.rend() && found.size() <= kMostDraws; ++it)
    if (sameNumbers(comb, *it)) found.push_back(drawText(*it));
  if (found.empty()) return str(Str::CombNotFoundInDraws);
  return str(Str::CombFoundInDraws) + "\r\r" + join(found, "\r");
}

std::string distinctNumbersText(const CombList& list) {
  return strf(Str::DistinctNumbers, distinctNumberCount(list.data(), list.count()));
}

void CombinationBuffer::store(Host& host, const CombList& list, int offset, int excluded) {
  // An unchanged pair skips the rewrite. The new pair is remembered before the write is attempted.
  if (offset == offset_ && excluded == excluded_) return;
  offset_ = offset;
  excluded_ = excluded;
  BusyScope busy(host, str(Str::MsgBufferCreating));
  try {
    std::string bytes(list.count() * sizeof(TCombData), '\0');
    // The copy runs in percent blocks only to show progress. The file holds the records as raw
    // bytes, sizeof(TCombData) each.
    inPercentBlocks(
        host, list.count(), [](long double pct) { return strf(Str::MsgBufferCreatingProgress, pct); },
        [&](std::size_t from, std::size_t to) {
          std::memcpy(bytes.data() + from * sizeof(TCombData), &list[from], (to - from) * sizeof(TCombData));
        });
    writeFileAtomic(file_, bytes);
  } catch (const std::exception& e) {
    host.error(strf(Str::BufferCreateError, e.what()));
  }
}

bool CombinationBuffer::load(Host& host, CombList& list, int offset, int excluded) {
  std::error_code ec;
  if (offset != offset_ || excluded != excluded_ || !std::filesystem::exists(file_, ec)) return false;
  BusyScope busy(host, str(Str::MsgBufferLoading));
  try {
    const auto bytes = readFileBytes(file_);
    if (!bytes) throw Error(file_.string() + ": " + std::strerror(errno));
    const std::size_t n = bytes->size() / sizeof(TCombData);
    // Room is reserved before copying into list[from], and the count is set only after all records
    // are copied.
    list.reserve(n);
    inPercentBlocks(
        host, n, [](long double pct) { return strf(Str::MsgBufferLoadingProgress, pct); },
        [&](std::size_t from, std::size_t to) {
          std::memcpy(&list[from], bytes->data() + from * sizeof(TCombData), (to - from) * sizeof(TCombData));
        });
    list.setCount(n);
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::BufferLoadError, e.what()));
    return false;
  }
}

void CombinationBuffer::reset() {
  // Both are set to -1, so any pair other than (-1, -1) no longer matches. A failed removal is
  // ignored through ec.
  offset_ = excluded_ = -1;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}

}  // namespace tombaro
