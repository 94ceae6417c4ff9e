/*
 * Splits a system's combination text into lines and words and reads it in three forms.
 * readSystemLines checks each non-blank line as six distinct positions 1..k, and mapSystemLines
 * swaps those positions for real numbers. normaliseSystemText rewrites six-word lines as two-digit
 * numbers and works out K from them. systemTextForSending drops blank lines and ends each kept
 * line with CR LF. Every reader goes through systemTextLines and then systemLineWords, so all of
 * them split lines and words the same way.
 */
#include "wheels/system_text.h"

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"
#include "wheels/system_info.h"

namespace tombaro {

namespace {

// Each character here ends a word; systemLineWords drops the empty words between adjacent
// separators.
constexpr std::string_view kSeparators = " *+,-./:;=\\_|~";

bool isBlank(std::string_view line) { return trimView(line).empty(); }

// A position word: decimal digits only.
int positionOf(std::string_view word) {
  // More than three characters, or any non-digit, is refused before parsing, so the parse cannot
  // overflow. Leading zeros still read ("007" is 7), and "0" reads 0, which readSystemLines then
  // refuses.
  if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  return parseIntOr(word, -1);
}

}  // namespace

std::vector<std::string_view> systemTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one break, so "a\r\nb" gives ["a","b"], while "a\n\nb" gives ["a","","b"]
    // with an empty line between.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last break becomes a line; a trailing break adds none, so "a\n" gives one line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> systemLineWords(std::string_view line) {
  line = trimView(line);
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // The loop runs to i == size so the last word is flushed with no separator after it.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && kSeparators.find(line[i]) == std::string_view::npos) continue;
    // When separators sit next to each other, i equals start and no empty word is pushed: "1 ,2"
    // gives ["1","2"].
    if (i > start) words.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

int systemLineCount(std::string_view text) {
  const auto lines = systemTextLines(text);
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](auto l) { return !isBlank(l); }));
}

std::vector<SystemLine> readSystemLines(std::string_view text, int k) {
  std::vector<SystemLine> result;
  const auto lines = systemTextLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (isBlank(lines[n])) continue;
    const auto words = systemLineWords(lines[n]);
    SystemLine line{};
    // Fewer than six words fails at once; words after the sixth are ignored.
    bool ok = words.size() >= line.size();
    for (std::size_t i = 0; ok && i < line.size(); ++i) {
      const int p = positionOf(words[i]);
      // Each position must lie in 1..k and not repeat an earlier one; "1 2 2 …" fails at i = 2.
      ok = p >= 1 && p <= k && std::find(line.begin(), line.begin() + i, p) == line.begin() + i;
      line[i] = static_cast<std::uint8_t>(p);
    }
    // n counts blank lines too, so the number shown is the line's place in the whole text.
    if (!ok) throw Error(strf(Str::WheelsBadLine, static_cast<int>(n + 1), k));
    result.push_back(line);
  }
  return result;
}

TCombsArray mapSystemLines(std::span<const SystemLine> lines, std::span<const std::uint8_t> numbers) {
  TCombsArray combs(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = 0; j < lines[i].size(); ++j) combs[i].Values[j] = numbers[lines[i][j] - 1];
  return combs;
}

NormalisedSystem normaliseSystemText(std::string_view text) {
  NormalisedSystem r;
  int smallest = std::numeric_limits<int>::max();
  int largest = std::numeric_limits<int>::min();
  std::vector<std::string> kept;
  for (auto line : systemTextLines(text)) {
    const auto words = systemLineWords(line);
    if (words.size() != kSystemCombinationLength) continue;
    std::string out;
    for (auto w : words) {
      // A word that is not a number reads 0, and that 0 also lowers smallest.
      const int v = parseIntOr(w, 0);
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
      if (!out.empty()) out += ' ';
      // Every value is padded to at least two digits: 7 becomes "07", 0 becomes "00".
      out += fmt("%.2d", v);
    }
    kept.push_back(std::move(out));
  }
  r.text = join(kept, "\n");
  r.lines = static_cast<int>(kept.size());
  // Words up to the largest int: the span is taken in 64 bits and capped, never overflowing.
  const long long span = static_cast<long long>(largest) - smallest + 1;
  // A set using 01..36 gives 36 − 1 + 1 = 36; a text with no kept line gives 0.
  r.nums = kept.empty() ? 0 : static_cast<int>(std::min<long long>(span, std::numeric_limits<int>::max()));
  return r;
}

std::string systemTextForSending(std::string_view text) {
  std::string out;
  for (auto line : systemTextLines(text)) {
    if (isBlank(line)) continue;
    out.append(line);
    // The last line gets CR LF as well.
    out += "\r\n";
  }
  return out;
}

}  // namespace tombaro
