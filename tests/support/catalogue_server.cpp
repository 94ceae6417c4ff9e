/*
 * Runs the catalogue program as a child process for the tests. spawn forks and execs it with
 * redirected output, and waitFor reaps it within a deadline. CatalogueServer starts "serve" on a
 * free loopback port, appends its standard error to a log file beside the database, and learns its
 * URL from the "listening\t" line on standard output. It stops the server once with SIGTERM and
 * keeps the exit status. runCatalogue runs a single command and collects everything it prints, and
 * pointAtCatalogue writes the site and user into a settings file.
 */
#include "support/catalogue_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/ini_file.h"

namespace tombaro::test {

namespace {

// One deadline serves both startup and shutdown waits.
constexpr auto kWait = std::chrono::seconds(10);

// Starts the server program with `args`; its standard output goes to `outFd`, its standard error
// to `errFd`.
pid_t spawn(const std::vector<std::string>& args, int outFd, int errFd) {
  // argv points into program and copies, which outlive execv in the child because fork copies the
  // parent's memory.
  std::vector<char*> argv;
  std::string program = TOMBARO_CATALOGUE;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The signal mask survives fork and execv, so a mask blocked in the test process would keep
    // SIGTERM and SIGINT from the server.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The pipes carry O_CLOEXEC, but dup2 gives descriptors 1 and 2 without it, so only these
    // survive execv.
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    execv(argv[0], argv.data());
    // _exit with 127 reports a failed execv without running the parent's exit handlers in the
    // child.
    _exit(127);
  }
  return pid;
}

// Waits for the process to end, up to kWait; then kills it. Exit status, or -1 after a signal.
int waitFor(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  int status = 0;
  for (;;) {
    // WNOHANG with a 5 ms sleep lets the deadline be checked between polls.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first line the pipe gives within kWait ("" when none).
std::string readFirstLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  // Returns empty on timeout, end of file or a poll error, for instance when the child exits
  // before printing. Bytes after the first newline are dropped.
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return {};
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line.substr(0, line.find('\n'));
}

}  // namespace

CatalogueServer::CatalogueServer(std::filesystem::path database, std::vector<std::string> args)
    : database_(std::move(database)), logFile_(database_.string() + ".log") {
  // Port 0 lets the system choose a free port, which the server reports in its first line.
  std::vector<std::string> all = {"serve", "--db", database_.string(), "--listen", "127.0.0.1:0"};
  all.insert(all.end(), args.begin(), args.end());
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int err = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_ = spawn(all, out[1], err);
  // Closing the parent's write end lets the read see end of file if the child dies without
  // printing.
  close(out[1]);
  close(err);
  const std::string line = readFirstLine(out[0]);
  close(out[0]);
  const std::string prefix = "listening\t";
  if (!line.starts_with(prefix)) {
    // A throwing constructor runs no destructor, so the child must be stopped here.
    stop();
    throw std::runtime_error("tombaro-catalogue did not start: " + line + log());
  }
  url_ = line.substr(prefix.size());
}

CatalogueServer::~CatalogueServer() { stop(); }

std::string CatalogueServer::log() const {
  std::ifstream in(logFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void CatalogueServer::signal(int number) {
  if (!stopped_) kill(pid_, number);
}

// Later calls, including the destructor's, return the stored status without signalling again.
int CatalogueServer::stop() {
  if (!stopped_) {
    kill(pid_, SIGTERM);
    status_ = waitFor(pid_);
    stopped_ = true;
  }
  return status_;
}

CatalogueRun runCatalogue(const std::vector<std::string>& args) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = spawn(args, out[1], out[1]);
  close(out[1]);
  CatalogueRun run;
  char buffer[4096];
  // Reading to end of file before waiting keeps a full pipe from blocking the child. End of file
  // comes once the child has closed the write end.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  run.status = waitFor(pid);
  return run;
}

void pointAtCatalogue(const std::filesystem::path& settings, const std::string& site, const std::string& name,
                      const std::string& mail) {
  // Writes three keys across two sections of the settings file.
  IniFile::update(settings, [&](IniFile& ini) {
    ini.write("NETWORK", "CatalogueSite", site);
    ini.write("CATALOGUE", "UserName", name);
    ini.write("CATALOGUE", "UserMail", mail);
  });
}

}  // namespace tombaro::test
