#include "util/desktop_open.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/error.h"
#include "base/text.h"

extern char** environ;

namespace tombaro {

namespace {
constexpr const char* kOpener = "xdg-open";

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  for (const auto& dir : split(path ? path : "/usr/local/bin:/usr/bin:/bin", ":")) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}
}  // namespace

void openWithDesktop(const std::string& target) {
  if (!onPath(kOpener)) throw Error(target + ": " + kOpener + ": " + std::strerror(ENOENT));
  // The shell puts the opener in the background and ends at once, so the opener is not our child:
  // nobody waits for it and it leaves no zombie behind.
  const std::string script = std::string(kOpener) + " \"$1\" >/dev/null 2>&1 &";
  const char* argv[] = {"sh", "-c", script.c_str(), "sh", target.c_str(), nullptr};
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (err != 0) throw Error(target + ": " + kOpener + ": " + std::strerror(err));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace tombaro
