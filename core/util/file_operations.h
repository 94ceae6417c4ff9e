#pragma once
// The shared file operation of the program: several files deleted at once, with a summary the
// caller shows (a warning when some file stayed, information otherwise).

#include <filesystem>
#include <string>
#include <vector>

namespace tombaro {

struct FileOperationSummary {
  bool failed = false;    // some file could not be deleted
  std::string headline;   // "Удалено файлов: 3 из 4."
  std::string details;    // one line per file: what happened to it
  // Headline, a blank line, the details: the text of the box.
  std::string text() const { return details.empty() ? headline : headline + "\r\r" + details; }
};

FileOperationSummary deleteFiles(const std::vector<std::filesystem::path>& files);

}  // namespace tombaro
