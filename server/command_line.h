#pragma once
// The command line of tombaro-catalogue.

#include <optional>
#include <string>
#include <vector>

#include "serve.h"

namespace tombaro::server {

struct CommandLine {
  std::string command;                // serve, app-add, remove, owner-reset
  ServeOptions serve;                 // --db and the serve options
  std::vector<std::string> operands;  // the words after the options
};

// nullopt with `error` set when the arguments do not make a command.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace tombaro::server
