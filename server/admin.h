#pragma once
// The administrator's commands on a catalogue file. Each returns the exit status and writes one
// line: what it did on `out`, or why it could not on `err`.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace tombaro::server {

// Registers a program (or renames one already registered): its writes are accepted from now on.
int addProgram(const std::filesystem::path& database, const std::string& programId, const std::string& name,
               std::ostream& out, std::ostream& err);
// Removes a script (with its ratings) or a system: kind is "script" or "system".
int removeEntry(const std::filesystem::path& database, const std::string& kind, const std::string& id,
                std::ostream& out, std::ostream& err);
// Frees an e-mail address from the key it is bound to; the next write with it binds it anew.
int resetOwner(const std::filesystem::path& database, const std::string& mail, std::ostream& out, std::ostream& err);

}  // namespace tombaro::server
