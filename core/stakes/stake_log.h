#pragma once
// The stake logs: with logging on, every stake the check writes adds a line to
// "Tombaro_6r49-%d.log" (%d its hit count) in the data folder, in Windows-1251 with CR LF. A log
// over 256 MiB is deleted before the next line goes in.

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "base/host.h"
#include "base/paths.h"
#include "stakes/stake_record.h"

namespace tombaro {

inline constexpr std::int64_t kStakeLogLimit = 268435456;

// "yyyy.mm.dd hh:nn:ss: Тираж № ... Профит: %.2f." for a checked stake (UTF-8, no line end).
std::string stakeLogLine(const StakeRecord& stake, std::time_t when);

// The logs of one check: each log is opened at its first line and stays open until the writer
// goes. A log that cannot be deleted is written on ("Ошибка удаления файла ..."); one that cannot
// be written says so once ("Ошибка записи в файл ...") and takes no more lines in this check.
class StakeLogWriter {
 public:
  StakeLogWriter(Host& host, const DataPaths& paths) : host_(host), paths_(paths) {}
  ~StakeLogWriter();
  StakeLogWriter(const StakeLogWriter&) = delete;
  StakeLogWriter& operator=(const StakeLogWriter&) = delete;

  void write(const StakeRecord& stake, std::time_t when = std::time(nullptr));

 private:
  struct Log {
    int fd = -1;
    std::int64_t size = 0;
    bool failed = false;
  };
  bool openLog(Log& log, const std::filesystem::path& file);
  void fail(Log& log, const std::filesystem::path& file, int error);

  Host& host_;
  const DataPaths& paths_;
  std::array<Log, kMaxNumbersInSet + 1> logs_{};
};

// Every stake log of the data folder.
std::vector<std::filesystem::path> stakeLogFiles(const DataPaths& paths);
// LogStakesDelete: "Файлы журналов не найдены!" when there are none; else "Поиск файлов
// журналов..." while they are deleted, then the summary (a warning when some stayed).
void deleteStakeLogs(Host& host, const DataPaths& paths);
// The same for any list of log files.
void deleteLogFiles(Host& host, const std::vector<std::filesystem::path>& files);

}  // namespace tombaro
