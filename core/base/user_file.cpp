/*
 * Keeps one user file together with a flag for whether its last load failed. read and readInto set
 * or clear the flag, loadFailed lets a loader set it, and save consults it to move a damaged file
 * aside before the atomic rewrite. removeStaleTemporaryFiles decides, per folder, which file names
 * count as the program's own.
 */
#include "base/user_file.h"

#include <array>

#include "base/error.h"
#include "base/files.h"
#include "base/host.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

std::optional<std::string> UserFile::read() {
  std::error_code ec;
  // symlink_status looks at a link itself, so a link whose target is gone still counts as present
  // and goes on to readInto.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
    failed_ = false;
    return std::nullopt;
  }
  std::string bytes;
  readInto(bytes);
  return bytes;
}

void UserFile::readInto(std::string& bytes) {
  try {
    readFileInto(path_, bytes);
  } catch (const Error&) {
    // The flag is set before the rethrow, so a later save moves the unreadable file aside instead
    // of writing over it.
    failed_ = true;
    throw;
  }
  failed_ = false;
}

std::filesystem::path UserFile::moveAside() {
  const std::filesystem::path backup = moveAsideAsBackup(path_, clock_ ? clock_() : std::time(nullptr));
  failed_ = false;
  return backup;
}

void UserFile::save(Host& host, std::string_view bytes) {
  std::error_code ec;
  if (failed_ && std::filesystem::exists(std::filesystem::symlink_status(path_, ec)))
    host.warning(strf(Str::FileMovedAside, path_.string(), moveAside().string()));
  writeFileAtomic(path_, bytes);
  failed_ = false;
}

namespace {
// Kinds of file the program writes under names the user chooses (lists, exports, scripts, names).
constexpr std::array<std::string_view, 12> kOwnExtensions = {".ldr", ".ini", ".frm", ".flt", ".lsk", ".lrt",
                                                             ".ltb", ".lss", ".lsc", ".lcv", ".csv", ".dfc"};

bool ownName(std::string_view name) {
  if (name.starts_with(kProgramBaseName)) return true;
  for (std::string_view ext : kOwnExtensions)
    if (name.size() > ext.size() && iequalsUtf8(name.substr(name.size() - ext.size()), ext)) return true;
  return false;
}
}  // namespace

int removeStaleTemporaryFiles(const DataPaths& paths) {
  // Every ".dat" of the systems folder is a downloaded system of ours.
  const auto systemFile = [](std::string_view name) {
    return name.size() > 4 && iequalsUtf8(name.substr(name.size() - 4), ".dat");
  };
  return removeStaleTemporaryFiles(paths.dataFolder(), ownName) +
         removeStaleTemporaryFiles(paths.prefetchFolder(), ownName) +
         removeStaleTemporaryFiles(paths.systemsFolder(), systemFile);
}

}  // namespace tombaro
