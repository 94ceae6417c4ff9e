#include "shell/update/run_and_wait.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/host.h"
#include "base/strings.h"

namespace tombaro {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};
constexpr int kReportFd = 3;  // where the child keeps the pipe that reports a failed start

// In the child, before the file runs: its own process group, stdin from /dev/null, only the
// standard descriptors (and the report pipe, closed by the exec) left open. Never returns.
[[noreturn]] void execInChild(int report, const char* file, const char* folder) {
  setpgid(0, 0);
  const int input = open("/dev/null", O_RDONLY);
  if (input >= 0) dup2(input, STDIN_FILENO);
  if (report != kReportFd) dup3(report, kReportFd, O_CLOEXEC);
  close_range(kReportFd + 1, ~0U, 0);
  if (chdir(folder) == 0) {
    char* const argv[] = {const_cast<char*>(file), nullptr};
    execv(file, argv);
  }
  const int error = errno;
  (void)!write(kReportFd, &error, sizeof error);
  _exit(127);
}

RunExit exitOf(int status) {
  if (WIFSIGNALED(status)) return {0, WTERMSIG(status)};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 0, 0};
}

}  // namespace

std::string RunExit::failureText(const std::string& name) const {
  return signal != 0 ? strf(Str::UpdKilledBySignal, name, signal) : strf(Str::UpdExitCode, name, code);
}

RunExit runAndWait(const std::filesystem::path& file, const std::filesystem::path& workingFolder,
                   std::chrono::milliseconds limit, Host& host) {
  const std::string name = file.filename().string();
  std::error_code ec;
  std::filesystem::permissions(file, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add, ec);
  const std::string path = std::filesystem::absolute(file).string();
  const std::string folder = workingFolder.string();
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw Error(strf(Str::UpdStartFailed, name, std::strerror(errno)));
  const pid_t pid = fork();
  if (pid == 0) execInChild(report[1], path.c_str(), folder.c_str());
  const int forkError = errno;
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    throw Error(strf(Str::UpdStartFailed, name, std::strerror(forkError)));
  }
  setpgid(pid, pid);  // also here, so that the group exists whichever runs first
  // The pipe closes when the file starts; a number in it is the reason it did not.
  int startError = 0;
  ssize_t got;
  while ((got = read(report[0], &startError, sizeof startError)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  int status = 0;
  if (got == static_cast<ssize_t>(sizeof startError)) {
    waitpid(pid, &status, 0);
    throw Error(strf(Str::UpdStartFailed, name, std::strerror(startError)));
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return exitOf(status);
    if (done < 0 && errno != EINTR) return {-1, 0};  // no longer ours to wait for
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      throw Error(strf(Str::UpdWaitTimeout, name));
    }
    host.processEvents();
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace tombaro
