#pragma once
// The execution log of a script run: "ScriptLog_yyyy-mm-dd-hh-nn-ss.txt" in the data folder, one
// line per step, "[yyyy-mm-dd hh:nn:ss]: " and the text, in Windows-1251 with CR LF. A line that
// cannot be written says so ("Ошибка записи журнала: %s!") once and the run goes on.

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/host.h"
#include "base/paths.h"

namespace tombaro {

class RunLog {
 public:
  // The log of a run started at `when` (local time).
  RunLog(Host& host, const DataPaths& paths, std::time_t when = std::time(nullptr));
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  const std::filesystem::path& file() const { return file_; }
  void write(const std::string& text, std::time_t when = std::time(nullptr));
  // The written lines reach the disk; the file stays open for more.
  void flush();

 private:
  void fail(const std::string& reason);

  Host& host_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

// "ScriptLog_<stamp>.txt".
std::string runLogName(std::time_t when);
// Every execution log of the data folder, in name order.
std::vector<std::filesystem::path> runLogFiles(const DataPaths& paths);
// LogsDelete: as deleting the stake logs.
void deleteRunLogs(Host& host, const DataPaths& paths);

}  // namespace tombaro
