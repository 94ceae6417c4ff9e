#include "stakes/stake_record.h"

#include <algorithm>
#include <cstring>

#include "base/codec.h"

namespace tombaro {

std::string StakeRecord::comment() const { return cp1251ToUtf8(std::string_view(CommentChars, CommentLength)); }

void StakeRecord::setComment(std::string_view utf8) {
  const std::string bytes = utf8ToCp1251(utf8);
  const std::size_t n = std::min(bytes.size(), kStakeCommentMax);
  std::memset(CommentChars, 0, sizeof CommentChars);
  std::memcpy(CommentChars, bytes.data(), n);
  CommentLength = static_cast<std::uint8_t>(n);
}

StakeRecord separatorRecord() {
  StakeRecord r;
  r.Kind = static_cast<std::uint8_t>(StakeKind::Separator);
  r.Draw = -1;
  return r;
}

std::optional<Rgb> stakeKindTint(int kind) {
  switch (static_cast<StakeKind>(kind)) {
    case StakeKind::Manual: return Rgb{234, 255, 234};
    case StakeKind::Regular: return Rgb{255, 234, 234};
    case StakeKind::Script: return Rgb{234, 255, 255};
    case StakeKind::System: return Rgb{252, 253, 217};
    default: return std::nullopt;
  }
}

}  // namespace tombaro
