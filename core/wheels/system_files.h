#pragma once
// The downloaded systems: files "6-KK-B_IIII.dat" (combination length, K, block, id) in the
// folder "Systems" of the data folder, holding the combination text as downloaded, their
// last-write and access times set to the system's creation time. At most one per K.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheels/system_info.h"

namespace tombaro {

class SystemFolder {
 public:
  explicit SystemFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& path() const { return folder_; }

  // The file of a catalogue entry (it need not exist).
  std::filesystem::path fileOf(const tSystemInfo& s) const;
  bool isDownloaded(const tSystemInfo& s) const;
  // Downloaded, with a file time other than the creation time (whole seconds): a newer copy is on
  // the server.
  bool isOutdated(const tSystemInfo& s) const;

  // The files for K, in name order.
  std::vector<std::filesystem::path> filesFor(int k) const;
  // The system for K: the first file in name order; nullopt when there is none.
  std::optional<std::filesystem::path> findFor(int k) const;

  // Writes the system's file through a temporary file (the old one stays as it was on a failure)
  // with its times set to the creation time, then deletes the other files for the same K.
  // Throws Error.
  std::filesystem::path store(const tSystemInfo& s, std::string_view clist) const;
  // Deletes the entry's file, when there is one.
  void remove(const tSystemInfo& s) const;

 private:
  std::filesystem::path folder_;
};

// The last-write time of a file in whole seconds since 1970 UTC; nullopt when it has none.
std::optional<std::int64_t> fileTimeSeconds(const std::filesystem::path& file);

}  // namespace tombaro
