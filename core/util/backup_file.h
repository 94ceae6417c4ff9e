#pragma once
// A user's file that failed to load is moved out of the way, never truncated or overwritten.

#include <ctime>
#include <filesystem>

namespace tombaro {

// Renames the file to "<name>.yyyy-mm-dd-hh-nn-ss.bak" beside it (local time `when`; "-2", "-3",
// ... before ".bak" when that name is taken). Returns the new path; throws Error with the failure's
// text, leaving the file where it was.
std::filesystem::path moveAsideAsBackup(const std::filesystem::path& file, std::time_t when = std::time(nullptr));

}  // namespace tombaro
