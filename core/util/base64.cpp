/*
 * Encodes with a 4096-entry table of character pairs, two look-ups per three bytes, and decodes by
 * gathering six-bit digits and emitting a byte whenever eight bits are ready; the strict form
 * checks the layout first and then hands the text to the lenient decoder.
 */
#include "util/base64.h"

#include <array>
#include <cstring>

namespace tombaro {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Every 12-bit value as its two alphabet characters: three bytes become two look-ups.
constexpr auto kPairs = [] {
  std::array<char, 4096 * 2> pairs{};
  for (int v = 0; v < 4096; ++v) {
    pairs[2 * v] = kAlphabet[v >> 6];
    pairs[2 * v + 1] = kAlphabet[v & 63];
  }
  return pairs;
}();

void base64Append(std::string& out, std::string_view bytes) {
  const std::size_t start = out.size();
  // The output rounds up to whole groups of four: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
  out.resize(start + (bytes.size() + 2) / 3 * 4);
  char* p = out.data() + start;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, p += 4) {
    // The 24 bits split into two 12-bit halves, and each half is a single look-up that writes two
    // characters.
    const unsigned v = b[i] << 16 | b[i + 1] << 8 | b[i + 2];
    std::memcpy(p, &kPairs[2 * (v >> 12)], 2);
    std::memcpy(p + 2, &kPairs[2 * (v & 4095)], 2);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero; one leftover byte yields two characters and "==", two leftover
    // bytes yield three characters and "=".
    const unsigned v = b[i] << 16 | (rest == 2 ? b[i + 1] << 8 : 0);
    p[0] = kAlphabet[v >> 18];
    p[1] = kAlphabet[(v >> 12) & 63];
    p[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    p[3] = '=';
  }
}

std::string base64Encode(std::string_view bytes) {
  std::string out;
  base64Append(out, bytes);
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int d = digitValue(c);
    // A digit after any "=" fails, so padding is accepted only at the end; bits short of a whole
    // byte when the text ends are dropped.
    if (d < 0 || padding) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

std::optional<std::string> base64DecodeStrict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (digitValue(text[i]) < 0) return std::nullopt;
  }
  return base64Decode(text);
}

}  // namespace tombaro
