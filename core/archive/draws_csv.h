#pragma once
// Draw CSV files: one draw per line, CR LF, Windows-1251, no header, fields separated by ";".
//   9 fields: number; date; n1; n2; n3; n4; n5; n6; extra
//   8 fields: date; n1; n2; n3; n4; n5; n6; extra   (numbered after the archive's last draw)
// A field may be enclosed in double quotes (a doubled quote inside stands for one quote); blanks
// around fields are ignored and, outside quotes, a blank also ends a field. Export writes the
// 9-field form with the date quoted, oldest draw first.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/draw_archive.h"
#include "base/host.h"

namespace tombaro {

std::vector<std::string> splitCsvFields(std::string_view line);

// What one line gives: a draw, a line of another field count (passed over silently, as are blank
// lines), or a draw that cannot be: numbers that are not six different values of 1..49, an extra
// number outside 0..49 (0 stands for "none") or a date that is not a real date (an empty date is
// no date and is taken).
struct CsvLine {
  enum class Kind { Draw, OtherFieldCount, Refused } kind = Kind::OtherFieldCount;
  TDrawData draw;
};
// An 8-field line gets `nextNumber`. Fields that are not integers read as 0.
CsvLine csvLineDraw(std::string_view line, int nextNumber);

// How an import went: the draws appended, and the lines refused as draws that cannot be.
struct CsvImportReport {
  int added = 0;
  int refused = 0;
  std::vector<std::size_t> firstRefusedLines;  // 1-based, the first few
};
inline constexpr std::size_t kReportedRefusedLines = 5;
// "Пропущено строк с некорректными данными: %d (строки %s)." for a report with refused lines.
std::string refusedLinesText(const CsvImportReport& report);

// `1234;"31/01/2019";7;3;49;1;22;15;5` (no line end).
std::string drawCsvLine(const TDrawData& draw);
// Every draw, oldest first, each line ended by CR LF.
std::string drawsCsvText(const TDrawsArray& draws);

// Appends the draws of the text (the bytes of a CSV file, a UTF-8 byte-order mark at its start
// skipped) in line order: blank lines and lines of another field count are passed over, and so are
// draws numbered 0 or below and draws whose number the archive already holds (draws appended
// earlier from the same text count); refused lines are counted in the report.
CsvImportReport importDrawsCsv(DrawArchive& archive, std::string_view text);

// The same from a file, read line by line; throws Error when the file cannot be read (nothing is
// appended then).
CsvImportReport importDrawsFile(DrawArchive& archive, const std::filesystem::path& csv);
// Writes the CSV file through a temporary file, replacing it. Throws Error.
void exportDrawsFile(const TDrawsArray& draws, const std::filesystem::path& csv);

// The open and save dialogs of the import and the export: "Файлы тиражей (*.csv)", "*.csv",
// default extension "csv".
FileChoice drawsCsvFileChoice();

// DrawsImport after the file was chosen: busy with "Импорт тиражей из файла \"%s\"...", then the
// archive is saved (only when the whole file was read) and refused lines are reported in a warning.
// Returns the number of draws appended, or nullopt when the file could not be read or the archive
// not saved (the error was shown).
std::optional<int> importDraws(Host& host, DrawArchive& archive, const std::filesystem::path& csv);
// DrawsExport after the file was chosen: busy with "Экспорт тиражей в файл \"%s\"...". False when
// the file could not be written (the error was shown).
bool exportDraws(Host& host, const DrawArchive& archive, const std::filesystem::path& csv);

// The whole commands: the file dialog first; nothing happens when it is cancelled (nullopt/false).
std::optional<int> importDrawsCommand(Host& host, DrawArchive& archive);
bool exportDrawsCommand(Host& host, const DrawArchive& archive);

}  // namespace tombaro
