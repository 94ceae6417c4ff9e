#pragma once
// Runs the command-line front (its path is the TOMBARO_CLI definition) and collects its output.

#include <cstdio>
#include <string>

namespace tombaro::test {

struct CliResult {
  int status = -1;  // as pclose gives it; 0 on success
  std::string out;  // standard output and standard error together
};

inline CliResult runCli(const std::string& args) {
  CliResult r;
  const std::string command = std::string(TOMBARO_CLI) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  r.status = pclose(pipe);
  return r;
}

}  // namespace tombaro::test
