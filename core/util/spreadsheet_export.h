#pragma once
// The spreadsheet export of every list of the program ("Экспорт в Microsoft Excel"): the list, as
// shown, goes into an .xlsx workbook that the desktop's spreadsheet program then opens.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/host.h"

namespace tombaro {

// A list as shown: the caption of its tab (the worksheet's name and the workbook's title), the
// column titles and the rows of cell texts.
struct SpreadsheetTable {
  std::string caption;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

// Writes the table as a workbook of one worksheet: the titles in bold in the first (frozen) row,
// then one row per list row. Texts that are plain integers become numbers. Throws Error.
void writeSpreadsheet(const SpreadsheetTable& table, const std::filesystem::path& file);

// A new file name in the temporary folder for an export of the caption:
// "<caption> yyyy-mm-dd hh-mm-ss.xlsx" (with " (n)" added when that exists).
std::filesystem::path spreadsheetExportPath(const std::string& caption);

// The export command of every list: busy with "Экспорт в Microsoft Excel...", writes the table to
// a new temporary workbook and opens it with `open` (without one, with the host's document opener).
// When nothing opens it, the user is told where the file is and may save it elsewhere: the result
// is then the copy. A failure to write shows "Ошибка экспорта в Microsoft Excel!\r\r%s" and gives
// nullopt. `open` gives false (or throws) when no program took the file.
using DocumentOpener = std::function<bool(const std::filesystem::path&)>;
std::optional<std::filesystem::path> exportToSpreadsheet(Host& host, const SpreadsheetTable& table,
                                                         const DocumentOpener& open = {});

}  // namespace tombaro
