/*
 * Converts the rules file's bytes to records and back by raw copies of the fixed 280-byte layout;
 * decoding stops at the first record that fails tableRecordFault.
 */
#include "tables/tables_file.h"

#include <cstring>

#include "base/strings.h"

namespace tombaro {

TablesFileContents decodeTables(std::string_view bytes, const std::filesystem::path& file) {
  constexpr std::size_t kSize = sizeof(RegularTableRecord);
  TablesFileContents r;
  // Only whole records are copied: 600 bytes give two records and then a size fault for the 40
  // bytes left over.
  const std::size_t whole = bytes.size() / kSize;
  r.rules.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    RegularTableRecord rule;
    std::memcpy(&rule, bytes.data() + i * kSize, kSize);
    if (const auto fault = tableRecordFault(rule)) {
      // The record number is 1-based, and the rules read before the faulty one stay in r.rules.
      r.fault = strf(Str::TablesBadRecord, static_cast<int>(i + 1), file.string(), *fault);
      return r;
    }
    r.rules.push_back(rule);
  }
  if (bytes.size() % kSize != 0)
    r.fault = strf(Str::TablesFileSize, file.string(), static_cast<std::int64_t>(bytes.size()), static_cast<int>(kSize));
  return r;
}

std::string encodeTables(const std::vector<RegularTableRecord>& rules) {
  std::string bytes(rules.size() * sizeof(RegularTableRecord), '\0');
  if (!rules.empty()) std::memcpy(bytes.data(), rules.data(), bytes.size());
  return bytes;
}

}  // namespace tombaro
