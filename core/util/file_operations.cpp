/*
 * Deletes each listed file, collecting one result line per file, joined by carriage returns, and a
 * headline counting successes against the list size.
 */
#include "util/file_operations.h"

#include <system_error>

#include "base/strings.h"

namespace tombaro {

FileOperationSummary deleteFiles(const std::vector<std::filesystem::path>& files) {
  FileOperationSummary summary;
  int deleted = 0;
  for (const auto& file : files) {
    std::error_code ec;
    if (!summary.details.empty()) summary.details += "\r";
    if (std::filesystem::remove(file, ec)) {
      ++deleted;
      summary.details += strf(Str::FileDeletedLine, file.filename().string());
    } else {
      summary.failed = true;
      summary.details += strf(Str::FileNotDeletedLine, file.filename().string(),
                              (ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)).message());
    }
  }
  summary.headline = strf(Str::FilesDeletedHeadline, deleted, static_cast<int>(files.size()));
  return summary;
}

}  // namespace tombaro
