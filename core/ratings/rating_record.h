#pragma once
// One row of the rating as the ratings file stores it (304 bytes, little-endian, no file header):
// the stakes that share a comment, their hits, how many hit 0..6 times and their summed profit.
// Besides it: the hits a random stake can expect, and the comparison of comments without regard
// to letter case that decides which row a stake goes to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/money.h"

namespace tombaro {

inline constexpr int kHitCategories = 7;          // 0..6 hits
inline constexpr std::size_t kRatingCommentMax = 255;

struct RatingRecord {
  std::uint8_t CommentLength = 0;  // Windows-1251 characters that follow
  char CommentChars[kRatingCommentMax] = {};
  std::uint32_t Stakes = 0;
  std::uint32_t Hits = 0;  // the sum of the stakes' hit counts
  std::uint32_t HitCounts[kHitCategories] = {};
  std::uint8_t Reserved[4] = {};
  std::int64_t Profit = 0;  // Money

  // The comment's bytes as stored (Windows-1251).
  std::string_view commentBytes() const { return {CommentChars, CommentLength}; }
  // The comment in UTF-8.
  std::string comment() const;
  // Stores the comment in Windows-1251 (at most 255 characters), the bytes after it zero.
  void setComment(std::string_view utf8);
  void setCommentBytes(std::string_view cp1251);
};
static_assert(sizeof(RatingRecord) == 304);
static_assert(offsetof(RatingRecord, Stakes) == 256);
static_assert(offsetof(RatingRecord, Hits) == 260);
static_assert(offsetof(RatingRecord, HitCounts) == 264);
static_assert(offsetof(RatingRecord, Reserved) == 292);
static_assert(offsetof(RatingRecord, Profit) == 296);

// The combinations of 6 of 49 that share exactly i numbers with a draw: C(6, i) x C(43, 6 - i).
inline constexpr std::array<std::int64_t, kHitCategories> kHitCombinations = {6096454, 5775588, 1851150, 246820,
                                                                              13545,   258,     1};
inline constexpr std::int64_t kAllCombinations = 13983816;
// p(i): the chance that a stake hits exactly i numbers.
inline double hitProbability(int hits) {
  return static_cast<double>(kHitCombinations[static_cast<std::size_t>(hits)]) / static_cast<double>(kAllCombinations);
}

// Windows-1251 text with every letter in upper case (Latin and Cyrillic, "ё" as "Ё"), written to
// `out`, which must hold text.size() bytes; returns the folded view. Two comments go to one row
// when their folded forms are equal.
std::string_view foldCp1251(std::string_view text, char* out);
// The hash of the folded text, and the equality of two texts' folded forms.
std::uint64_t foldedHash(std::string_view text);
bool equalFolded(std::string_view a, std::string_view b);

}  // namespace tombaro
