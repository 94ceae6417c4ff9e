/*
 * Escapes text byte by byte into backslash pairs and reverses that by reading the one character
 * after each backslash.
 */
#include "util/c_escape.h"

namespace tombaro {

namespace {
// The letters written after the backslash for the bytes 7..13.
constexpr std::string_view kControlLetters = "abtnvfr";
}  // namespace

std::string cEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Byte 3 becomes "\3" and byte 10 becomes "\n" through kControlLetters[10 - 7]; bytes 14..26
    // and those above 27 pass unchanged unless they are one of the four quoted characters.
    if (b <= 6) {
      out += '\\';
      out += static_cast<char>('0' + b);
    } else if (b <= 13) {
      out += '\\';
      out += kControlLetters[b - 7];
    } else if (b == 27) {
      out += "\\e";
    } else if (c == '"' || c == '\'' || c == '?' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> cUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A lone backslash at the end of the text fails.
    if (++i == text.size()) return std::nullopt;
    const char c = text[i];
    if (c >= '0' && c <= '6') {
      out += static_cast<char>(c - '0');
    } else if (const std::size_t k = kControlLetters.find(c); k != std::string_view::npos) {
      out += static_cast<char>(7 + k);
    } else if (c == 'e') {
      out += static_cast<char>(27);
    } else if (c == '"' || c == '\'' || c == '?' || c == '\\') {
      out += c;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace tombaro
