/*
 * Implements ExclusiveFile with POSIX open and a non-blocking flock. It keeps the descriptor, the
 * errno of the last failure and the path of the held file.
 */
#include "base/exclusive_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace tombaro {

bool ExclusiveFile::open(const std::filesystem::path& file) {
  // Opening again first releases any file already held.
  close();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  // LOCK_NB makes a lock held by another process fail at once with EWOULDBLOCK instead of waiting;
  // the descriptor is then closed so nothing stays open.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error_ = errno;
    ::close(fd);
    return false;
  }
  error_ = 0;
  fd_ = fd;
  file_ = file;
  return true;
}

void ExclusiveFile::close() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool ExclusiveFile::lockedElsewhere() const { return error_ == EWOULDBLOCK || error_ == EAGAIN; }

bool ExclusiveFile::renameTo(const std::filesystem::path& target) {
  // The descriptor stays open across the rename, so the lock goes with the file to its new name.
  if (::rename(file_.c_str(), target.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  file_ = target;
  return true;
}

void ExclusiveFile::swap(ExclusiveFile& other) noexcept {
  std::swap(fd_, other.fd_);
  std::swap(error_, other.error_);
  std::swap(file_, other.file_);
}

}  // namespace tombaro
