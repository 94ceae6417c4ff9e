#pragma once
// Runs a file of an update (the package, the commands before and after copying) and waits for it.

#include <chrono>
#include <filesystem>
#include <string>

namespace tombaro {

class Host;

// The longest wait for a started file.
inline constexpr std::chrono::milliseconds kRunLimit{60000};

// How a started file ended.
struct RunExit {
  int code = 0;    // the exit code
  int signal = 0;  // the signal that ended it; 0 when it exited
  bool succeeded() const { return code == 0 && signal == 0; }
  // "Процесс \"name\" завершился с кодом 3" or "... прерван сигналом 9".
  std::string failureText(const std::string& name) const;
};

// Makes `file` for its owner and runs it directly, in a process group of its own, with
// `workingFolder` as its working folder and none of the program's files open; the host keeps
// processing window events while it runs. Past `limit` the whole process group is ended and Error "Ожидание завершения
// процесса (файла) ..." thrown; a file that cannot be started throws Error with the system's
// message.
RunExit runAndWait(const std::filesystem::path& file, const std::filesystem::path& workingFolder,
               std::chrono::milliseconds limit, Host& host);

}  // namespace tombaro
