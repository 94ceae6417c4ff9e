/*
 * File helpers built on POSIX calls: whole-file and line-by-line reads in 64 KiB chunks, an atomic
 * rewrite that writes a temporary file beside the target, flushes it and renames it over the
 * target, and backups made by renaming a file aside under a time-stamped name. They also clear
 * leftover temporary files and provide the Windows-1251 text forms of reading and writing. Links
 * are followed to their final target first, so rewrites and backups act on the real file and leave
 * the link in place. Failures throw Error with the path and the system's text, except where a
 * function returns an optional or an error_code.
 */
#include "base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/codec.h"
#include "base/error.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

namespace {

constexpr std::size_t kReadChunk = 65536;
// Longer chains of links than this are a loop.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void throwFileError(const fs::path& path, int err) {
  throw Error(path.string() + ": " + std::strerror(err));
}

// A descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false (errno set) when the close reported an error.
  bool close() {
    // fd_ is cleared before closing so the destructor cannot close the descriptor a second time,
    // even when close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens a file for reading; refuses devices, whose reads never end.
int openForReading(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwFileError(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throwFileError(path, err);
  }
  // Character and block devices are refused before any read.
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    ::close(fd);
    throw Error(path.string() + ": " + str(Str::NotAFile));
  }
  return fd;
}

// Reads the next chunk; 0 at the end. Throws Error.
std::size_t readChunk(int fd, const fs::path& path, char* buf, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, size);
    // A read of 0 ends the read loops of readFileInto and forEachLine.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throwFileError(path, errno);
  }
}

void writeAll(int fd, const fs::path& path, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwFileError(path, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Read-only: no write permission bit at all (the owner's choice, honoured also for the
// administrator), or none for this process.
bool readOnly(const fs::path& path, const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The rename of a rewrite survives a power cut once the folder is flushed too.
void syncFolder(const fs::path& folder) {
  // An empty parent, as for a bare file name, means the current folder; failures to open or sync
  // are ignored.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames without replacing an existing file; false when `to` exists.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
  // RENAME_NOREPLACE refuses an existing target in the same step as the rename. EINVAL or ENOSYS
  // means the file system or kernel lacks the flag; any other error throws.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) throwFileError(from, errno);
  // A file system without the flag: look first.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) throwFileError(from, errno);
  return true;
}

}  // namespace

void readFileInto(const fs::path& path, std::string& out) {
  Fd fd(openForReading(path));
  char buf[kReadChunk];
  while (const std::size_t n = readChunk(fd.get(), path, buf, sizeof buf)) out.append(buf, n);
}

std::optional<std::string> readFileBytes(const fs::path& path) {
  std::string data;
  try {
    readFileInto(path, data);
  } catch (const Error&) {
    return std::nullopt;
  }
  return data;
}

void forEachLine(const fs::path& path, std::size_t maxLineLength,
                 const std::function<void(std::string_view, std::size_t)>& visit) {
  Fd fd(openForReading(path));
  // The splitter gets the chunks in file order, and finish is called once after the last chunk.
  LineSplitter lines(maxLineLength, visit);
  char buf[kReadChunk];
  while (const std::size_t n = readChunk(fd.get(), path, buf, sizeof buf)) lines.feed(std::string_view(buf, n));
  lines.finish();
}

fs::path linkTarget(const fs::path& path) {
  fs::path p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) throwFileError(p, ec.value());
    // A relative link target is resolved against the link's folder: a link data/a.csv pointing to
    // ../b.csv gives data/../b.csv.
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  // Reached only after kMaxLinkHops links in a row, which is treated as a loop.
  throwFileError(path, ELOOP);
}

void writeFileAtomic(const fs::path& path, std::string_view bytes) {
  const fs::path target = linkTarget(path);
  struct stat st {};
  // A missing target is no error; the rename below creates it.
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) throwFileError(path, EISDIR);
  if (exists && readOnly(target, st)) throw Error(path.string() + ": " + str(Str::FileReadOnly));

  // The temporary file sits in the target's folder, so the final rename stays within one file
  // system.
  const fs::path tmp = fs::path(target.string() + std::string(kTemporarySuffix));
  // O_NOFOLLOW keeps the temporary name from being a link, and O_TRUNC discards what a leftover
  // file held.
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (fd.get() < 0) throwFileError(path, errno);
  try {
    if (exists) {
      // The owner first: changing it may clear the set-id bits that the mode then restores.
      if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
        // Only the administrator may give a file away; the new file stays the writer's.
      }
      // 07777 keeps the permission, set-id and sticky bits of the old file.
      if (::fchmod(fd.get(), st.st_mode & 07777) != 0) throwFileError(path, errno);
    }
    writeAll(fd.get(), path, bytes);
    // The data is flushed and the close checked before the rename, so the name never points at a
    // file whose contents were not written.
    if (::fsync(fd.get()) != 0) throwFileError(path, errno);
    if (!fd.close()) throwFileError(path, errno);
    if (::rename(tmp.c_str(), target.c_str()) != 0) throwFileError(path, errno);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  syncFolder(target.parent_path());
}

std::string backupFileName(const std::string& name, std::time_t when, int attempt) {
  std::tm t{};
  localtime_r(&when, &t);
  // The name takes the form name.YYYY-MM-DD-hh-mm-ss in local time, then -N before .bak from the
  // second attempt on.
  std::string s = fmt("%s.%.4d-%.2d-%.2d-%.2d-%.2d-%.2d", name, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                      t.tm_min, t.tm_sec);
  if (attempt > 1) s += "-" + std::to_string(attempt);
  return s + ".bak";
}

fs::path moveAsideAsBackup(const fs::path& path, std::time_t when) {
  const fs::path target = linkTarget(path);
  const std::string name = target.filename().string();
  // attempt rises until a free name is found, so two backups within the same second get -2, -3 and
  // so on.
  for (int attempt = 1;; ++attempt) {
    const fs::path backup = target.parent_path() / backupFileName(name, when, attempt);
    if (renameNoReplace(target, backup)) {
      syncFolder(target.parent_path());
      return backup;
    }
  }
}

int removeStaleTemporaryFiles(const fs::path& folder, const std::function<bool(std::string_view)>& ours) {
  int removed = 0;
  std::error_code ec;
  // An error from the iterator ends the walk silently.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The name must be longer than the suffix, so a file named only the suffix is left alone.
    if (name.size() <= kTemporarySuffix.size() || !name.ends_with(kTemporarySuffix)) continue;
    std::error_code typeError;
    // is_regular_file follows links, so the is_symlink test is what skips links to regular files.
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    // ours decides from the name without the suffix, so only temporaries of files the caller knows
    // are removed.
    if (!ours(std::string_view(name).substr(0, name.size() - kTemporarySuffix.size()))) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

std::error_code copyFileAtomic(const fs::path& from, const fs::path& to) {
  const fs::path tmp = fs::path(to.string() + ".~tmp");
  std::error_code ec;
  // The copy goes to a temporary name first and is renamed over `to` only when it succeeded; on
  // any error the temporary file is removed and that error is returned.
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
  }
  return ec;
}

std::optional<std::string> readTextFile(const fs::path& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  // Bytes on disk are Windows-1251 and are returned as UTF-8.
  return cp1251ToUtf8(*bytes);
}

void writeTextFileAtomic(const fs::path& path, std::string_view utf8) {
  writeFileAtomic(path, utf8ToCp1251(utf8));
}

fs::path executableFolder() {
  std::error_code ec;
  // Linux names the running program through this link; if it cannot be read, the current folder is
  // used instead.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return exe.parent_path();
}

}  // namespace tombaro
