#pragma once
// The draw archive: every past draw, oldest first, and the draw offset through which every analysis
// looks at it. The archive is never re-sorted; draws are appended at the end and edited in place.
//
// Positions count back from the newest draw: position p is index (size - 1 - p). The offset is such
// a position: the analyses use the draws up to and including it, and the next draw (the one stakes
// are placed on) is the draw after it.

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>

#include "base/notifier.h"
#include "model/records.h"
#include "base/user_file.h"

namespace tombaro {

// Returned by the date of a position when there is no draw there (and by the empty archive).
inline constexpr std::int32_t kFirstDownloadDay = 19980101;

class DrawArchive {
 public:
  explicit DrawArchive(std::filesystem::path file = {}) : storage_(std::move(file)) {}

  // The archive file ("Tombaro_6r49.ldr" of the data folder); see archive_commands.h.
  const std::filesystem::path& file() const { return storage_.path(); }
  // The file with its load state: once it failed to load it is moved aside before the next save.
  UserFile& storage() { return storage_; }

  const TDrawsArray& draws() const { return draws_; }
  int size() const { return static_cast<int>(draws_.size()); }
  bool empty() const { return draws_.empty(); }
  const TDrawData& operator[](int index) const { return draws_[static_cast<std::size_t>(index)]; }

  // Index of position p; may lie outside the archive.
  int indexOfPosition(int p) const { return size() - 1 - p; }
  // The draw at position p, or nullptr when p is outside 0..size-1.
  const TDrawData* atPosition(int p) const;

  void append(const TDrawData& draw);
  // Both throw Error "Запись со индексом %d в файле данных не найдена!" for an index outside.
  void replace(int index, const TDrawData& draw);
  // An archive that shrinks below the offset takes the offset along (to its oldest draw).
  void remove(int index);
  void clear();
  void assign(TDrawsArray draws);

  // Index of a draw with this number, or -1. Numbers normally rise with the index: the archive
  // then searches by halves. An archive out of order starts at an interpolated guess and walks
  // towards the number, with a full scan from the newest draw as the fallback.
  int find(int number) const;

  // 1 for the empty archive; -1 when p is outside 0..size-1; else the number at position p, plus 1
  // (2147483647 stays 2147483647: there is no larger draw number).
  int nextDrawNumber(int p) const;
  // The six numbers of position p in drawn order; zeros when p is outside.
  std::array<std::uint8_t, kNumbersPerDraw> numbersAt(int p) const;
  // The date of position p plus `days` days as yyyymmdd; kFirstDownloadDay when p is outside or
  // the draw has no date. Throws ConvertError when the date text is not a valid date.
  std::int32_t dateAt(int p, int days) const;

  // The draw offset: >= 0, 0 at start, never saved.
  int offset() const { return offset_; }
  // Raises OffsetChanged; false when v already was the offset (nothing changed). A negative v
  // means 0.
  bool setOffset(int v);
  // Number of the next draw, the one after position offset.
  int nextDrawNumber() const { return nextDrawNumber(offset_); }
  // The six numbers of the next draw when it is already in the archive (1 <= offset < size),
  // else the empty set.
  std::bitset<256> nextDrawNumberSet() const;
  // The draws the analyses see: indexes 0..analysisLength()-1.
  int analysisLength() const;

  // The archive's commands raise ArchiveChanged through it (archive_commands.h), setOffset
  // OffsetChanged.
  ChangeSource changes;

 private:
  void checkIndex(int index) const;
  // Whether every draw number is above the one before it.
  bool numbersRise() const;

  // Kept equal to numbersRise() by every change of the draws.
  bool rising_ = true;

  UserFile storage_;
  TDrawsArray draws_;
  int offset_ = 0;
};

}  // namespace tombaro
