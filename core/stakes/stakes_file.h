#pragma once
// The stakes file "Tombaro_6r49.lsk", held open and locked for the whole run: records read by
// index through a one-record cache, written in place, appended through a 64 KiB buffer, read and
// written block by block by the passes over the whole file, and rewritten through a temporary file
// that is locked before it takes the file's name. Every failure throws Error with the text a user
// can act on; stake_commands.h puts the operation's own message around it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/exclusive_file.h"
#include "stakes/stake_index.h"
#include "stakes/stake_record.h"

namespace tombaro {

// Where a record index counts from: the first record (0, 1, ...) or the end (-1 the last one).
enum class StakeOrigin { Start, End };

class StakesFile {
 public:
  // Records per block of the passes over the whole file: 65,520 bytes.
  static constexpr std::size_t kBlockRecords = 65536 / sizeof(StakeRecord);

  explicit StakesFile(std::filesystem::path file) : path_(std::move(file)) {}
  ~StakesFile();
  StakesFile(const StakesFile&) = delete;
  StakesFile& operator=(const StakesFile&) = delete;

  const std::filesystem::path& file() const { return path_; }
  // "Tombaro_6r49.lsk.~tmp" (beside the target of a symbolic link): the rewrite's temporary file.
  std::filesystem::path tempFile() const;

  // Opens the file for this process alone, creating it empty when it does not exist, and empties
  // the read cache. Nothing happens when it is open already.
  void open();
  // Writes the pending appends and releases the file (released also when that write fails).
  void close();
  bool isOpen() const { return file_.isOpen(); }

  std::int64_t size() const { return bytes_ + static_cast<std::int64_t>(pending_.size() * sizeof(StakeRecord)); }
  std::int64_t count() const { return size() / static_cast<std::int64_t>(sizeof(StakeRecord)); }
  bool hasStakes() const { return isOpen() && size() > 0; }
  // A size that is a whole number of records and a first record of the current version (an
  // empty file is well formed).
  bool wellFormed();
  // Draw number of the last record; 0 for an empty file.
  std::int32_t lastDraw() const { return lastDraw_; }

  // A copy of a record, served from the cache when it holds that record.
  StakeRecord read(StakeOrigin origin, std::int64_t index);
  // Writes a record at an index up to the end (writing at the end appends).
  void write(StakeOrigin origin, std::int64_t index, const StakeRecord& record);
  // Appends through the buffer; the records count at once, they reach the file when the buffer is
  // full or flush() runs.
  void append(const StakeRecord& record);
  void flush();
  // flush() and the written data forced to the disk.
  void sync();
  // Empties the file.
  void truncate();

  // Up to `max` records from `first` on; the number read.
  std::size_t readBlock(std::int64_t first, StakeRecord* out, std::size_t max);
  // Replaces records in place without touching their draw or numbers (the check).
  void writeRun(std::int64_t first, const StakeRecord* records, std::size_t n);
  // Calls f(index, record) for every record from `first` on, reading block by block.
  template <class F>
  void forEach(std::int64_t first, F&& f);

  // Rewrites the file with the records `keep` accepts, in order: they go to the temporary file,
  // which is locked, given the file's mode, written, flushed and renamed over the stakes file (over
  // its target when the name is a symbolic link), and becomes the open file.
  // The old file is never deleted first: when the rename fails it stays as it was, the temporary
  // file is deleted, and Error says "Ошибка переименования / удаления временного файла ставок ...".
  // Returns the number of records removed.
  std::int64_t rewrite(const std::function<bool(std::int64_t index, const StakeRecord&)>& keep);

  // Moves the open (damaged) file aside as "<file>.yyyy-mm-dd-hh-nn-ss.bak" (UserFile::moveAside) and holds a new empty
  // file in its place; returns where the old one went.
  std::filesystem::path replaceWithEmpty();

  // Some record has that draw and the same count and numbers in any order. The index behind it is
  // built at the first question and kept current from then on.
  bool contains(std::int32_t draw, const TNumbersData& numbers);

 private:
  void requireOpen() const;
  std::int64_t absoluteIndex(StakeOrigin origin, std::int64_t index) const;
  void afterReplace();  // sizes, cache and last draw after the file's contents changed wholesale
  void forgetCache() { cachedIndex_ = -1; }

  std::filesystem::path path_;
  ExclusiveFile file_;
  std::int64_t bytes_ = 0;  // written to the file
  std::vector<StakeRecord> pending_;
  std::int64_t cachedIndex_ = -1;
  StakeRecord cached_;
  std::int32_t lastDraw_ = 0;
  StakeIndex index_;
  bool indexBuilt_ = false;
};

template <class F>
void StakesFile::forEach(std::int64_t first, F&& f) {
  std::vector<StakeRecord> block(kBlockRecords);
  for (std::int64_t at = first;;) {
    const std::size_t n = readBlock(at, block.data(), block.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) f(at + static_cast<std::int64_t>(i), block[i]);
    at += static_cast<std::int64_t>(n);
  }
}

}  // namespace tombaro
