#pragma once
// Files that cannot be read. The administrator reads any file whatever its mode, so a test that
// needs an unreadable file runs its body in a child process that first becomes "nobody"; an
// ordinary user's child just keeps its rights. The body returns "" when all went as expected, or
// what went wrong, which the parent reports.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tombaro::test {

// Opens `folder` to every user, so that "nobody" may create and rename files in it.
inline void openToEveryone(const std::filesystem::path& folder) {
  std::filesystem::permissions(folder, std::filesystem::perms::all);
}

// Makes the file unreadable (and unwritable) for anyone but the administrator.
inline void makeUnreadable(const std::filesystem::path& file) { ::chmod(file.c_str(), 0); }

inline std::string runWithoutPrivileges(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string result;
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) result = "cannot become nobody";
    if (result.empty()) result = body();
    if (::write(pipeFds[1], result.data(), result.size()) < 0) result.clear();
    ::close(pipeFds[1]);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string result;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "the child process did not end normally: " + result;
  return result;
}

}  // namespace tombaro::test
