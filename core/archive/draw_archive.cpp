/*
 * Keeps the draws in file order in one vector, with rising_ caching whether numbers strictly
 * increase so find can use a binary search. append updates that flag by comparing with the last
 * draw only, replace and assign rescan, and remove rescans only when it was false. Positions count
 * back from the newest draw, and the offset is such a position, clamped on removal and announced
 * through `changes` by setOffset.
 */
#include "archive/draw_archive.h"

#include <algorithm>
#include <limits>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/dates.h"

namespace tombaro {

const TDrawData* DrawArchive::atPosition(int p) const {
  const int index = indexOfPosition(p);
  // The p < 0 test is needed because a negative p maps past the end: size 3, p = -1 gives index 3,
  // which the index test alone would let through.
  if (p < 0 || index < 0) return nullptr;
  return &draws_[static_cast<std::size_t>(index)];
}

void DrawArchive::append(const TDrawData& draw) {
  if (!draws_.empty() && draw.Number <= draws_.back().Number) rising_ = false;
  draws_.push_back(draw);
}

bool DrawArchive::numbersRise() const {
  for (std::size_t i = 1; i < draws_.size(); ++i)
    if (draws_[i].Number <= draws_[i - 1].Number) return false;
  return true;
}

void DrawArchive::checkIndex(int index) const {
  if (index < 0 || index >= size()) throw Error(strf(Str::ArchiveRecordNotFound, index));
}

void DrawArchive::replace(int index, const TDrawData& draw) {
  checkIndex(index);
  draws_[static_cast<std::size_t>(index)] = draw;
  rising_ = numbersRise();
}

void DrawArchive::remove(int index) {
  checkIndex(index);
  draws_.erase(draws_.begin() + index);
  // Removing a draw cannot break a rising sequence, so a rescan is only needed when it was not
  // rising.
  if (!rising_) rising_ = numbersRise();
  // Size 2 after removal with offset 5 gives offset 1; an emptied archive gives 0. No
  // OffsetChanged is raised here.
  offset_ = std::min(offset_, std::max(size() - 1, 0));
}

void DrawArchive::clear() {
  draws_.clear();
  rising_ = true;
}

void DrawArchive::assign(TDrawsArray draws) {
  draws_ = std::move(draws);
  rising_ = numbersRise();
}

int DrawArchive::find(int number) const {
  const int n = size();
  if (n == 0) return -1;
  auto numberAt = [&](int i) { return draws_[static_cast<std::size_t>(i)].Number; };
  if (rising_) {
    const auto at = std::lower_bound(draws_.begin(), draws_.end(), number,
                                     [](const TDrawData& d, int n) { return d.Number < n; });
    return at != draws_.end() && at->Number == number ? static_cast<int>(at - draws_.begin()) : -1;
  }

  // 64-bit values keep (number - first) * (n - 1) from overflowing. Numbers 10..50 over 5 draws,
  // searching 30: guess = 20 * 4 / 40 = 2.
  const std::int64_t first = numberAt(0), last = numberAt(n - 1);
  int i = 0;
  if (last > first) {
    const std::int64_t guess = (number - first) * (n - 1) / (last - first);
    i = static_cast<int>(std::clamp<std::int64_t>(guess, 0, n - 1));
  }
  // Walks forward while numbers stay at or below the target, otherwise backward while they stay at
  // or above it, stopping at the first crossing.
  if (numberAt(i) <= number) {
    for (; i < n && numberAt(i) <= number; ++i)
      if (numberAt(i) == number) return i;
  } else {
    for (; i >= 0 && numberAt(i) >= number; --i)
      if (numberAt(i) == number) return i;
  }
  // The walk can stop before an out-of-order match, so every draw is checked once more, newest
  // first.
  for (int j = n - 1; j >= 0; --j)
    if (numberAt(j) == number) return j;
  return -1;
}

int DrawArchive::nextDrawNumber(int p) const {
  if (empty()) return 1;
  const TDrawData* d = atPosition(p);
  if (!d) return -1;
  // No draw number lies beyond the largest one: the last number stays the next one.
  return d->Number == std::numeric_limits<std::int32_t>::max() ? d->Number : d->Number + 1;
}

std::array<std::uint8_t, kNumbersPerDraw> DrawArchive::numbersAt(int p) const {
  std::array<std::uint8_t, kNumbersPerDraw> values{};
  if (const TDrawData* d = atPosition(p)) std::copy(std::begin(d->Values), std::end(d->Values), values.begin());
  return values;
}

std::int32_t DrawArchive::dateAt(int p, int days) const {
  const TDrawData* d = atPosition(p);
  // The downloader asks for dateAt(0, 1), so an empty archive or an undated newest draw starts the
  // download at kFirstDownloadDay.
  if (!d || trimView(d->date()).empty()) return kFirstDownloadDay;
  return yyyymmddFromSerial(textToDate(d->date()) + days);
}

bool DrawArchive::setOffset(int v) {
  v = std::max(v, 0);
  if (v == offset_) return false;
  offset_ = v;
  // The offset is stored before the event is raised so listeners read the new value.
  changes.raise(OffsetChanged{});
  return true;
}

std::bitset<256> DrawArchive::nextDrawNumberSet() const {
  std::bitset<256> set;
  // The draw after position offset is position offset - 1: size 10, offset 3 reads position 2,
  // index 7. Offset 0 has no later draw in the archive.
  if (offset_ < 1 || offset_ >= size()) return set;
  for (std::uint8_t v : numbersAt(offset_ - 1)) set.set(v);
  return set;
}

// Size 10, offset 3 gives 7 draws, indexes 0..6, and index 6 is the offset's own draw.
int DrawArchive::analysisLength() const { return std::max(size() - offset_, 0); }

}  // namespace tombaro
