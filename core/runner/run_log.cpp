/*
 * Writes the execution log to a file in the data folder, named ScriptLog_ followed by the local
 * start time and .txt. The file is opened only on the first write, in binary append mode. Each
 * line gets a local time stamp, is converted from UTF-8 to CP1251 and ends in CRLF. The first open
 * or write failure is reported once through the host; after that, writes and flushes are ignored.
 * runLogFiles lists such files in sorted order for deleteRunLogs.
 */
#include "runner/run_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/codec.h"
#include "base/strings.h"
#include "stakes/stake_log.h"

namespace tombaro {

namespace {
constexpr std::string_view kPrefix = "ScriptLog_";
constexpr std::string_view kSuffix = ".txt";

std::string localStamp(std::time_t when, const char* format) {
  std::tm t{};
  localtime_r(&when, &t);
  // The longer stamp format gives 23 characters for a four-digit year, so 32 bytes hold it with
  // its terminator.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, format, &t);
  return buffer;
}
}  // namespace

std::string runLogName(std::time_t when) {
  return std::string(kPrefix) + localStamp(when, "%Y-%m-%d-%H-%M-%S") + std::string(kSuffix);
}

RunLog::RunLog(Host& host, const DataPaths& paths, std::time_t when)
    : host_(host), file_(paths.dataFolder() / runLogName(when)) {}

RunLog::~RunLog() {
  if (out_.is_open()) out_.close();
}

void RunLog::fail(const std::string& reason) {
  if (failed_) return;
  failed_ = true;
  host_.error(strf(Str::RunLogWriteError, reason));
}

void RunLog::write(const std::string& text, std::time_t when) {
  if (failed_) return;
  if (!out_.is_open()) {
    out_.open(file_, std::ios::binary | std::ios::app);
    // errno still holds the cause of the failed open.
    if (!out_) return fail(file_.string() + ": " + std::strerror(errno));
  }
  out_ << utf8ToCp1251(localStamp(when, "[%Y-%m-%d %H:%M:%S]: ") + text) << "\r\n";
  if (!out_) fail(file_.string());
}

void RunLog::flush() {
  if (!out_.is_open() || failed_) return;
  out_.flush();
  if (!out_) fail(file_.string());
}

std::vector<std::filesystem::path> runLogFiles(const DataPaths& paths) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // Through the error_code overload, a missing or unreadable folder gives an empty list instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(paths.dataFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code typeError;
    // The length test requires at least one character between the prefix and the suffix.
    if (entry.is_regular_file(typeError) && name.size() > kPrefix.size() + kSuffix.size() &&
        name.starts_with(kPrefix) && name.ends_with(kSuffix))
      files.push_back(entry.path());
  }
  // The zero-padded stamps make name order match time order.
  std::sort(files.begin(), files.end());
  return files;
}

void deleteRunLogs(Host& host, const DataPaths& paths) { deleteLogFiles(host, runLogFiles(paths)); }

}  // namespace tombaro
