/*
 * Holds the stakes file open under an exclusive lock as an array of 312-byte records, and reads,
 * writes, appends, rewrites and empties it. Appends gather in pending_ and reach the file a block
 * at a time, so every read of the file and every positioned write flushes first, and bytes_ counts
 * only what is on disk. One record is cached by index, and an index of draw and numbers is built
 * by contains, kept up by append and rewrite, and dropped when a write changes a stake's key.
 * afterReplace resets cache, index and last draw whenever the contents change wholesale.
 */
#include "stakes/stakes_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "base/fd_io.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/user_file.h"

namespace tombaro {

namespace {
constexpr std::int64_t kRecordBytes = sizeof(StakeRecord);

[[noreturn]] void throwSystem(int error) { throw Error(systemText(error)); }

// Why the file could not be opened: another copy of the program holds it, or the system's text.
[[noreturn]] void throwOpenFailure(const ExclusiveFile& f, const std::filesystem::path& file) {
  // A lock held by another copy gets its own message naming the file; anything else gets the
  // system's text.
  if (f.lockedElsewhere()) throw Error(strf(Str::StakesFileLocked, file.string()));
  throwSystem(f.lastError());
}
}  // namespace

StakesFile::~StakesFile() {
  try {
    // close flushes, which can throw, and a destructor must not let that out.
    close();
  } catch (const Error&) {
    // Nobody is left to tell; the records written before stay.
  }
}

std::filesystem::path StakesFile::tempFile() const {
  // The temporary file sits beside the link's target, so rewrite's rename replaces the target in
  // its own folder.
  return linkTarget(path_).string() + std::string(kTemporarySuffix);
}

void StakesFile::requireOpen() const {
  if (!isOpen()) throw Error(str(Str::StakesNotOpen));
}

void StakesFile::open() {
  // The cache is dropped even when the file is already open.
  forgetCache();
  if (isOpen()) return;
  if (!file_.open(path_)) throwOpenFailure(file_, path_);
  try {
    // If measuring the size or reading the last record throws, the file is closed again, so open
    // either succeeds whole or leaves it closed.
    bytes_ = fileSizeOf(file_.descriptor());
    afterReplace();
  } catch (...) {
    file_.close();
    throw;
  }
}

void StakesFile::close() {
  if (!isOpen()) return;
  // Release resets every field even when flush throws; flush runs first, while the file is still
  // open.
  struct Release {
    StakesFile& f;
    ~Release() {
      f.pending_.clear();
      f.file_.close();
      f.bytes_ = 0;
      f.lastDraw_ = 0;
      f.forgetCache();
      f.index_.clear();
      f.indexBuilt_ = false;
    }
  } release{*this};
  flush();
}

void StakesFile::afterReplace() {
  forgetCache();
  index_.clear();
  indexBuilt_ = false;
  lastDraw_ = 0;
  // read fills the cache, so the second forgetCache drops the record fetched only for lastDraw_.
  if (count() > 0) lastDraw_ = read(StakeOrigin::End, -1).Draw;
  forgetCache();
}

bool StakesFile::wellFormed() {
  requireOpen();
  if (size() == 0) return true;
  // A trailing partial record makes the file ill-formed; only the first record's version byte is
  // checked.
  if (size() % kRecordBytes != 0) return false;
  std::uint8_t version = 0;
  // Flushing first puts pending records on disk, so byte 0 exists when only appends have been
  // made.
  flush();
  readAt(file_.descriptor(), &version, 1, 0);
  return version == kStakeVersion;
}

std::int64_t StakesFile::absoluteIndex(StakeOrigin origin, std::int64_t index) const {
  // With End, index -1 is the last record.
  return origin == StakeOrigin::Start ? index : count() + index;
}

StakeRecord StakesFile::read(StakeOrigin origin, std::int64_t index) {
  requireOpen();
  const std::int64_t at = absoluteIndex(origin, index);
  // The message names the caller's index, not the absolute one.
  if (at < 0 || at >= count()) throw Error(strf(Str::StakesRecordNotFound, index));
  // Every write and append forgets the cache, so a hit is current without flushing.
  if (at == cachedIndex_) return cached_;
  flush();
  StakeRecord r;
  readAt(file_.descriptor(), &r, sizeof r, at * kRecordBytes);
  cached_ = r;
  cachedIndex_ = at;
  return r;
}

void StakesFile::write(StakeOrigin origin, std::int64_t index, const StakeRecord& record) {
  requireOpen();
  const std::int64_t at = absoluteIndex(origin, index);
  if (at < 0 || at > count()) throw Error(strf(Str::StakesRecordNotFound, index));
  // An index one past the end appends, so write can extend the file by one record.
  if (at == count()) return append(record);
  forgetCache();
  flush();
  // The old record is read from disk only when there is an index to keep in step.
  if (indexBuilt_) {
    StakeRecord old;
    readAt(file_.descriptor(), &old, sizeof old, at * kRecordBytes);
    // The index only ever grows: a stake whose draw or numbers change is built again when asked.
    if (old.Draw != record.Draw || !(old.Numbers == record.Numbers)) {
      index_.clear();
      indexBuilt_ = false;
    }
  }
  writeAt(file_.descriptor(), &record, sizeof record, at * kRecordBytes);
  // lastDraw_ follows the last record.
  if (at == count() - 1) lastDraw_ = record.Draw;
}

void StakesFile::append(const StakeRecord& record) {
  requireOpen();
  forgetCache();
  if (pending_.capacity() < kBlockRecords) pending_.reserve(kBlockRecords);
  pending_.push_back(record);
  lastDraw_ = record.Draw;
  if (indexBuilt_) index_.add(record);
  // A full block goes to the file at once.
  if (pending_.size() == kBlockRecords) flush();
}

void StakesFile::flush() {
  if (pending_.empty()) return;
  requireOpen();
  // A size that is not a whole number of records (a damaged file) does not shift the new ones.
  const std::int64_t at = bytes_ - bytes_ % kRecordBytes;
  const std::size_t n = pending_.size();
  try {
    writeAt(file_.descriptor(), pending_.data(), n * sizeof(StakeRecord), at);
  } catch (const Error&) {
    // The records that did not go in are gone; the file says how far it got.
    pending_.clear();
    // The size is measured again and the state rebuilt from the file before the error passes on.
    bytes_ = fileSizeOf(file_.descriptor());
    afterReplace();
    throw;
  }
  bytes_ = at + static_cast<std::int64_t>(n) * kRecordBytes;
  pending_.clear();
}

void StakesFile::sync() {
  flush();
  if (::fdatasync(file_.descriptor()) != 0) throwSystem(errno);
}

void StakesFile::truncate() {
  requireOpen();
  pending_.clear();
  // Unwritten appends are dropped before the file is cut.
  if (::ftruncate(file_.descriptor(), 0) != 0) {
    const int error = errno;
    bytes_ = fileSizeOf(file_.descriptor());
    afterReplace();
    throwSystem(error);
  }
  bytes_ = 0;
  afterReplace();
}

std::size_t StakesFile::readBlock(std::int64_t first, StakeRecord* out, std::size_t max) {
  requireOpen();
  flush();
  const std::int64_t available = count() - first;
  if (first < 0 || available <= 0) return 0;
  // For example count 10, first 8 and max 5 read 2 records.
  const std::size_t n = available < static_cast<std::int64_t>(max) ? static_cast<std::size_t>(available) : max;
  readAt(file_.descriptor(), out, n * sizeof(StakeRecord), first * kRecordBytes);
  return n;
}

void StakesFile::writeRun(std::int64_t first, const StakeRecord* records, std::size_t n) {
  requireOpen();
  // A run only overwrites existing records; the message names the last index the run would reach.
  if (first < 0 || first + static_cast<std::int64_t>(n) > count())
    throw Error(strf(Str::StakesRecordNotFound, first + static_cast<std::int64_t>(n) - 1));
  forgetCache();
  flush();
  writeAt(file_.descriptor(), records, n * sizeof(StakeRecord), first * kRecordBytes);
}

// Copies the records keep accepts to a temporary file, syncs it, renames it over the target and
// returns how many were dropped.
std::int64_t StakesFile::rewrite(const std::function<bool(std::int64_t index, const StakeRecord&)>& keep) {
  requireOpen();
  flush();
  // A symbolic link keeps pointing at the stakes: the new file takes its target's place.
  const std::filesystem::path target = linkTarget(path_);
  const std::filesystem::path tempName = tempFile();
  ExclusiveFile temp;
  if (!temp.open(tempName)) throwOpenFailure(temp, tempName);
  std::int64_t kept = 0;
  std::int64_t removed = 0;
  StakeIndex keptIndex;
  try {
    // A leftover temporary file from an earlier run is emptied first.
    if (::ftruncate(temp.descriptor(), 0) != 0) throwSystem(errno);
    // The new file keeps the old one's mode.
    struct stat st {};
    if (::fstat(file_.descriptor(), &st) != 0 || ::fchmod(temp.descriptor(), st.st_mode & 07777) != 0)
      throwSystem(errno);
    std::vector<StakeRecord> out;
    out.reserve(kBlockRecords);
    const auto writeOut = [&] {
      // Each block goes right after the records already kept.
      writeAt(temp.descriptor(), out.data(), out.size() * sizeof(StakeRecord), kept * kRecordBytes);
      kept += static_cast<std::int64_t>(out.size());
      out.clear();
    };
    forEach(0, [&](std::int64_t index, const StakeRecord& r) {
      if (!keep(index, r)) {
        ++removed;
        return;
      }
      // The new index is built only if the old one was.
      if (indexBuilt_) keptIndex.add(r);
      out.push_back(r);
      if (out.size() == kBlockRecords) writeOut();
    });
    if (!out.empty()) writeOut();
    // The data reach storage before the rename makes them the stakes file.
    if (::fdatasync(temp.descriptor()) != 0) throwSystem(errno);
  } catch (const Error&) {
    // On any error the temporary file is removed and the old file stays as it was.
    temp.close();
    ::unlink(tempName.c_str());
    throw;
  }
  if (!temp.renameTo(target)) {
    const int error = temp.lastError();
    temp.close();
    ::unlink(tempName.c_str());
    throw Error(strf(Str::StakesRenameError, tempName.string(), systemText(error)));
  }
  // The new file, locked since it was made, is the stakes file; the old one goes with its lock.
  file_.swap(temp);
  temp.close();
  bytes_ = kept * kRecordBytes;
  // afterReplace clears the index, so whether it was built is saved first and the kept index put
  // back after.
  const bool indexed = indexBuilt_;
  afterReplace();
  if (indexed) {
    index_ = std::move(keptIndex);
    indexBuilt_ = true;
  }
  return removed;
}

std::filesystem::path StakesFile::replaceWithEmpty() {
  requireOpen();
  // Unwritten appends are dropped, not carried into the backup.
  pending_.clear();
  const std::filesystem::path backup = UserFile(path_).moveAside();
  // Our descriptor now holds the backup; the stakes file starts anew under its name.
  ExclusiveFile fresh;
  if (!fresh.open(path_)) {
    // If the new file cannot be opened, the descriptor of the backup is closed and the object is
    // left closed.
    file_.close();
    bytes_ = 0;
    afterReplace();
    throwOpenFailure(fresh, path_);
  }
  file_.swap(fresh);
  fresh.close();
  // The size is taken from the new file rather than assumed to be zero.
  bytes_ = fileSizeOf(file_.descriptor());
  afterReplace();
  return backup;
}

bool StakesFile::contains(std::int32_t draw, const TNumbersData& numbers) {
  requireOpen();
  // The first call reads every record into an index reserved for the whole count; later calls
  // reuse it.
  if (!indexBuilt_) {
    StakeIndex built;
    built.reserve(static_cast<std::size_t>(count()));
    forEach(0, [&](std::int64_t, const StakeRecord& r) { built.add(r); });
    index_ = std::move(built);
    indexBuilt_ = true;
  }
  return index_.contains(draw, numbers);
}

}  // namespace tombaro
