#pragma once
// Where the program's files live. Data files are in the data folder (the program's folder unless
// "--data DIR" says otherwise); language modules and help files are looked for beside the program.

#include <filesystem>
#include <string>
#include <string_view>

namespace tombaro {

namespace fs = std::filesystem;

// Program base name: the archive, settings, layout and other data files derive their names from it.
inline constexpr const char* kProgramBaseName = "Tombaro_6r49";

// The manual's contents page, and the folder under <prefix>/share that an installation keeps the
// manual in (<prefix>/share/tombaro/manual, the program in <prefix>/bin).
inline constexpr const char* kManualIndexPage = "index.html";
inline constexpr const char* kShareFolderName = "tombaro";

class DataPaths {
 public:
  DataPaths(fs::path programFolder, fs::path dataFolder)
      : program_(std::move(programFolder)), data_(std::move(dataFolder)) {}
  // The program's folder with the data folder from "--data DIR" when given.
  static DataPaths forExecutable(const fs::path& dataOverride = {});

  const fs::path& programFolder() const { return program_; }
  const fs::path& dataFolder() const { return data_; }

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

  // "Tombaro_6r49_ENU.lng" beside the program.
  fs::path languageModule(std::string_view abbreviation) const;
  // The folder of the manual (HTML pages, kManualIndexPage the contents) for a language: looked for
  // in the program's folder, its "help" subfolder, the "help" subfolder of the folder above and the
  // installed share/tombaro folder beside the program's bin folder; in each, "manual_RUS" (the
  // language's own) before "manual". Empty when none exists.
  fs::path findManual(std::string_view abbreviation) const;

 private:
  fs::path program_;
  fs::path data_;
};

}  // namespace tombaro
