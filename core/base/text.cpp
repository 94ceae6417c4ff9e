/*
 * Byte-level helpers for UTF-8 text: trimming, ASCII and Cyrillic case folding, splitting,
 * joining, integer and float parsing, UTF-8 checks and counts, and a line splitter. The decoder
 * and encoder in the anonymous namespace serve toUpperUtf8, utf8Length and utf8Left. isValidUtf8
 * decodes on its own and more strictly. LineSplitter keeps a partial line, a CR flag and the line
 * number across feed calls, so finish must follow the last feed.
 */
#include "base/text.h"

#include <charconv>
#include <limits>

namespace tombaro {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Decodes one code point; advances i. Invalid bytes are returned as they are.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) {
    const int c1 = cont(1);
    if (c1 >= 0) { i += 2; return ((b0 & 0x1F) << 6) | c1; }
  } else if ((b0 & 0xF0) == 0xE0) {
    const int c1 = cont(1), c2 = cont(2);
    if (c1 >= 0 && c2 >= 0) { i += 3; return ((b0 & 0x0F) << 12) | (c1 << 6) | c2; }
  } else if ((b0 & 0xF8) == 0xF0) {
    const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 >= 0 && c2 >= 0 && c3 >= 0) {
      i += 4;
      return ((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3;
    }
  }
  // A lead byte that lacks its continuation bytes, or a stray byte such as 0x80, consumes one byte
  // and comes back as its own value.
  ++i;
  return b0;
}

void encodeUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Folds a-z and the two Cyrillic lower-case blocks: ё U+0451 minus 80 gives Ё U+0401, and я U+044F
// minus 32 gives Я U+042F. Any other code point is returned unchanged.
char32_t upperCodePoint(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;   // а..я
  if (c >= 0x450 && c <= 0x45F) return c - 80;   // ѐ..џ (ё, є, і, ї, ў ...)
  return c;
}
}  // namespace

std::string_view trimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string trim(std::string_view s) { return std::string(trimView(s)); }

std::string toUpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string toLowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

bool iequalsAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool startsWithI(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequalsAscii(s.substr(0, prefix.size()), prefix);
}

std::string toUpperUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) encodeUtf8(upperCodePoint(decodeUtf8(s, i)), out);
  return out;
}

bool iequalsUtf8(std::string_view a, std::string_view b) { return toUpperUtf8(a) == toUpperUtf8(b); }

std::vector<std::string> split(std::string_view s, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Running i up to s.size() closes the last word, so "a,,b" with "," gives "a", "", "b", and an
  // empty s gives one empty word.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
      parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::vector<std::string_view> trimmedWords(std::string_view s, char separator, std::size_t limit) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size() && words.size() < limit) {
    while (i < s.size() && s[i] == separator) ++i;
    const std::size_t begin = i;
    while (i < s.size() && s[i] != separator) ++i;
    // With ';', "a;; b ;" gives "a" and "b": the run ";;" is skipped and the trailing ";" opens no
    // word. A word of blanks only, as in "a; ;b", comes back as an empty view.
    if (i > begin) words.push_back(trimView(s.substr(begin, i - begin)));
  }
  return words;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string r;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) r += separator;
    r += parts[i];
  }
  return r;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  std::size_t pos = 0;
  // Moving past the inserted text keeps it out of the next search, so replacing "a" by "aa" ends.
  // An empty `from`, which would match everywhere, was returned early.
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
  return s;
}

std::optional<std::int64_t> parseInt64(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it, such as "-", "$" or "0x", fails.
  if (i >= s.size()) return std::nullopt;
  unsigned __int128 value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * base + digit;
    // The cap is 2^63, the magnitude of the int64 minimum. Below it the 128-bit value can take one
    // more digit step without overflowing before this test fails it.
    if (value > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + 1)
      return std::nullopt;
  }
  if (!negative && value > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  // Subtracting one before negating avoids converting 2^63 to int64: "-9223372036854775808" gives
  // -(2^63 - 1) - 1. For "-0", value - 1 wraps to all ones, which converts to -1, so the result is
  // 0.
  return negative ? -static_cast<std::int64_t>(value - 1) - 1 : static_cast<std::int64_t>(value);
}

std::optional<std::int32_t> parseInt(std::string_view s) {
  const auto v = parseInt64(s);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::int32_t parseIntOr(std::string_view s, std::int32_t fallback) {
  const auto v = parseInt(s);
  return v ? *v : fallback;
}

std::optional<long double> parseFloat(std::string_view s) {
  const std::string_view t = trimView(s);
  if (t.empty()) return std::nullopt;
  std::string buf;
  buf.reserve(t.size());
  bool sawPoint = false, sawDigit = false, sawExp = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      sawDigit = true;
    } else if (c == '.' || c == ',') {
      // A comma becomes '.' for from_chars, so "1,5" reads as 1.5. A second point, or a point
      // after the exponent, fails.
      if (sawPoint || sawExp) return std::nullopt;
      sawPoint = true;
      c = '.';
    } else if (c == 'e' || c == 'E') {
      if (sawExp || !sawDigit) return std::nullopt;
      sawExp = true;
    } else if (c == '+' || c == '-') {
      // A sign may stand only first or right after the exponent letter: "-1e+5" passes and "1-2"
      // fails.
      if (!(i == 0 || t[i - 1] == 'e' || t[i - 1] == 'E')) return std::nullopt;
    } else {
      return std::nullopt;
    }
    buf.push_back(c);
  }
  if (!sawDigit) return std::nullopt;
  // from_chars does not depend on the C locale, which the windowing toolkit may change.
  const char* first = buf.c_str();
  // from_chars rejects a leading '+', so it is stepped over; a leading '-' is left for from_chars
  // to read.
  if (*first == '+') ++first;
  long double v = 0;
  const auto [end, ec] = std::from_chars(first, buf.c_str() + buf.size(), v);
  if (ec != std::errc() || end != buf.c_str() + buf.size()) return std::nullopt;
  return v;
}

bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    char32_t c, lowest;
    // The lead byte ranges leave out 0xC0 and 0xC1, which only start overlong two-byte forms, and
    // 0xF5..0xFF. `lowest` catches the overlong three- and four-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1, c = b0 & 0x1F, lowest = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, lowest = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3, c = b0 & 0x07, lowest = 0x10000;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of s fails.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    decodeUtf8(s, i);
    ++n;
  }
  return n;
}

std::string utf8Left(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) decodeUtf8(s, i);
  return std::string(s.substr(0, i));
}

void LineSplitter::feed(std::string_view piece) {
  for (const char c : piece) {
    // afterCr_ outlives the call, so a CR that ends one piece and an LF that starts the next make
    // a single line end.
    if (c == '\n' && afterCr_) {
      afterCr_ = false;
      continue;
    }
    afterCr_ = c == '\r';
    if (c == '\n' || c == '\r') endLine();
    else if (line_.size() < maxLength_) line_.push_back(c);
    else tooLong_ = true;
  }
}

void LineSplitter::finish() {
  // A text that ends in a line end leaves nothing pending, so no empty extra line is reported.
  if (!line_.empty() || tooLong_) endLine();
}

void LineSplitter::endLine() {
  ++number_;
  if (!tooLong_) visit_(line_, number_);
  line_.clear();
  tooLong_ = false;
}

void forEachLine(std::string_view text, std::size_t maxLength, const LineSplitter::Visit& visit) {
  LineSplitter lines(maxLength, visit);
  lines.feed(text);
  lines.finish();
}

}  // namespace tombaro
