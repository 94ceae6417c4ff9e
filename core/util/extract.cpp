/*
 * Finds markers by a byte-wise search with a-z folded to upper case, measures the content between
 * an opening and a closing marker in locate, then trims and unquotes it; the consuming forms cut
 * the text up to the end of that span, so repeated calls walk through a page.
 */
#include "util/extract.h"

#include "base/error.h"
#include "base/strings.h"

namespace tombaro {

namespace {

char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

struct Span {
  bool found = false;       // the opening marker was found
  std::size_t start = 0;    // content start
  std::size_t length = 0;   // content length
  std::size_t consumed = 0; // characters a consuming caller removes
  bool closed = true;       // false when the closing marker is missing and the mode is lenient
};

// Locates the content of one marker pair; throws in strict mode when the closing marker is missing.
Span locate(std::string_view text, std::string_view openMarker, std::string_view closeMarker, MissingClose mode) {
  Span s;
  const std::size_t open = findMarker(text, openMarker);
  if (open == std::string_view::npos) return s;
  s.found = true;
  s.start = open + openMarker.size();
  // An empty closing marker takes the rest of the text and consumes all of it, whatever the mode.
  if (closeMarker.empty()) {
    s.length = text.size() - s.start;
    s.consumed = text.size();
    return s;
  }
  // The search starts at the content, so the markers cannot overlap: for "<b>x</b>" with "<b>" and
  // "</b>", start is 3, close 4, length 1, consumed 8.
  const std::size_t close = findMarker(text, closeMarker, s.start);
  if (close != std::string_view::npos) {
    s.length = close - s.start;
    s.consumed = close + closeMarker.size();
    return s;
  }
  switch (mode) {
    case MissingClose::Strict:
      throw Error(strf(Str::NetMarkerPairNotFound, text, openMarker, closeMarker));
    case MissingClose::ToEnd:
      s.length = text.size() - s.start;
      s.consumed = text.size();
      return s;
    // Found but not closed: both extract forms then return "" and leave the text unchanged.
    case MissingClose::Lenient:
      s.closed = false;
      return s;
  }
  return s;
}

}  // namespace

std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from) {
  // A marker longer than the text is ruled out first, so last cannot underflow; a from beyond last
  // finds nothing.
  if (marker.empty() || marker.size() > text.size()) return std::string_view::npos;
  const std::size_t last = text.size() - marker.size();
  for (std::size_t i = from; i <= last; ++i) {
    std::size_t k = 0;
    while (k < marker.size() && foldAscii(text[i + k]) == foldAscii(marker[k])) ++k;
    if (k == marker.size()) return i;
  }
  return std::string_view::npos;
}

std::string_view trimControls(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isTrimmed(s[b])) ++b;
  while (e > b && isTrimmed(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string unquote(std::string_view s) {
  const std::string_view t = trimControls(s);
  // Text not wrapped in quotes at both ends comes back only trimmed.
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::string(t);
  std::string r(t.substr(1, t.size() - 2));
  // From the last character to the first: a quote not preceded by another quote goes.
  for (std::size_t i = r.size(); i-- > 0;) {
    if (r[i] == '"' && (i == 0 || r[i - 1] != '"')) r.erase(i, 1);
  }
  return r;
}

std::string extractBetween(std::string_view text, std::string_view openMarker, std::string_view closeMarker,
                           MissingClose mode) {
  const Span s = locate(text, openMarker, closeMarker, mode);
  if (!s.found || !s.closed) return {};
  return unquote(text.substr(s.start, s.length));
}

std::string extractBetweenAndConsume(std::string& text, std::string_view openMarker, std::string_view closeMarker,
                                     MissingClose mode) {
  const Span s = locate(text, openMarker, closeMarker, mode);
  if (!s.found || !s.closed) return {};
  std::string result = unquote(std::string_view(text).substr(s.start, s.length));
  text.erase(0, s.consumed);
  return result;
}

std::string extractToNextMarker(std::string& text, std::string_view marker) {
  const std::size_t at = findMarker(text, marker);
  if (at == std::string::npos) return {};
  const std::size_t start = at + marker.size();
  // The next occurrence is looked for from the character after the content start.
  const std::size_t next = start + 1 <= text.size() ? findMarker(text, marker, start + 1) : std::string::npos;
  const std::size_t end = next == std::string::npos ? text.size() : next;
  std::string result = unquote(std::string_view(text).substr(start, end - start));
  // With no next marker, end is the text size, so the text is emptied.
  text.erase(0, end);
  return result;
}

std::string extractNested(std::string_view text, std::string_view outerOpen, std::string_view outerClose,
                          std::string_view innerOpen, std::string_view innerClose, MissingClose mode) {
  // In the non-throwing modes an outer pair that gives "" leaves nothing for the inner opening
  // marker to match, so the result is "" too.
  return extractBetween(extractBetween(text, outerOpen, outerClose, mode), innerOpen, innerClose, mode);
}

}  // namespace tombaro
