#pragma once
// Checksums of whole files, as hexadecimal text in upper case.

#include <filesystem>
#include <string>

namespace tombaro {

// CRC-32 (IEEE 802.3, the zlib polynomial): 8 digits. Throws Error when the file cannot be read.
std::string fileCrc32Hex(const std::filesystem::path& file);
// SHA-256: 64 digits. Throws Error when the file cannot be read.
std::string fileSha256Hex(const std::filesystem::path& file);

}  // namespace tombaro
