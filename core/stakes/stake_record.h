#pragma once
// One stake as the stakes file stores it (312 bytes, little-endian, no file header), its kinds
// with their labels and row tints, and the empty separator record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/money.h"
#include "model/records.h"

namespace tombaro {

inline constexpr std::uint8_t kStakeVersion = 2;
inline constexpr std::size_t kStakeCommentMax = 255;  // characters (Windows-1251 bytes) of a comment

enum class StakeKind : std::uint8_t { Separator = 0, Manual = 1, Regular = 2, Script = 3, System = 4 };
inline constexpr int kStakeKindCount = 5;

struct StakeRecord {
  std::uint8_t Version = kStakeVersion;
  std::uint8_t Kind = 0;                      // StakeKind
  std::uint8_t Reserved1[2] = {};
  std::int32_t Draw = 0;                      // the draw the stake is placed on; <= 0 a separator
  std::uint8_t Checked = 0;                   // 1 once checked
  std::uint8_t Reserved2[3] = {};
  std::int32_t Sample = 0;                    // combinations in the list it was chosen from
  TNumbersData Numbers;                       // the stake's numbers, in the order given
  std::uint8_t Drawn[kNumbersPerDraw] = {};   // the draw's six main numbers in draw order, once checked
  std::uint8_t Reserved3[2] = {};
  TNumbersData Matched{-1, {}};               // ascending; Count is the hit count, -1 until checked
  std::int64_t Profit = 0;                    // Money
  std::uint8_t CommentLength = 0;             // Windows-1251 characters that follow
  char CommentChars[kStakeCommentMax] = {};

  bool isSeparator() const { return Draw <= 0; }
  bool isChecked() const { return Checked != 0; }
  int hits() const { return Matched.Count; }
  // The comment in UTF-8.
  std::string comment() const;
  // Stores the comment in Windows-1251 (at most 255 characters), the bytes after it zero.
  void setComment(std::string_view utf8);
};
static_assert(sizeof(StakeRecord) == 312);
static_assert(offsetof(StakeRecord, Kind) == 1);
static_assert(offsetof(StakeRecord, Draw) == 4);
static_assert(offsetof(StakeRecord, Checked) == 8);
static_assert(offsetof(StakeRecord, Sample) == 12);
static_assert(offsetof(StakeRecord, Numbers) == 16);
static_assert(offsetof(StakeRecord, Drawn) == 28);
static_assert(offsetof(StakeRecord, Matched) == 36);
static_assert(offsetof(StakeRecord, Profit) == 48);
static_assert(offsetof(StakeRecord, CommentLength) == 56);

// Version 2, kind 0, draw -1, unchecked, sample 0, hit count -1, profit 0, no comment.
StakeRecord separatorRecord();

// A count a number set can hold (0..8); anything else marks a damaged record, whose numbers are
// never read nor checked.
constexpr bool validNumberCount(std::int32_t count) { return count >= 0 && count <= kMaxNumbersInSet; }
// A stake the check may check: not checked yet, on a real draw, six to eight numbers.
constexpr bool checkCandidate(const StakeRecord& r) {
  return r.Checked == 0 && r.Draw > 0 && r.Numbers.Count >= kNumbersPerDraw && r.Numbers.Count <= kMaxNumbersInSet;
}

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// The row tint of a kind; nullopt for the window colour (separator, unknown kinds).
std::optional<Rgb> stakeKindTint(int kind);

}  // namespace tombaro
