/*
 * Wraps pread, pwrite and fstat so that callers get whole byte ranges moved or an Error carrying
 * the system's message.
 */
#include "base/fd_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"

namespace tombaro {

const char* systemText(int error) { return std::strerror(error); }

void readAt(int fd, void* buffer, std::size_t n, std::int64_t offset) {
  auto* p = static_cast<char*>(buffer);
  while (n > 0) {
    // A call may move fewer bytes than asked, so the loop advances buffer, count and offset by
    // what moved, and retries after EINTR.
    const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw Error(systemText(errno));
    }
    // A zero-byte read means the file ended before n bytes arrived, and it is reported with the
    // text of EIO.
    if (got == 0) throw Error(systemText(EIO));
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += got;
  }
}

void writeAt(int fd, const void* buffer, std::size_t n, std::int64_t offset) {
  const auto* p = static_cast<const char*>(buffer);
  while (n > 0) {
    const ssize_t put = ::pwrite(fd, p, n, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw Error(systemText(errno));
    }
    p += put;
    n -= static_cast<std::size_t>(put);
    offset += put;
  }
}

std::int64_t fileSizeOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw Error(systemText(errno));
  return st.st_size;
}

}  // namespace tombaro
