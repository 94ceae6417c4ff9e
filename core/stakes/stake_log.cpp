/*
 * Writes one line per checked stake to a log chosen by its hit count, and finds and deletes those
 * logs. StakeLogWriter keeps a descriptor, a size and a failure flag for each hit count 0..8,
 * opening a log at its first line in append mode. A log past the limit is unlinked and opened anew
 * before the next line, and a log that fails is reported and skipped from then on. Each line is
 * built in UTF-8, then converted to Windows-1251 and ended with CR LF.
 */
#include "stakes/stake_log.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "base/codec.h"
#include "base/error.h"
#include "base/fd_io.h"
#include "base/format.h"
#include "base/strings.h"
#include "model/text_forms.h"
#include "util/file_operations.h"

namespace tombaro {

std::string stakeLogLine(const StakeRecord& stake, std::time_t when) {
  std::tm t{};
  // Local time, so the stamp follows the machine's time zone.
  localtime_r(&when, &t);
  // std::tm counts years from 1900 and months from 0, hence the additions.
  const std::string stamp = fmt("%.4d.%.2d.%.2d %.2d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                                t.tm_min, t.tm_sec);
  return stamp + ": " +
         strf(Str::StakeLogLine, std::to_string(stake.Draw), stake.comment(), numbersText(stake.Numbers, ";"),
              stake.Sample, valuesText(stake.Drawn), stake.hits(), moneyText(stake.Profit));
}

StakeLogWriter::~StakeLogWriter() {
  for (Log& log : logs_)
    if (log.fd >= 0) ::close(log.fd);
}

// The failed flag makes write skip this log for the rest of the writer's life.
void StakeLogWriter::fail(Log& log, const std::filesystem::path& file, int error) {
  log.failed = true;
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  host_.error(strf(Str::StakeLogWriteError, file.string(), systemText(error)));
}

bool StakeLogWriter::openLog(Log& log, const std::filesystem::path& file) {
  // A new log is made with mode 0644; O_CLOEXEC keeps the descriptor out of child processes.
  log.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log.fd < 0) {
    fail(log, file, errno);
    return false;
  }
  // The size is measured once here and afterwards kept by adding each line's length.
  log.size = fileSizeOf(log.fd);
  return true;
}

void StakeLogWriter::write(const StakeRecord& stake, std::time_t when) {
  const int hits = stake.hits();
  // Unchecked stakes (hit count -1) and damaged counts write nothing.
  if (hits < 0 || hits > kMaxNumbersInSet) return;
  Log& log = logs_[static_cast<std::size_t>(hits)];
  if (log.failed) return;
  const std::filesystem::path file = paths_.stakeLog(hits);
  try {
    if (log.fd < 0 && !openLog(log, file)) return;
    if (log.size > kStakeLogLimit) {
      // The old descriptor is closed only once the unlink succeeds; the reopen then creates an
      // empty file.
      if (::unlink(file.c_str()) == 0) {
        ::close(log.fd);
        log.fd = -1;
        if (!openLog(log, file)) return;
      } else {
        host_.error(strf(Str::StakeLogDeleteError, file.string(), systemText(errno)));
        // Setting the size to zero means the delete is tried again only after the log grows past
        // the limit once more.
        log.size = 0;  // asked once; the log grows on
      }
    }
    const std::string line = utf8ToCp1251(stakeLogLine(stake, when)) + "\r\n";
    writeAt(log.fd, line.data(), line.size(), 0);  // O_APPEND: at the end whatever the offset
    log.size += static_cast<std::int64_t>(line.size());
  } catch (const Error& e) {
    log.failed = true;
    host_.error(strf(Str::StakeLogWriteError, file.string(), e.what()));
  }
}

std::vector<std::filesystem::path> stakeLogFiles(const DataPaths& paths) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error-code overload a missing data folder yields no files instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(paths.dataFolder(), ec)) {
    // An entry whose type cannot be read is skipped.
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && DataPaths::isStakeLogName(entry.path().filename().string()))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void deleteStakeLogs(Host& host, const DataPaths& paths) { deleteLogFiles(host, stakeLogFiles(paths)); }

void deleteLogFiles(Host& host, const std::vector<std::filesystem::path>& files) {
  if (files.empty()) {
    host.information(str(Str::StakeLogsNotFound));
    return;
  }
  FileOperationSummary summary;
  {
    // The busy notice lasts only while the files are deleted; the block ends it before the summary
    // is shown.
    BusyScope busy(host, str(Str::StakeLogsSearching));
    summary = deleteFiles(files);
  }
  // The summary comes as a warning when any file failed to be deleted.
  if (summary.failed) host.warning(summary.text());
  else host.information(summary.text());
}

}  // namespace tombaro
