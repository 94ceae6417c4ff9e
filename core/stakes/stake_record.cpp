/*
 * Converts a stake's comment between UTF-8 and the record's length-prefixed Windows-1251 field,
 * builds the separator record, and maps stake kinds to row tints.
 */
#include "stakes/stake_record.h"

#include "model/short_string.h"

namespace tombaro {

std::string StakeRecord::comment() const { return shortStringText(CommentChars, CommentLength); }

void StakeRecord::setComment(std::string_view utf8) {
  storeShortString(utf8, CommentChars, sizeof CommentChars, CommentLength);
}

StakeRecord separatorRecord() {
  StakeRecord r;
  r.Kind = static_cast<std::uint8_t>(StakeKind::Separator);
  // A draw of -1 makes isSeparator true.
  r.Draw = -1;
  return r;
}

std::optional<Rgb> stakeKindTint(int kind) {
  switch (static_cast<StakeKind>(kind)) {
    case StakeKind::Manual: return Rgb{234, 255, 234};
    case StakeKind::Regular: return Rgb{255, 234, 234};
    case StakeKind::Script: return Rgb{234, 255, 255};
    case StakeKind::System: return Rgb{252, 253, 217};
    // Separators and kinds outside the enum get no tint.
    default: return std::nullopt;
  }
}

}  // namespace tombaro
