#pragma once
// Reading files whole or line by line, and the safe rewrite every file of the program goes
// through. The rules for the user's own files (a file that failed to load is never written over)
// are in base/user_file.h (UserFile), on top of these: use UserFile for them.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tombaro {

namespace fs = std::filesystem;

// Appends the whole file to `out`. Throws Error "<path>: <reason>" when the file cannot be opened
// or read, or is a device (a file that never ends, such as /dev/zero); `out` then holds what was
// read before the failure.
void readFileInto(const fs::path& path, std::string& out);
// The whole file as bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> readFileBytes(const fs::path& path);

// Streams a text file line by line without holding it whole: lines end at LF, CR or CR LF and are
// passed without their end, with their 1-based number. Lines longer than `maxLineLength` bytes are
// passed over (no line a reader accepts is that long). Throws Error like readFileInto.
void forEachLine(const fs::path& path, std::size_t maxLineLength,
                 const std::function<void(std::string_view line, std::size_t number)>& visit);

// Replaces the content of `path`: the bytes go to "<file name>.~tmp" beside the file, are flushed
// to the disk and renamed over it, so a failure at any point leaves the previous file as it was.
// A symbolic link is written through: its target gets the new content and the link stays. An
// existing file keeps its mode (and owner, where allowed); a read-only file is refused. Throws
// Error "<path>: <reason>".
void writeFileAtomic(const fs::path& path, std::string_view bytes);

// The file a chain of symbolic links ends at (the path itself when it is no link); the target need
// not exist.
fs::path linkTarget(const fs::path& path);

// Moves the file (the target of a link) aside as "<name>.yyyy-mm-dd-hh-nn-ss.bak" in its own
// folder, with "-2", "-3", ... before ".bak" when that name is taken; `when` is local time.
// Returns the backup's path. Throws Error when the file cannot be moved.
fs::path moveAsideAsBackup(const fs::path& path, std::time_t when = std::time(nullptr));
// The backup name of a file moved aside at `when`, attempt n (1, 2, ...).
std::string backupFileName(const std::string& name, std::time_t when, int attempt);

// Removes the temporary files "<name>.~tmp" of the folder (not its subfolders) that a rewrite
// killed half-way left behind, when `ours(name)` says the name is one the program writes.
// Returns how many were removed.
int removeStaleTemporaryFiles(const fs::path& folder, const std::function<bool(std::string_view name)>& ours);

// The suffix of the temporary file of a rewrite.
inline constexpr std::string_view kTemporarySuffix = ".~tmp";

// Copies the file to "<to>.~tmp" (with its permissions) and renames that over `to`; on failure
// the temporary file is removed, `to` is left as it was and the error is returned.
std::error_code copyFileAtomic(const fs::path& from, const fs::path& to);

// Text files are Windows-1251 on disk.
std::optional<std::string> readTextFile(const fs::path& path);  // UTF-8 result
void writeTextFileAtomic(const fs::path& path, std::string_view utf8);

// Path of the running executable's folder.
fs::path executableFolder();

}  // namespace tombaro
