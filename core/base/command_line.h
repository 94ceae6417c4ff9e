#pragma once
// The program's command-line switches.

#include <optional>
#include <string>
#include <vector>

namespace tombaro {

struct CommandLine {
  bool restart = false;
  bool loadOnly = false;
  bool fullRecreate = false;
  bool fullRefresh = false;
  bool noLanguage = false;
  std::string dataFolder;  // "--data DIR" (empty: the program's folder)
  // Any of the three batch switches: the start-up step skips the interactive parts.
  bool batch() const { return loadOnly || fullRecreate || fullRefresh; }
};

// Each switch matches any argument case-insensitively, bare or after "-", "--", "/" or "\".
// "--data DIR" and "--data=DIR" name the data folder.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// True when `arg` is the switch `name` with or without one of the prefixes.
bool isSwitch(const std::string& arg, const std::string& name);

}  // namespace tombaro
