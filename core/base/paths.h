#pragma once
// Where the program's files live. Data files are in the data folder: "--data DIR" when given,
// else the program's folder for a copy that runs from a folder of its own (the build tree, a
// portable folder), else, for an installed copy, the user's data folder
// ($XDG_DATA_HOME/Tombaro_6r49, by default ~/.local/share/Tombaro_6r49). Files shipped with the
// program (the sample archive, language modules, the help) are looked for beside the program, then
// in the shared folder of an installed copy ("<prefix>/share/Tombaro_6r49" for "<prefix>/bin").

#include <filesystem>
#include <string>
#include <string_view>

namespace tombaro {

namespace fs = std::filesystem;

// Program base name: the archive, settings, layout and other data files derive their names from it.
inline constexpr const char* kProgramBaseName = "Tombaro_6r49";

// "<prefix>/share/Tombaro_6r49" for a program in "<prefix>/bin" (whether it exists or not).
fs::path sharedFolderOf(const fs::path& programFolder);

// An installed copy keeps no data beside itself: it is a program in "<prefix>/bin" with its
// shared folder beside it, or a program whose folder this user cannot write.
bool isInstalledCopy(const fs::path& programFolder);

// "$XDG_DATA_HOME/Tombaro_6r49" when XDG_DATA_HOME is an absolute path, else
// "<home>/.local/share/Tombaro_6r49".
fs::path userDataFolder(std::string_view xdgDataHome, const fs::path& home);
// The same from the environment (HOME, else the user's home in the password database).
fs::path userDataFolder();

// The data folder when "--data" names none: the program's folder, or the user's data folder for an
// installed copy.
fs::path defaultDataFolder(const fs::path& programFolder);

// The manual's contents page.
inline constexpr const char* kManualIndexPage = "index.html";

class DataPaths {
 public:
  DataPaths(fs::path programFolder, fs::path dataFolder)
      : program_(std::move(programFolder)), data_(std::move(dataFolder)) {}
  // The running program's folder with the data folder from "--data DIR" when given, else its
  // default data folder.
  static DataPaths forExecutable(const fs::path& dataOverride = {});

  const fs::path& programFolder() const { return program_; }
  const fs::path& dataFolder() const { return data_; }
  fs::path sharedFolder() const { return sharedFolderOf(program_); }

  // A file shipped with the program, by its path relative to the program's folder: beside the
  // program when it is there, else in the shared folder when it is there, else the path beside the
  // program (which does not exist).
  fs::path shippedFile(const fs::path& relative) const;

  fs::path dataFile(std::string_view extension) const;  // "Tombaro_6r49" + extension
  fs::path archive() const { return dataFile(".ldr"); }
  fs::path settings() const { return dataFile(".ini"); }
  fs::path layout() const { return dataFile(".frm"); }
  fs::path filterNames() const { return dataFile(".flt"); }
  fs::path stakes() const { return dataFile(".lsk"); }
  // "Tombaro_6r49-%d.log": the log of the checked stakes with that many hits.
  fs::path stakeLog(int hits) const;
  // The names of every stake log: "Tombaro_6r49-*.log".
  static bool isStakeLogName(std::string_view fileName);
  fs::path ratings() const { return dataFile(".lrt"); }
  fs::path tables() const { return dataFile(".ltb"); }
  fs::path script() const { return dataFile(".lss"); }
  fs::path prefetchFolder() const { return data_ / "Prefetchs"; }
  fs::path systemsFolder() const { return data_ / "Systems"; }

  // "Tombaro_6r49_ENU.lng": the first found beside the program, in the data folder and in the
  // shared folder; the path beside the program when none exists.
  fs::path languageModule(std::string_view abbreviation) const;
  // The folder of the manual (HTML pages, kManualIndexPage the contents) for a language: looked for
  // in the program's folder, its "help" subfolder, the "help" subfolder of the folder above and the
  // shared folder (<prefix>/share/Tombaro_6r49 for a program in <prefix>/bin); in each, "manual_RUS" (the
  // language's own) before "manual". Empty when none exists.
  fs::path findManual(std::string_view abbreviation) const;

 private:
  fs::path program_;
  fs::path data_;
};

}  // namespace tombaro
