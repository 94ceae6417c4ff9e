#include "shell/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

extern char** environ;

namespace tombaro {

namespace fs = std::filesystem;

namespace {
// The file a process runs; a program file replaced while it runs reads "... (deleted)".
fs::path processFile(const fs::path& procEntry) {
  std::error_code ec;
  std::string target = fs::read_symlink(procEntry / "exe", ec).string();
  if (ec) return {};
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.size() > kDeleted.size() && target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return target;
}
}  // namespace

fs::path programFile() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : self;
}

bool otherInstanceRunning(const fs::path& program) {
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(program, ec);
  const std::string self = std::to_string(getpid());
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
    const fs::path file = processFile(it->path());
    if (!file.empty() && file == wanted) return true;
  }
  return false;
}

bool startDetached(const fs::path& program, const std::vector<std::string>& args, const fs::path& workingFolder) {
  // A child forks the real program and leaves at once, so the program is not our child and no
  // zombie stays behind when we do not wait for it.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
    std::vector<std::string> argStore;
    argStore.push_back(program.string());
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t grandchild = 0;
    const int rc = posix_spawn(&grandchild, program.c_str(), nullptr, nullptr, argv.data(), environ);
    _exit(rc == 0 ? 0 : 127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tombaro
