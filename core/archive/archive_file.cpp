/*
 * These functions convert draws to and from the raw bytes of the archive file by copying records
 * byte for byte, so the file layout equals the in-memory TDrawData layout. Reading and writing the
 * whole file build on these two conversions.
 */
#include "archive/archive_file.h"

#include <cstring>

#include "base/error.h"
#include "base/files.h"

namespace tombaro {

std::string encodeDraws(const TDrawsArray& draws) {
  if (draws.empty()) return {};
  return std::string(reinterpret_cast<const char*>(draws.data()), draws.size() * kDrawRecordSize);
}

TDrawsArray decodeDraws(std::string_view bytes) {
  // Integer division drops any partial record: with 24-byte records, 50 bytes give 2 draws and 2
  // unused bytes.
  TDrawsArray draws(bytes.size() / kDrawRecordSize);
  if (!draws.empty()) std::memcpy(draws.data(), bytes.data(), draws.size() * kDrawRecordSize);
  return draws;
}

void readArchiveFile(const std::filesystem::path& file, TDrawsArray& draws) {
  draws.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string bytes;
  try {
    readFileInto(file, bytes);
  } catch (const Error&) {
    // The bytes read before the failure are still decoded into draws before the Error is rethrown.
    draws = decodeDraws(bytes);
    throw;
  }
  draws = decodeDraws(bytes);
}

void writeArchiveFile(const std::filesystem::path& file, const TDrawsArray& draws) {
  writeFileAtomic(file, encodeDraws(draws));
}

}  // namespace tombaro
