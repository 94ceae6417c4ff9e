/*
 * Converts between the model's number records and their text forms, in both directions. The
 * writers join values with separators or zero-pad a combination. The readers split text at
 * separator characters and trim each word before parsing it. textToIntList first tries the plain
 * word list and falls back to the range form "a-b;s", expanding it within an IntListDomain.
 * readIntWords and readIntRange read the same two forms without expanding them.
 */
#include "model/text_forms.h"

#include <algorithm>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

std::string numberText(int n) { return std::to_string(n); }

std::string valuesText(const std::uint8_t* values, int count, std::string_view sep) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += sep;
    s += std::to_string(values[i]);
  }
  return s;
}

std::string numbersText(const TNumbersData& set, std::string_view separator) {
  // The count is clamped to 0..kMaxNumbersInSet, so a bad record count never reads past Values.
  const int count = set.Count < 0 ? 0 : (set.Count > kMaxNumbersInSet ? kMaxNumbersInSet : set.Count);
  return valuesText(set.Values, count, separator);
}

std::string combinationText(const TCombData& comb) {
  std::string s;
  // 17 is six two-digit numbers plus five blanks; 5 becomes "05", and a value of 100 or more
  // prints in full and lengthens the text.
  s.reserve(17);
  for (int i = 0; i < kNumbersPerDraw; ++i) {
    if (i) s.push_back(' ');
    const int v = comb.Values[i];
    if (v < 10) s.push_back('0');
    s += std::to_string(v);
  }
  return s;
}

TCombData textToCombination(std::string_view text) {
  const auto words = split(text, "\t ,-.:;|");
  // Runs of separators do not make empty words: "1,  2" is two words.
  std::vector<std::string_view> nonEmpty;
  for (const auto& w : words)
    if (!w.empty()) nonEmpty.emplace_back(w);
  if (nonEmpty.size() != kNumbersPerDraw)
    throw ConvertError(strf(Str::BadCombination, std::string(text)));
  TCombData c;
  for (int i = 0; i < kNumbersPerDraw; ++i) {
    const auto v = parseInt(trimView(nonEmpty[i]));
    // A word that does not parse is stored as 0 rather than failing the combination.
    c.Values[i] = static_cast<std::uint8_t>(v ? *v : 0);
  }
  return c;
}

std::optional<std::vector<int>> readBoxNumbers(std::string_view text, std::size_t count, std::size_t distinct) {
  const auto words = split(text, ";,");
  if (words.size() != count) return std::nullopt;
  std::vector<int> values;
  values.reserve(count);
  for (const auto& word : words) {
    // A word that is not an integer becomes 0 and is then refused by the 1..kHighestNumber check.
    const int v = parseIntOr(trimView(word), 0);
    if (v < 1 || v > kHighestNumber) return std::nullopt;
    // Only the first `distinct` values are checked for repeats: with count 7 and distinct 6, the
    // seventh may equal one of the first six.
    if (values.size() < distinct && std::find(values.begin(), values.end(), v) != values.end()) return std::nullopt;
    values.push_back(v);
  }
  return values;
}

std::string drawText(const TDrawData& draw) {
  // valuesText with its defaults joins kNumbersPerDraw values with ";", and the extra number
  // follows after " e:".
  const std::string values = valuesText(draw.Values) + " e:" + std::to_string(draw.Extra);
  return strf(Str::DrawToText, draw.Number, draw.date(), values);
}

TIntArray textToIntList(std::string_view text, const IntListDomain& domain) {
  const auto inDomain = [&](long long v) { return v >= domain.lo && v <= domain.hi; };
  TIntArray list;
  bool ok = true;
  // A word that is not an integer stops this loop and sends the text to the range form ("5-20;5"
  // fails here at "5-20"). A value outside the domain, or one value more than maxValues, refuses
  // the whole text at once.
  for (const auto& word : split(text, ",;")) {
    const auto v = parseInt(trimView(word));
    if (!v) {
      ok = false;
      break;
    }
    if (!inDomain(*v) || list.size() == domain.maxValues) return {};
    list.push_back(*v);
  }
  if (ok && !list.empty()) return list;

  // Range form: a-b;s (a may carry a leading minus sign).
  list.clear();
  const std::string t = trim(text);
  // The search starts at index 1 so that a may carry a minus: in "-5-10;5" the dash found is at
  // index 2.
  const std::size_t dash = t.find('-', 1);
  if (dash == std::string::npos) return list;
  const std::size_t stepSep = t.find_first_of(";,", dash + 1);
  if (stepSep == std::string::npos) return list;
  const auto a = parseInt(trimView(std::string_view(t).substr(0, dash)));
  const auto b = parseInt(trimView(std::string_view(t).substr(dash + 1, stepSep - dash - 1)));
  const auto s = parseInt(trimView(std::string_view(t).substr(stepSep + 1)));
  if (!a || !b || !s || *s == 0) return list;
  // The arithmetic is done in long long so that b - a cannot overflow. "5-20;5" gives (20-5)/5+1 =
  // 4 values: 5, 10, 15 and 20. "5-22;5" also gives 4 because the division truncates. "20-5;5"
  // gives -2, which is refused. "20-5;-5" gives 4 values: 20, 15, 10 and 5.
  const long long count = (static_cast<long long>(*b) - *a) / *s + 1;
  if (count <= 0) return list;
  const long long lastValue = *a + (count - 1) * static_cast<long long>(*s);
  // Only the first and last values are checked against the domain, since with a constant step
  // every value in between lies between them.
  if (static_cast<unsigned long long>(count) > domain.maxValues || !inDomain(*a) || !inDomain(lastValue)) return list;
  list.reserve(static_cast<std::size_t>(count));
  for (long long k = 0; k < count; ++k) list.push_back(static_cast<std::int32_t>(*a + k * *s));
  return list;
}

std::optional<TIntArray> readIntWords(std::string_view text) {
  TIntArray list;
  for (const auto& word : split(text, ",;")) {
    const auto v = parseInt(trimView(word));
    if (!v) return std::nullopt;
    list.push_back(*v);
  }
  // A text giving no values at all is refused, the same as one with a bad word.
  if (list.empty()) return std::nullopt;
  return list;
}

std::int64_t IntRange::count() const {
  if (step == 0) return 0;
  // The division truncates: first 5, last 22, step 5 gives 4; first 20, last 5, step 5 gives -2,
  // which becomes 0.
  const std::int64_t n = (last - first) / step + 1;
  return n < 0 ? 0 : n;
}

std::optional<IntRange> readIntRange(std::string_view text) {
  const std::string t = trim(text);
  // The text is cut the same way as in textToIntList, but here a step of 0 is accepted and left to
  // count().
  const std::size_t dash = t.find('-', 1);
  if (dash == std::string::npos) return std::nullopt;
  const std::size_t stepSep = t.find_first_of(";,", dash + 1);
  if (stepSep == std::string::npos) return std::nullopt;
  const auto a = parseInt(trimView(std::string_view(t).substr(0, dash)));
  const auto b = parseInt(trimView(std::string_view(t).substr(dash + 1, stepSep - dash - 1)));
  const auto s = parseInt(trimView(std::string_view(t).substr(stepSep + 1)));
  if (!a || !b || !s) return std::nullopt;
  return IntRange{*a, *b, *s};
}

std::string intListText(const TIntArray& list, std::string_view separator) {
  std::string s;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) s += separator;
    s += std::to_string(list[i]);
  }
  return s;
}

std::string differenceText(std::string_view t, long long x) {
  const auto v = parseInt64(t);
  // If t is "12" and x is 15 the result is "-3"; if t is "15" and x is 12 it is "+3"; equal values
  // give "0".
  if (!v || *v < 0) return "-";
  const long long d = *v - x;
  return d > 0 ? "+" + std::to_string(d) : std::to_string(d);
}

std::string stakeSourceName(int source) {
  switch (source) {
    case 1: return str(Str::StakeSourceManual);
    case 2: return str(Str::StakeSourceRegular);
    case 3: return str(Str::StakeSourceScript);
    case 4: return str(Str::StakeSourceSystem);
    // Any source code other than 1 to 4 has no name and gives an empty string.
    default: return {};
  }
}

}  // namespace tombaro
