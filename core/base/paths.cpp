/*
 * Decides where the program's shipped files are looked for and where its data goes, by probing the
 * file system and the environment. DataPaths::forExecutable fixes the data folder once. The other
 * methods build file names from kProgramBaseName. The lookups for shipped files try candidate
 * folders in a fixed order and fall back to the path beside the program.
 */
#include "base/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#include "base/files.h"

namespace tombaro {

namespace {

bool isFile(const fs::path& path) {
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The first of the candidates that is a file; empty when none is.
fs::path firstFile(std::initializer_list<fs::path> candidates) {
  for (const fs::path& candidate : candidates)
    if (isFile(candidate)) return candidate;
  return {};
}

fs::path homeFolder() {
  // HOME is used when set and non-empty; otherwise the password database entry is used, then the
  // working folder.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) return user->pw_dir;
  return fs::current_path();
}

}  // namespace

fs::path sharedFolderOf(const fs::path& programFolder) {
  return programFolder.parent_path() / "share" / kProgramBaseName;
}

bool isInstalledCopy(const fs::path& programFolder) {
  std::error_code ec;
  if (programFolder.filename() == "bin" && fs::is_directory(sharedFolderOf(programFolder), ec)) return true;
  // access returns nonzero both when the folder is not writable and when the check itself fails,
  // such as for a missing folder, so either case counts as installed.
  return access(programFolder.c_str(), W_OK) != 0;
}

fs::path userDataFolder(std::string_view xdgDataHome, const fs::path& home) {
  const fs::path dataHome(xdgDataHome);
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (dataHome.is_absolute()) return dataHome / kProgramBaseName;
  return home / ".local" / "share" / kProgramBaseName;
}

fs::path userDataFolder() {
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  return userDataFolder(xdgDataHome ? xdgDataHome : "", homeFolder());
}

fs::path defaultDataFolder(const fs::path& programFolder) {
  return isInstalledCopy(programFolder) ? userDataFolder() : programFolder;
}

DataPaths DataPaths::forExecutable(const fs::path& dataOverride) {
  const fs::path program = executableFolder();
  // An override is made absolute against the current working folder, so a later change of working
  // folder does not move it.
  return DataPaths(program, dataOverride.empty() ? defaultDataFolder(program) : fs::absolute(dataOverride));
}

fs::path DataPaths::shippedFile(const fs::path& relative) const {
  const fs::path found = firstFile({program_ / relative, sharedFolder() / relative});
  return found.empty() ? program_ / relative : found;
}

fs::path DataPaths::dataFile(std::string_view extension) const {
  return data_ / (std::string(kProgramBaseName) + std::string(extension));
}

fs::path DataPaths::stakeLog(int hits) const {
  return data_ / (std::string(kProgramBaseName) + "-" + std::to_string(hits) + ".log");
}

bool DataPaths::isStakeLogName(std::string_view fileName) {
  const std::string prefix = std::string(kProgramBaseName) + "-";
  // Only the prefix and suffix are checked, so "Tombaro_6r49-.log", with nothing between them,
  // still counts as a stake log name.
  return fileName.size() >= prefix.size() + 4 && fileName.starts_with(prefix) && fileName.ends_with(".log");
}

fs::path DataPaths::languageModule(std::string_view abbreviation) const {
  const std::string name = std::string(kProgramBaseName) + "_" + std::string(abbreviation) + ".lng";
  const fs::path found = firstFile({program_ / name, data_ / name, sharedFolder() / name});
  return found.empty() ? program_ / name : found;
}

fs::path DataPaths::findManual(std::string_view abbreviation) const {
  const fs::path above = program_.parent_path();
  const fs::path installed = sharedFolder();
  // Folders are tried in this order and, within each folder, the language's own manual before the
  // plain one; the first folder holding the index page is returned, not the page itself.
  for (const fs::path& folder : {program_, program_ / "help", above / "help", installed}) {
    for (const std::string name : {"manual_" + std::string(abbreviation), std::string("manual")}) {
      std::error_code ec;
      if (fs::is_regular_file(folder / name / kManualIndexPage, ec)) return folder / name;
    }
  }
  return {};
}

}  // namespace tombaro
