#pragma once
// The catalogue database: its tables, made when the file is new, and its version (PRAGMA
// user_version).

#include <filesystem>
#include <memory>

#include "database.h"

namespace tombaro::server {

inline constexpr int kSchemaVersion = 1;

// Opens the catalogue (making the file and its tables when missing and `mode` allows it) with the
// settings every connection needs: WAL journal, foreign keys, the busy time-out. Throws
// DatabaseError when the file is no catalogue or one of a newer version.
std::unique_ptr<Database> openCatalogue(const std::filesystem::path& file, Database::Mode mode);

}  // namespace tombaro::server
