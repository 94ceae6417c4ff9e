#pragma once
// A data file held open for this process alone: the open stakes file keeps a second copy of the
// program from working on the same data folder. The lock is the operating system's, so it goes
// away with the process however the process ends.
//
// Replacing a held file under its name: open the new file with an ExclusiveFile of its own (so it
// is locked before it has the name), then renameTo() the name. The name never points at a file
// nobody holds; the old file keeps its lock until it is closed.

#include <filesystem>

namespace tombaro {

class ExclusiveFile {
 public:
  ExclusiveFile() = default;
  ~ExclusiveFile() { close(); }
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  // Opens the file for reading and writing, creating it when missing, and locks it. False when the
  // file cannot be opened or another process holds it; lastError() then tells why.
  bool open(const std::filesystem::path& file);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // The errno of the last failed open (EWOULDBLOCK: another process holds the file).
  int lastError() const { return error_; }
  bool lockedElsewhere() const;
  // The descriptor for reading and writing the file in place.
  int descriptor() const { return fd_; }
  const std::filesystem::path& file() const { return file_; }

  // Renames the held file to `target`, replacing what has that name; the lock goes along. False
  // (errno in lastError()) when the rename fails, the file keeping its old name.
  bool renameTo(const std::filesystem::path& target);
  // Exchanges the held files (after a replacement the new file takes the old one's place).
  void swap(ExclusiveFile& other) noexcept;

 private:
  int fd_ = -1;
  int error_ = 0;
  std::filesystem::path file_;
};

}  // namespace tombaro
