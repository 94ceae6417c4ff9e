/*
 * Writes a shown list into an .xlsx workbook with libxlsxwriter and hands the file to a document
 * opener. exportToSpreadsheet picks a fresh temporary path and writes the workbook there;
 * writeSpreadsheet deletes the file if writing fails. The caller's opener, or else the host's,
 * then tries to open the file. When nothing opens it, offerElsewhere asks the user and may copy
 * the workbook to a chosen place. Every failure along the way reaches exportToSpreadsheet as an
 * exception and is reported through the host.
 */
#include "util/spreadsheet_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <xlsxwriter.h>

#include "base/error.h"
#include "base/files.h"
#include "base/format.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

namespace {

constexpr std::size_t kMaxSheetNameLength = 31;
constexpr int kMinColumnWidth = 6;
constexpr int kMaxColumnWidth = 60;
constexpr std::size_t kRowsMeasured = 1000;  // column widths follow the first rows only

// A worksheet name may not hold []:*?/\ , nor begin or end with an apostrophe, and has at most 31
// characters.
std::string sheetName(const std::string& caption) {
  std::string name;
  // Each forbidden character becomes '_', e.g. "Итоги [2]" gives "Итоги _2_"; trimming and the
  // 31-character cut come after the replacement.
  for (char c : caption) name += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
  name = utf8Left(trim(name), kMaxSheetNameLength);
  // The apostrophe rule is applied after trimming and cutting, so it sees the ends the final name
  // really has.
  if (!name.empty() && name.front() == '\'') name.front() = '_';
  if (!name.empty() && name.back() == '\'') name.back() = '_';
  return name;
}

// Plain integers the spreadsheet can compute with: no leading zero, no sign but "-", exact in a
// double.
bool isPlainInteger(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  // At most 15 digits after the sign keeps every value below 10^15, which a double holds exactly;
  // "0" alone passes, while "007", "-" and "+5" do not.
  if (s.empty() || s.size() > 15) return false;
  if (s.size() > 1 && s.front() == '0') return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void check(lxw_error err, const std::filesystem::path& file) {
  if (err != LXW_NO_ERROR) throw Error(file.string() + ": " + lxw_strerror(err));
}

// Closes the workbook when writeWorkbook leaves by an exception; on success the pointer is
// released first, so the workbook is closed only once.
struct WorkbookCloser {
  void operator()(lxw_workbook* wb) const { workbook_close(wb); }
};

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return fmt("%.4d-%.2d-%.2d %.2d-%.2d-%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
             t.tm_sec);
}

}  // namespace

namespace {
void writeWorkbook(const SpreadsheetTable& table, const std::filesystem::path& file) {
  std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new(file.c_str()));
  if (!book) throw Error(file.string() + ": " + lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));

  std::string title = table.caption;
  lxw_doc_properties properties{};
  properties.title = title.data();
  check(workbook_set_properties(book.get(), &properties), file);

  const std::string name = sheetName(table.caption);
  // An empty name, or one the library rejects, falls back to a null name, so the library gives the
  // sheet its default name instead of failing.
  const bool validName = !name.empty() && workbook_validate_sheet_name(book.get(), name.c_str()) == LXW_NO_ERROR;
  lxw_worksheet* sheet = workbook_add_worksheet(book.get(), validName ? name.c_str() : nullptr);
  if (!sheet) throw Error(file.string() + ": " + lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
  lxw_format* bold = workbook_add_format(book.get());
  format_set_bold(bold);

  std::vector<std::size_t> widths(table.titles.size(), 0);
  // Grows the widths when a row has more cells than there are titles, so extra columns are sized
  // too.
  auto measure = [&](std::size_t col, const std::string& text) {
    if (col >= widths.size()) widths.resize(col + 1, 0);
    widths[col] = std::max(widths[col], utf8Length(text));
  };
  for (std::size_t c = 0; c < table.titles.size(); ++c) {
    check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), table.titles[c].c_str(), bold), file);
    measure(c, table.titles[c]);
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const auto sheetRow = static_cast<lxw_row_t>(r + 1);
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto col = static_cast<lxw_col_t>(c);
      const std::string& text = row[c];
      // Empty cells are not written at all and do not count towards the column width.
      if (text.empty()) continue;
      // std::stoll cannot throw here: isPlainInteger has already limited the text to at most 15
      // digits.
      if (isPlainInteger(text))
        check(worksheet_write_number(sheet, sheetRow, col, static_cast<double>(std::stoll(text)), nullptr), file);
      else
        check(worksheet_write_string(sheet, sheetRow, col, text.c_str(), nullptr), file);
      // Only the first 1000 data rows are measured, while titles always are; later rows are still
      // written.
      if (r < kRowsMeasured) measure(c, text);
    }
  }
  for (std::size_t c = 0; c < widths.size(); ++c) {
    // The width is the longest text plus 2, clamped to 6..60; e.g. a longest text of 10 characters
    // gives 12, and a column of short numbers gives 6.
    const int width = std::clamp(static_cast<int>(widths[c]) + 2, kMinColumnWidth, kMaxColumnWidth);
    check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr), file);
  }
  // The first row is frozen only when there is a title row to keep in view.
  if (!table.titles.empty()) worksheet_freeze_panes(sheet, 1, 0);

  // Released before closing so the deleter cannot close it again; the close result is checked,
  // because closing is when the file is actually written.
  check(workbook_close(book.release()), file);
}
}  // namespace

void writeSpreadsheet(const SpreadsheetTable& table, const std::filesystem::path& file) {
  try {
    writeWorkbook(table, file);
  } catch (const Error&) {
    std::error_code ec;
    // Only Error is caught here; the error_code form keeps a failed removal from replacing the
    // original exception.
    std::filesystem::remove(file, ec);  // no half-written workbook is left behind
    throw;
  }
}

std::filesystem::path spreadsheetExportPath(const std::string& caption) {
  std::string base;
  // Slashes and control characters become '_' so the caption can serve as a file name.
  for (char c : caption) base += (c == '/' || (static_cast<unsigned char>(c) < ' ')) ? '_' : c;
  base = trim(base);
  // A caption that is empty after trimming falls back to the program's base name.
  if (base.empty()) base = kProgramBaseName;
  base += " " + timeStamp();
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::filesystem::path file = dir / (base + ".xlsx");
  // When "<base>.xlsx" is taken, it tries "<base> (2).xlsx", then "(3)", and so on until a free
  // name is found.
  for (int n = 2; std::filesystem::exists(file); ++n) file = dir / fmt("%s (%d).xlsx", base, n);
  return file;
}

namespace {
bool opened(Host& host, const std::filesystem::path& file, const DocumentOpener& open) {
  try {
    return open ? open(file) : host.openDocument(file.string());
  } catch (const std::exception&) {
    return false;  // no opener at all: the same for the user as no spreadsheet program
  }
}

// Nothing opened the workbook: where it is, and a copy wherever the user wants it.
std::filesystem::path offerElsewhere(Host& host, const std::filesystem::path& file) {
  // Declining the question keeps the temporary file as the result.
  if (!host.question(str(Str::ExportToExcel), strf(Str::SpreadsheetNotOpened, file.string()))) return file;
  FileChoice choice{str(Str::SpreadsheetSaveTitle), {{str(Str::SpreadsheetFileFilter), "*.xlsx"}}, "xlsx",
                    file.filename().string()};
  const auto target = host.chooseSaveFile(choice);
  // A cancelled save dialog also leaves the temporary file as the result.
  if (!target) return file;
  const auto bytes = readFileBytes(file);
  if (!bytes) throw Error(file.string() + ": " + std::strerror(ENOENT));
  // The copy goes to the chosen place; the temporary workbook stays where it is.
  writeFileAtomic(*target, *bytes);
  return *target;
}
}  // namespace

std::optional<std::filesystem::path> exportToSpreadsheet(Host& host, const SpreadsheetTable& table,
                                                         const DocumentOpener& open) {
  // The busy scope covers the whole export, including the question and the save dialog.
  BusyScope busy(host, str(Str::MsgSpreadsheetExport));
  try {
    const std::filesystem::path file = spreadsheetExportPath(table.caption);
    writeSpreadsheet(table, file);
    if (opened(host, file, open)) return file;
    return offerElsewhere(host, file);
  } catch (const std::exception& e) {
    host.error(strf(Str::SpreadsheetExportError, e.what()));
    return std::nullopt;
  }
}

}  // namespace tombaro
