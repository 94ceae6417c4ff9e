/*
 * Builds the combination list in one of five ways and reads and writes its list file text. The
 * three "my numbers" modes share one sequential pass over the lexicographic enumeration, keeping a
 * combination by how many of its six values lie in the parsed set. The full mode instead splits
 * the enumeration by first number across up to four workers, and each worker writes into a
 * precomputed slice of the reserved storage. Reading passes every line to one shared visitor that
 * appends six-word lines, and writing joins each combination's decimals with ";" and CR LF before
 * an atomic file write.
 */
#include "combs/generation.h"

#include <cstring>

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"
#include "util/parallel.h"

namespace tombaro {

NumberSet parseMyNumbers(std::string_view text) {
  NumberSet set;
  for (const auto& word : split(text, ",;")) {
    const auto v = parseInt(trimView(word));
    // A negative word or one above 255 is dropped, and a repeated number only sets the same bit
    // again.
    const int n = v ? *v : 0;
    if (n >= 0 && n <= 255) set[static_cast<std::size_t>(n)] = true;
  }
  return set;
}

// Pushes a + 1 each time the running count reaches the next multiple of the equal share. For
// example, with parts 2 the share is 6,991,908: the running count is 6,924,764 after a = 5 and
// 7,887,362 after a = 6, so the bounds are {1, 7, 45}.
std::vector<int> firstNumberBounds(int parts) {
  std::vector<int> bounds{1};
  const double share = static_cast<double>(kTotalCombinations) / parts;
  double done = 0;
  // The loop stops once there are `parts` bounds, so the closing bound pushed below is always the
  // last one.
  for (int a = 1; a <= kHighestNumber - 5 && static_cast<int>(bounds.size()) < parts; ++a) {
    done += static_cast<double>(combinationsStartingWith(a));
    if (done >= share * static_cast<double>(bounds.size())) bounds.push_back(a + 1);
  }
  bounds.push_back(kHighestNumber - 4);
  return bounds;
}

namespace {

// Every combination, written in place: each part fills its own slice of the storage.
void generateAll(CombList& list) {
  list.reserve(kTotalCombinations);
  const int parts = std::min(parallelParts(), 4);
  const std::vector<int> bounds = firstNumberBounds(parts);
  // offsets[p] is where range p's first combination lands, which is the count of all combinations
  // whose first number is below bounds[p]. For the two-range example the offsets are {0,
  // 6,924,764, 13,983,816}.
  std::vector<std::size_t> offsets(bounds.size(), 0);
  for (std::size_t p = 1; p < bounds.size(); ++p) {
    offsets[p] = offsets[p - 1];
    for (int a = bounds[p - 1]; a < bounds[p]; ++a) offsets[p] += combinationsStartingWith(a);
  }
  TCombData* out = list.data();
  // Each worker writes only between its own offset and the next, so the workers need no locking
  // and the order equals one sequential pass.
  runParallel(static_cast<int>(bounds.size()) - 1, [&](int p) {
    TCombData* w = out + offsets[static_cast<std::size_t>(p)];
    forEachCombination(bounds[static_cast<std::size_t>(p)], bounds[static_cast<std::size_t>(p) + 1] - 1,
                       [&](const TCombData& c) { *w++ = c; });
  });
  // The storage was filled through the raw pointer, beyond the list's count, so the count is set
  // to the full total last.
  list.setCount(kTotalCombinations);
}

// Survivors are packed at the front in enumeration order; the full total is reserved because it
// bounds every filter's result.
template <class Keep>
void generateWhere(CombList& list, Keep keep) {
  list.reserve(kTotalCombinations);
  TCombData* out = list.data();
  std::size_t n = 0;
  forEachCombination(1, kHighestNumber, [&](const TCombData& c) {
    if (keep(c)) out[n++] = c;
  });
  list.setCount(n);
}

int countIn(const TCombData& c, const NumberSet& set) {
  int k = 0;
  // Values are bytes, so each one indexes the 256-bit set directly.
  for (std::uint8_t v : c.Values) k += set[v];
  return k;
}

}  // namespace

void generateCombinations(CombList& list, int mode, std::string_view parameters) {
  list.clear();
  // Here `parameters` is a path and is never parsed as numbers.
  if (mode == kGenerateFromFile) {
    readCombinationFile(std::filesystem::path(std::string(parameters)), list);
    return;
  }
  const NumberSet my = parseMyNumbers(parameters);
  switch (mode) {
    case kGenerateAll: generateAll(list); break;
    case kGenerateAnyOf: generateWhere(list, [&](const TCombData& c) { return countIn(c, my) > 0; }); break;
    case kGenerateOnlyFrom:
      generateWhere(list, [&](const TCombData& c) { return countIn(c, my) == kNumbersPerDraw; });
      break;
    case kGenerateWithout: generateWhere(list, [&](const TCombData& c) { return countIn(c, my) == 0; }); break;
    // An unknown mode generates every combination.
    default: generateAll(list); break;
  }
}

namespace {
// A line of six numbers is short; longer lines are passed over unread.
constexpr std::size_t kMaxListLine = 4096;

LineSplitter::Visit combinationLines(CombList& list) {
  // The lambda holds the list by reference, so it must not outlive the list; both callers use it
  // only during forEachLine.
  return [&list](std::string_view line, std::size_t) {
    const auto words = split(line, ",;");
    if (words.size() != kNumbersPerDraw) return;
    TCombData c;
    for (int i = 0; i < kNumbersPerDraw; ++i) {
      const auto v = parseInt(trimView(words[static_cast<std::size_t>(i)]));
      c.Values[i] = static_cast<std::uint8_t>(v ? *v : 0);
    }
    list.push_back(c);
  };
}
}  // namespace

void readCombinationFile(const std::filesystem::path& file, CombList& list) {
  list.clear();
  forEachLine(file, kMaxListLine, combinationLines(list));
}

void readCombinationText(std::string_view text, CombList& list) {
  list.clear();
  forEachLine(text, kMaxListLine, combinationLines(list));
}

std::string combinationFileText(const CombList& list) {
  std::string out;
  // The reserve is 20 bytes per combination: six two-digit values, five separators and CR LF make
  // 19.
  out.reserve(list.count() * 20);
  char buf[4];
  for (const TCombData& c : list) {
    for (int i = 0; i < kNumbersPerDraw; ++i) {
      if (i) out.push_back(';');
      const int v = c.Values[i];
      int n = 0;
      // Digits are written without leading zeros, from hundreds down: 7 gives "7", 49 gives "49"
      // and 100 gives "100". The four-byte buffer holds the three digits of any byte value.
      if (v >= 100) buf[n++] = static_cast<char>('0' + v / 100);
      if (v >= 10) buf[n++] = static_cast<char>('0' + v / 10 % 10);
      buf[n++] = static_cast<char>('0' + v % 10);
      out.append(buf, static_cast<std::size_t>(n));
    }
    out += "\r\n";
  }
  return out;
}

void writeCombinationFile(const std::filesystem::path& file, const CombList& list) {
  writeFileAtomic(file, combinationFileText(list));
}

}  // namespace tombaro
