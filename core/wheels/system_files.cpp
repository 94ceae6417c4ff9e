/*
 * Maps catalogue entries to files in one folder, lists the files for a given K by a name mask, and
 * stores a downloaded system. isOutdated compares the file's time with the entry's created value,
 * so store sets both file times to that instant; only after the new file is written does store
 * delete the other files for the same K.
 */
#include "wheels/system_files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/error.h"
#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"

namespace tombaro {

namespace fs = std::filesystem;

namespace {

// The mask fixes the combination length and a two-digit K and accepts any block and id; for K 7 it
// is "6-07-*_*.dat".
std::string maskFor(int k) { return fmt("%d-%.2d-*_*.dat", kSystemCombinationLength, k); }

void setFileTimes(const fs::path& file, std::int64_t instant) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(instant);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  // Access and modification times are both set to whole seconds; a failure is reported as a write
  // error of the file.
  if (utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
    throw Error(strf(Str::NetFileWriteError, file.string()));
}

}  // namespace

std::optional<std::int64_t> fileTimeSeconds(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

fs::path SystemFolder::fileOf(const tSystemInfo& s) const {
  return folder_ / fmt("%d-%.2d-%d_%.4d.dat", kSystemCombinationLength, s.nums, s.olap, s.id);
}

bool SystemFolder::isDownloaded(const tSystemInfo& s) const {
  std::error_code ec;
  // An id of 0 or less never counts as downloaded, even when a file of that name exists.
  return s.id > 0 && fs::is_regular_file(fileOf(s), ec);
}

bool SystemFolder::isOutdated(const tSystemInfo& s) const {
  if (!isDownloaded(s)) return false;
  const auto time = fileTimeSeconds(fileOf(s));
  // A file whose time cannot be read is not called outdated.
  return time && *time != s.created;
}

std::vector<fs::path> SystemFolder::filesFor(int k) const {
  std::vector<fs::path> files;
  std::error_code ec;
  const std::string mask = maskFor(k);
  // A folder that cannot be read, or an error partway, ends the listing with what was found so
  // far; the name match ignores letter case.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0 && it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<fs::path> SystemFolder::findFor(int k) const {
  auto files = filesFor(k);
  if (files.empty()) return std::nullopt;
  return files.front();
}

fs::path SystemFolder::store(const tSystemInfo& s, std::string_view clist) const {
  const fs::path target = fileOf(s);
  std::error_code ec;
  fs::create_directories(folder_, ec);
  writeFileAtomic(target, clist);
  setFileTimes(target, s.created);
  // Only now that the new file stands: the other systems for this K go.
  for (const auto& other : filesFor(s.nums))
    if (other.filename() != target.filename()) fs::remove(other, ec);
  return target;
}

void SystemFolder::remove(const tSystemInfo& s) const {
  std::error_code ec;
  fs::remove(fileOf(s), ec);
}

}  // namespace tombaro
