/*
 * Keeps the rating rows in a vector and, beside it, an open-addressing index from a comment's
 * folded hash to its row, so adding a stake finds its row without a scan. The index is kept at
 * most half full, so a probe always meets an empty slot. It is rebuilt when assignment or sorting
 * moves the rows. read and write move the rows to and from storage as raw 304-byte records.
 */
#include "ratings/ratings.h"

#include <cstring>
#include <exception>
#include <limits>

#include "base/codec.h"
#include "base/error.h"
#include "ratings/rating_order.h"
#include "stakes/stake_record.h"

namespace tombaro {

namespace {
constexpr std::uint32_t kNoRow = std::numeric_limits<std::uint32_t>::max();
}  // namespace

std::optional<std::size_t> Ratings::lookUp(std::string_view commentBytes, std::uint64_t hash) const {
  if (slots_.empty()) return std::nullopt;
  const std::size_t mask = slots_.size() - 1;
  // A slot keeps the hash's high 32 bits as a tag while the low bits pick the start slot, so most
  // mismatches are rejected before the comments are compared.
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // An empty slot ends the probe, and the table is never full, so the loop always ends.
    if (slot.row == kNoRow) return std::nullopt;
    if (slot.tag == tag && equalFolded(rows_[slot.row].commentBytes(), commentBytes)) return slot.row;
  }
}

void Ratings::insert(std::uint64_t hash, std::uint32_t row) {
  // The count includes the row being added. Example: 32 rows in 64 slots gives 66 > 64, so the
  // table grows to 128. The new row is skipped in the re-insert and placed by the code below it.
  if ((rows_.size() + 1) * 2 > slots_.size()) {
    // Twice the room, every row put in again (the first row of a comment keeps it).
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), Slot{});
    for (std::uint32_t r = 0; r < rows_.size(); ++r) {
      const std::string_view bytes = rows_[r].commentBytes();
      const std::uint64_t h = foldedHash(bytes);
      if (r != row && !lookUp(bytes, h)) insert(h, r);
    }
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].row != kNoRow) i = (i + 1) & mask;
  slots_[i] = {static_cast<std::uint32_t>(hash >> 32), row};
}

RatingRecord& Ratings::rowFor(std::string_view commentBytes) {
  const std::uint64_t hash = foldedHash(commentBytes);
  if (const auto row = lookUp(commentBytes, hash)) return rows_[*row];
  // A new row takes the comment as it is first seen; later stakes whose comments differ only in
  // letter case add to that row.
  RatingRecord& row = rows_.emplace_back();
  row.setCommentBytes(commentBytes);
  insert(hash, static_cast<std::uint32_t>(rows_.size() - 1));
  return row;
}

void Ratings::add(const StakeRecord& stake) {
  const int hits = stake.hits();
  // Stakes without a hit count in 0..6 are not counted at all.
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
  // A comment longer than a row can store is not looked up, since no row holds more than
  // kRatingCommentMax bytes.
  if (bytes.size() > kRatingCommentMax) return std::nullopt;
  return lookUp(bytes, foldedHash(bytes));
}

const RatingRecord* Ratings::find(std::string_view utf8Comment) const {
  const auto i = findIndex(utf8Comment);
  return i ? &rows_[*i] : nullptr;
}

void Ratings::clear() {
  rows_.clear();
  slots_.clear();
}

void Ratings::assign(std::vector<RatingRecord> rows) {
  rows_ = std::move(rows);
  reindex();
}

// The rows moved: the index is built again, each comment at its first row.
void Ratings::reindex() {
  std::size_t size = 64;
  while (size < rows_.size() * 2 + 2) size *= 2;
  slots_.assign(size, Slot{});
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const std::string_view bytes = rows_[r].commentBytes();
    const std::uint64_t h = foldedHash(bytes);
    // A comment that already has a row is not indexed again, so after sorting the lookup finds
    // whichever of its rows now comes first.
    if (!lookUp(bytes, h)) insert(h, static_cast<std::uint32_t>(r));
  }
}

void Ratings::sort(ColumnSort by) {
  // The index is rebuilt only when sortRatingRows reports that rows may have moved.
  if (sortRatingRows(rows_, by)) reindex();
}

void Ratings::read() {
  // loaded_ is false while the rows are replaced and becomes true once they are, even when the
  // read failed; the error is rethrown only after that.
  loaded_ = false;
  std::string bytes;
  std::exception_ptr failure;
  try {
    if (auto whole = storage_.read()) bytes = std::move(*whole);
  } catch (const Error&) {
    failure = std::current_exception();
  }
  // Trailing bytes short of a whole record are dropped: 700 bytes give two rows.
  std::vector<RatingRecord> rows(bytes.size() / sizeof(RatingRecord));
  if (!rows.empty()) std::memcpy(rows.data(), bytes.data(), rows.size() * sizeof(RatingRecord));
  assign(std::move(rows));
  loaded_ = true;
  if (failure) std::rethrow_exception(failure);
}

void Ratings::write(Host& host) {
  // The rows are written as their in-memory bytes, whose size and field offsets the record's
  // static_asserts fix.
  storage_.save(host, std::string_view(reinterpret_cast<const char*>(rows_.data()), rows_.size() * sizeof(RatingRecord)));
}

}  // namespace tombaro
