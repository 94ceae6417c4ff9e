#pragma once
// The program's own process: its file, other processes of the same program file, and starting a
// new copy of it.

#include <filesystem>
#include <string>
#include <vector>

namespace tombaro {

// The running program file ("/opt/tombaro/Tombaro_6r49").
std::filesystem::path programFile();

// True when another process runs from the same program file.
bool otherInstanceRunning(const std::filesystem::path& program);

// Starts the program with the arguments in the working folder without waiting for it; false
// when the process could not be started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& workingFolder);

}  // namespace tombaro
