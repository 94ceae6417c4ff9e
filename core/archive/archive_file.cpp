#include "archive/archive_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "base/error.h"
#include "base/files.h"

namespace tombaro {

std::string encodeDraws(const TDrawsArray& draws) {
  if (draws.empty()) return {};
  return std::string(reinterpret_cast<const char*>(draws.data()), draws.size() * kDrawRecordSize);
}

TDrawsArray decodeDraws(std::string_view bytes) {
  TDrawsArray draws(bytes.size() / kDrawRecordSize);
  if (!draws.empty()) std::memcpy(draws.data(), bytes.data(), draws.size() * kDrawRecordSize);
  return draws;
}

namespace {
[[noreturn]] void throwFileError(const std::filesystem::path& file, int err) {
  throw Error(file.string() + ": " + std::strerror(err));
}
}  // namespace

void readArchiveFile(const std::filesystem::path& file, TDrawsArray& draws) {
  draws.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    throwFileError(file, errno);
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      draws = decodeDraws(bytes);
      throwFileError(file, err);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  draws = decodeDraws(bytes);
}

void writeArchiveFile(const std::filesystem::path& file, const TDrawsArray& draws) {
  writeFileAtomic(file, encodeDraws(draws));
}

}  // namespace tombaro
