#pragma once
// A data file held open for this process alone: the open stakes file keeps a second copy of the
// program from working on the same data folder. The lock is the operating system's, so it goes
// away with the process however the process ends.

#include <filesystem>

namespace tombaro {

class ExclusiveFile {
 public:
  ExclusiveFile() = default;
  ~ExclusiveFile() { close(); }
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  // Opens the file for reading and writing, creating it when missing, and locks it. False when the
  // file cannot be opened or another process holds it.
  bool open(const std::filesystem::path& file);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // The descriptor for reading and writing the file in place. The file must never be replaced by
  // renaming another file over it: the lock belongs to the file that was opened.
  int descriptor() const { return fd_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  int fd_ = -1;
  std::filesystem::path file_;
};

}  // namespace tombaro
