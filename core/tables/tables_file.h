#pragma once
// The rules file "Tombaro_6r49.ltb": a plain sequence of 280-byte records, read whole and written
// whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_record.h"

namespace tombaro {

struct TablesFileContents {
  std::vector<RegularTableRecord> rules;  // the sound records before the first fault, in file order
  std::optional<std::string> fault;       // why the file was not read whole
};

// The records of the file's bytes. A size that is not a whole number of records, or a record that
// could only come from a damaged file (tableRecordFault), is a fault naming the file (and the
// record, 1-based); the records before it are kept.
TablesFileContents decodeTables(std::string_view bytes, const std::filesystem::path& file);
std::string encodeTables(const std::vector<RegularTableRecord>& rules);

}  // namespace tombaro
