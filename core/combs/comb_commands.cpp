#include "combs/comb_commands.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/text.h"
#include "combs/generation.h"
#include "model/numbers.h"
#include "model/text_forms.h"

namespace tombaro {

namespace {
// Every max(1, total div 100) steps: the percentage done.
class PercentReport {
 public:
  PercentReport(Host& host, std::size_t total) : host_(host), total_(total), every_(std::max<std::size_t>(1, total / 100)) {}
  template <class Text>
  void step(std::size_t i, Text text) {
    if (i % every_ == 0 && total_ > 0) host_.showMessage(text(100.0L * static_cast<long double>(i) / total_));
  }

 private:
  Host& host_;
  std::size_t total_;
  std::size_t every_;
};

// Six numbers as a set: bit n for number n; 0 when a number lies outside 1..63 or repeats, so
// that such a record equals no draw.
std::uint64_t numberSet(const std::uint8_t* six) {
  std::uint64_t m = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) {
    if (six[i] == 0 || six[i] >= 64) return 0;
    const std::uint64_t bit = std::uint64_t{1} << six[i];
    if (m & bit) return 0;
    m |= bit;
  }
  return m;
}

bool sameNumbers(const TCombData& c, const TDrawData& d) {
  const std::uint64_t m = numberSet(c.Values);
  return m != 0 && m == numberSet(d.Values);
}
}  // namespace

bool generateCommand(Host& host, CombLists& lists, FilterLog& log, int mode, const std::string& parameters) {
  bool ok = true;
  {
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
  lists.moveAside();
  const int last = static_cast<int>(draws.size()) - 1 - offset;
  const int first = std::max(0, last - n + 1);
  std::vector<std::uint64_t> stretch;
  for (int i = first; n > 0 && i <= last; ++i)
    if (const std::uint64_t m = numberSet(draws[static_cast<std::size_t>(i)].Values)) stretch.push_back(m);

  const CombList& source = lists.undoCopy;
  CombList& out = lists.list;
  PercentReport report(host, source.count());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < source.count(); ++i) {
    report.step(i, [&](long double pct) { return strf(Str::MsgRemovingLastDrawsProgress, n, pct); });
    const TCombData& c = source[i];
    const std::uint64_t m = numberSet(c.Values);
    const bool drawn = m != 0 && std::find(stretch.begin(), stretch.end(), m) != stretch.end();
    if (!drawn) out[kept++] = c;
  }
  out.setCount(kept);
  log.add({str(Str::LogLastDraws), std::to_string(n), kept, FilterLogRow::Icon::Delete});
  announceCombinations(lists);
  return kept;
}

std::size_t removeSelectedRows(Host& host, CombLists& lists, FilterLog& log, const std::vector<std::size_t>& rows) {
  BusyScope busy(host, str(Str::MsgRemovingSelected));
  lists.moveAside();
  std::vector<bool> selected(lists.undoCopy.count(), false);
  std::size_t n = 0;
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
  for (std::string& l : split(text, "\n")) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(std::move(l));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();  // the line end after the last line
  if (lines.empty()) return false;
  lists.saveUndo();
  bool ok = true;
  try {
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
  for (auto it = draws.rbegin(); it != draws.rend() && found.size() <= kMostDraws; ++it)
    if (sameNumbers(comb, *it)) found.push_back(drawText(*it));
  if (found.empty()) return str(Str::CombNotFoundInDraws);
  return str(Str::CombFoundInDraws) + "\r\r" + join(found, "\r");
}

std::string distinctNumbersText(const CombList& list) {
  return strf(Str::DistinctNumbers, distinctNumberCount(list.data(), list.count()));
}

void CombinationBuffer::store(Host& host, const CombList& list, int offset, int excluded) {
  if (offset == offset_ && excluded == excluded_) return;
  offset_ = offset;
  excluded_ = excluded;
  BusyScope busy(host, str(Str::MsgBufferCreating));
  try {
    std::string bytes(list.count() * sizeof(TCombData), '\0');
    PercentReport report(host, list.count());
    for (std::size_t i = 0; i < list.count(); ++i) {
      report.step(i, [&](long double pct) { return strf(Str::MsgBufferCreatingProgress, pct); });
      std::memcpy(bytes.data() + i * sizeof(TCombData), &list[i], sizeof(TCombData));
    }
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
    list.reserve(n);
    PercentReport report(host, n);
    for (std::size_t i = 0; i < n; ++i) {
      report.step(i, [&](long double pct) { return strf(Str::MsgBufferLoadingProgress, pct); });
      std::memcpy(&list[i], bytes->data() + i * sizeof(TCombData), sizeof(TCombData));
    }
    list.setCount(n);
    return true;
  } catch (const std::exception& e) {
    host.error(strf(Str::BufferLoadError, e.what()));
    return false;
  }
}

void CombinationBuffer::reset() {
  offset_ = excluded_ = -1;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}

}  // namespace tombaro
