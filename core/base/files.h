#pragma once
// Whole-file reads and safe writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tombaro {

namespace fs = std::filesystem;

// The whole file as bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> readFileBytes(const fs::path& path);

// Writes the bytes to "<path>.~tmp", flushes them to the disk and renames the temporary file over
// the target, so that a failure at any point leaves the previous file as it was. Throws Error.
void writeFileAtomic(const fs::path& path, std::string_view bytes);

// Copies the file to "<to>.~tmp" (with its permissions) and renames that over `to`; on failure
// the temporary file is removed, `to` is left as it was and the error is returned.
std::error_code copyFileAtomic(const fs::path& from, const fs::path& to);

// Text files are Windows-1251 on disk.
std::optional<std::string> readTextFile(const fs::path& path);  // UTF-8 result
void writeTextFileAtomic(const fs::path& path, std::string_view utf8);

// Path of the running executable's folder.
fs::path executableFolder();

}  // namespace tombaro
