#include "base/exclusive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tombaro {

bool ExclusiveFile::open(const std::filesystem::path& file) {
  close();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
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

}  // namespace tombaro
