#include "ratings/ratings.h"

#include <cerrno>
#include <fstream>
#include <limits>

#include "base/codec.h"
#include "base/error.h"
#include "base/fd_io.h"
#include "base/files.h"
#include "ratings/rating_order.h"
#include "stakes/stake_record.h"

namespace tombaro {

namespace {
constexpr std::uint32_t kNoRow = std::numeric_limits<std::uint32_t>::max();
}  // namespace

RatingRecord& Ratings::rowFor(std::string_view commentBytes) {
  char folded[kRatingCommentMax];
  const std::string_view key = foldCp1251(commentBytes, folded);
  if (const auto it = index_.find(key); it != index_.end()) return rows_[it->second];
  index_.emplace(std::string(key), static_cast<std::uint32_t>(rows_.size()));
  RatingRecord& row = rows_.emplace_back();
  row.setCommentBytes(commentBytes);
  return row;
}

void Ratings::add(const StakeRecord& stake) {
  const int hits = stake.hits();
  if (hits < 0 || hits >= kHitCategories) return;
  const std::size_t length = std::min<std::size_t>(stake.CommentLength, kRatingCommentMax);
  RatingRecord& row = rowFor({stake.CommentChars, length});
  ++row.Stakes;
  row.Hits += static_cast<std::uint32_t>(hits);
  ++row.HitCounts[hits];
  row.Profit += stake.Profit;
}

void Ratings::add(std::span<const StakeRecord> stakes) {
  for (const StakeRecord& s : stakes) add(s);
}

std::optional<std::size_t> Ratings::findIndex(std::string_view utf8Comment) const {
  const std::string bytes = utf8ToCp1251(utf8Comment);
  if (bytes.size() > kRatingCommentMax) return std::nullopt;
  char folded[kRatingCommentMax];
  const auto it = index_.find(foldCp1251(bytes, folded));
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

const RatingRecord* Ratings::find(std::string_view utf8Comment) const {
  const auto i = findIndex(utf8Comment);
  return i ? &rows_[*i] : nullptr;
}

void Ratings::clear() {
  rows_.clear();
  index_.clear();
}

void Ratings::assign(std::vector<RatingRecord> rows) {
  rows_ = std::move(rows);
  index_.clear();
  char folded[kRatingCommentMax];
  for (std::size_t i = 0; i < rows_.size(); ++i)
    index_.try_emplace(std::string(foldCp1251(rows_[i].commentBytes(), folded)), static_cast<std::uint32_t>(i));
}

// The rows moved: every comment points at its first row again, without new keys.
void Ratings::reindex() {
  for (auto& entry : index_) entry.second = kNoRow;
  char folded[kRatingCommentMax];
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto it = index_.find(foldCp1251(rows_[i].commentBytes(), folded));
    if (it != index_.end() && it->second == kNoRow) it->second = static_cast<std::uint32_t>(i);
  }
}

void Ratings::sort(ColumnSort by) {
  if (sortRatingRows(rows_, by)) reindex();
}

void Ratings::read() {
  loaded_ = false;
  std::vector<RatingRecord> rows;
  std::error_code missing;
  if (!std::filesystem::exists(file_, missing)) {
    assign({});
    loaded_ = true;
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    const int error = errno;
    assign({});
    throw Error(systemText(error ? error : EIO));
  }
  constexpr std::size_t kBlock = 256;
  std::vector<RatingRecord> block(kBlock);
  while (in) {
    in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(kBlock * sizeof(RatingRecord)));
    const auto whole = static_cast<std::size_t>(in.gcount()) / sizeof(RatingRecord);
    rows.insert(rows.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(whole));
  }
  const bool failed = in.bad();
  const int error = errno;
  assign(std::move(rows));
  if (failed) throw Error(systemText(error ? error : EIO));
  loaded_ = true;
}

void Ratings::write() const {
  writeFileAtomic(file_, std::string_view(reinterpret_cast<const char*>(rows_.data()), rows_.size() * sizeof(RatingRecord)));
}

}  // namespace tombaro
