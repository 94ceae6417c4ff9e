/*
 * Stores and converts a rating row's Windows-1251 comment and supplies the case folding that
 * decides which comments share a row. One upper-case table drives foldCp1251, foldedHash and
 * equalFolded, so texts whose folds are equal hash alike and compare equal. foldedHash folds eight
 * bytes at a time and takes an arithmetic shortcut for words that are pure ASCII.
 */
#include "ratings/rating_record.h"

#include <algorithm>
#include <cstring>

#include "base/codec.h"

namespace tombaro {

namespace {
// The upper-case letter of every Windows-1251 byte (the byte itself for anything else).
constexpr std::array<unsigned char, 256> makeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
  for (int c = 0xE0; c <= 0xFF; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);  // а..я
  // Lower-case letter, its capital: ё і ґ є ї ў ј ѕ ѓ ђ љ њ ќ ћ џ.
  constexpr std::pair<int, int> kPairs[] = {{0xB8, 0xA8}, {0xB3, 0xB2}, {0xB4, 0xA5}, {0xBA, 0xAA}, {0xBF, 0xAF},
                                            {0xA2, 0xA1}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0x83, 0x81}, {0x90, 0x80},
                                            {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}};
  for (const auto& [lower, upper] : kPairs) t[static_cast<std::size_t>(lower)] = static_cast<unsigned char>(upper);
  return t;
}
constexpr std::array<unsigned char, 256> kUpper = makeUpperTable();
}  // namespace

std::string RatingRecord::comment() const { return cp1251ToUtf8(commentBytes()); }

void RatingRecord::setComment(std::string_view utf8) { setCommentBytes(utf8ToCp1251(utf8)); }

void RatingRecord::setCommentBytes(std::string_view cp1251) {
  // Input longer than 255 bytes is cut, so the length always fits the uint8 field. The rest of the
  // array is zeroed so that no earlier comment's bytes stay in the stored record.
  const std::size_t n = std::min(cp1251.size(), kRatingCommentMax);
  std::memset(CommentChars, 0, sizeof CommentChars);
  std::memcpy(CommentChars, cp1251.data(), n);
  CommentLength = static_cast<std::uint8_t>(n);
}

std::string_view foldCp1251(std::string_view text, char* out) {
  // Each byte maps through kUpper on its own, so the result has the same length as the text.
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(kUpper[static_cast<unsigned char>(text[i])]);
  return {out, text.size()};
}

namespace {
// Eight bytes folded at once: plain ASCII by arithmetic on the word, anything else through the table.
std::uint64_t foldedWord(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = kOnes * 0x80;
  std::uint64_t w;
  std::memcpy(&w, bytes, 8);
  // With no byte at or above 0x80, adding a constant sets each byte's high bit without a carry
  // into the next byte: b + 0x1F reaches 0x80 exactly when b >= 'a', and b + 5 when b > 'z'. Bytes
  // that get the first bit but not the second are lower-case letters. Shifting 0x80 right by 2
  // gives the 0x20 subtracted from each. Example: 'q' (0x71) gives 0x90 and 0x76, so it becomes
  // 0x51, 'Q'.
  if ((w & kHigh) == 0) {
    const std::uint64_t atLeastA = w + kOnes * (0x80 - 'a');
    const std::uint64_t beyondZ = w + kOnes * (0x80 - 'z' - 1);
    return w - ((atLeastA & ~beyondZ & kHigh) >> 2);
  }
  // A word with any high byte goes through the table byte by byte. The table maps bytes below 0x80
  // to bytes below it and the others to bytes above it, so two texts with equal folds always take
  // the same path.
  w = 0;
  for (int k = 0; k < 8; ++k) w |= std::uint64_t{kUpper[static_cast<unsigned char>(bytes[k])]} << (8 * k);
  return w;
}
}  // namespace

std::uint64_t foldedHash(std::string_view text) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  // The length seeds the hash, so texts that differ only by trailing zero bytes in the last word
  // still hash differently.
  std::uint64_t h = text.size() * kMul;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    h = (h ^ foldedWord(text.data() + i)) * kMul;
    h ^= h >> 29;
  }
  std::uint64_t w = 0;
  // The 0..7 remaining bytes are packed, lowest byte first, into one more word; an empty tail
  // still mixes in a zero word.
  for (int k = 0; i < text.size(); ++i, ++k) w |= std::uint64_t{kUpper[static_cast<unsigned char>(text[i])]} << (8 * k);
  h = (h ^ w) * kMul;
  return h ^ (h >> 32);
}

bool equalFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Identical bytes are accepted without folding; otherwise each pair of bytes is compared through
  // the table.
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (kUpper[static_cast<unsigned char>(a[i])] != kUpper[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

}  // namespace tombaro
