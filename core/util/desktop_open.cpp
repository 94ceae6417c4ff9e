#include "util/desktop_open.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/error.h"
#include "base/text.h"

extern char** environ;

namespace tombaro {

namespace {
constexpr const char* kOpener = "xdg-open";
constexpr int kCheckMs = 50;

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  for (const auto& dir : split(path ? path : "/usr/local/bin:/usr/bin:/bin", ":")) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Closes a descriptor once, at the end of the scope at the latest.
struct Descriptor {
  int fd = -1;
  ~Descriptor() { close(); }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};
}  // namespace

bool openWithDesktop(const std::string& target, const std::function<void()>& keepAlive,
                     std::chrono::milliseconds wait) {
  if (!onPath(kOpener)) throw Error(target + ": " + kOpener + ": " + std::strerror(ENOENT));
  int ends[2];
  if (::pipe(ends) != 0) throw Error(target + ": " + kOpener + ": " + std::strerror(errno));
  Descriptor reading{ends[0]}, writing{ends[1]};

  // The shell puts the opener in the background and ends at once, so the opener is not our child:
  // nobody has to wait for it and it leaves no zombie behind. Its exit code comes through the pipe.
  const std::string script = std::string("( ") + kOpener + " \"$1\" </dev/null >/dev/null 2>&1; echo $? ) &";
  const char* argv[] = {"sh", "-c", script.c_str(), "sh", target.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writing.fd, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, writing.fd);
  posix_spawn_file_actions_addclose(&actions, reading.fd);
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) throw Error(target + ": " + kOpener + ": " + std::strerror(err));
  writing.close();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  std::string verdict;
  for (auto waited = std::chrono::milliseconds(0); waited < wait; waited += std::chrono::milliseconds(kCheckMs)) {
    pollfd p{reading.fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, kCheckMs);
    if (ready > 0) {
      char buffer[16];
      const ssize_t n = ::read(reading.fd, buffer, sizeof buffer);
      if (n > 0) {
        verdict.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) return trim(verdict) == "0";  // the opener has ended: its exit code decides
    }
    if (keepAlive) keepAlive();
  }
  return true;  // still busy opening: a program has taken the target
}

}  // namespace tombaro
