#include "base/paths.h"

#include "base/files.h"

namespace tombaro {

DataPaths DataPaths::forExecutable(const fs::path& dataOverride) {
  const fs::path program = executableFolder();
  return DataPaths(program, dataOverride.empty() ? program : fs::absolute(dataOverride));
}

fs::path DataPaths::dataFile(std::string_view extension) const {
  return data_ / (std::string(kProgramBaseName) + std::string(extension));
}

fs::path DataPaths::stakeLog(int hits) const {
  return data_ / (std::string(kProgramBaseName) + "-" + std::to_string(hits) + ".log");
}

bool DataPaths::isStakeLogName(std::string_view fileName) {
  const std::string prefix = std::string(kProgramBaseName) + "-";
  return fileName.size() >= prefix.size() + 4 && fileName.starts_with(prefix) && fileName.ends_with(".log");
}

fs::path DataPaths::languageModule(std::string_view abbreviation) const {
  return program_ / (std::string(kProgramBaseName) + "_" + std::string(abbreviation) + ".lng");
}

fs::path DataPaths::findManual(std::string_view abbreviation) const {
  const fs::path above = program_.parent_path();
  const fs::path installed = above / "share" / kShareFolderName;
  for (const fs::path& folder : {program_, program_ / "help", above / "help", installed}) {
    for (const std::string name : {"manual_" + std::string(abbreviation), std::string("manual")}) {
      std::error_code ec;
      if (fs::is_regular_file(folder / name / kManualIndexPage, ec)) return folder / name;
    }
  }
  return {};
}

}  // namespace tombaro
