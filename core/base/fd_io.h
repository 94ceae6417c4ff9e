#pragma once
// Positioned reads and writes of whole byte ranges on an open descriptor.

#include <cstddef>
#include <cstdint>

namespace tombaro {

// Reads exactly n bytes at `offset`; throws Error with the system's text (or "end of file" when
// the file is shorter).
void readAt(int fd, void* buffer, std::size_t n, std::int64_t offset);
// Writes exactly n bytes at `offset`; throws Error with the system's text.
void writeAt(int fd, const void* buffer, std::size_t n, std::int64_t offset);
// Size of the open file; throws Error.
std::int64_t fileSizeOf(int fd);
// The system's text of an errno value.
const char* systemText(int error);

}  // namespace tombaro
