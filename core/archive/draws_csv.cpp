/*
 * Reads and writes the draw CSV files. splitCsvFields breaks a line into fields, csvLineDraw turns
 * those fields into a draw or a refusal, and the CsvImport helper feeds each line of a text or
 * file into the archive while keeping a report of draws added and lines refused. Export builds the
 * text line by line with drawCsvLine and hands it to writeFileAtomic. The Host-facing functions
 * wrap these steps with a busy scope, show errors and warnings, and save the archive after a whole
 * file was read. The command variants first ask for a file through the dialog filter from
 * drawsCsvFileChoice.
 */
#include "archive/draws_csv.h"

#include <bitset>

#include "archive/archive_commands.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/dates.h"
#include "model/text_forms.h"

namespace tombaro {

namespace {

constexpr char kDelimiter = ';';
constexpr char kQuote = '"';
constexpr std::size_t kDateLength = 10;
// A line is read as a numbered draw only with exactly this many fields; one fewer means the number
// comes from nextNumber instead.
constexpr std::size_t kFieldsWithNumber = 2 + kNumbersPerDraw + kExtraNumbers;  // 9
constexpr std::size_t kFieldsWithoutNumber = kFieldsWithNumber - 1;             // 8

// Blanks are every control character and the space.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Strips both ends, so an all-blank line becomes empty and CsvImport::line skips it.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Each quote inside is doubled so splitCsvFields reads it back as one: a"b is written as "a""b".
std::string quotedField(std::string_view s) {
  std::string q(1, kQuote);
  for (char c : s) {
    if (c == kQuote) q += kQuote;
    q += c;
  }
  q += kQuote;
  return q;
}

// A field parseIntOr cannot read becomes 0 instead of throwing: in a value field that fails
// drawCanBe, in the extra field it means no extra number, and as the draw number it makes
// CsvImport skip the line.
int intOrZero(std::string_view s) { return parseIntOr(s, 0); }

}  // namespace

// Walks the line once with index i. Blanks after a field are skipped before looking for the
// delimiter, so text after a blank with no delimiter starts a new field: `1 2;3` gives the three
// fields 1, 2 and 3.
std::vector<std::string> splitCsvFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(line[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string field;
    // A quoted field runs to its closing quote and may hold blanks and delimiters; without a
    // closing quote it takes the rest of the line.
    if (line[i] == kQuote) {
      for (++i; i < n; ++i) {
        if (line[i] != kQuote) {
          field += line[i];
        } else if (i + 1 < n && line[i + 1] == kQuote) {
          field += kQuote;
          ++i;
        } else {
          // The closing quote is stepped over; anything after it up to a delimiter becomes a field
          // of its own, so `"a"b;c` gives a, b and c.
          ++i;
          break;
        }
      }
    } else {
      // An unquoted field is empty when a delimiter comes straight away, so `;;` gives three empty
      // fields, the last one from the trailing case below.
      const std::size_t start = i;
      while (i < n && !isBlank(line[i]) && line[i] != kDelimiter) ++i;
      field.assign(line.substr(start, i - start));
    }
    fields.push_back(std::move(field));
    skipBlanks();
    if (i < n && line[i] == kDelimiter) {
      ++i;
      if (i == n) fields.emplace_back();  // a delimiter at the very end leaves an empty field
      skipBlanks();
    }
  }
  return fields;
}

namespace {
// Six different numbers of 1..49, an extra number of 0..49, a real date or none.
bool drawCanBe(const int (&values)[kNumbersPerDraw], int extra, std::string_view date) {
  // Sized one past the highest number so a value indexes it directly; a value met twice is
  // refused.
  std::bitset<kHighestNumber + 1> seen;
  for (int v : values) {
    if (v < 1 || v > kHighestNumber || seen[static_cast<std::size_t>(v)]) return false;
    seen.set(static_cast<std::size_t>(v));
  }
  if (extra < 0 || extra > kHighestNumber) return false;
  try {
    // The converted date is thrown away; only whether textToDate throws ConvertError decides.
    // Other exception types pass up to the caller.
    textToDate(date);
  } catch (const ConvertError&) {
    return false;
  }
  return true;
}
}  // namespace

// A line of neither 9 nor 8 fields comes back with the default kind OtherFieldCount. Fields are
// taken in order through f, so the 8-field form simply starts one field earlier.
CsvLine csvLineDraw(std::string_view line, int nextNumber) {
  const auto fields = splitCsvFields(line);
  CsvLine result;
  TDrawData& draw = result.draw;
  std::size_t f = 0;
  if (fields.size() == kFieldsWithNumber) {
    draw.Number = intOrZero(fields[f++]);
  } else if (fields.size() == kFieldsWithoutNumber) {
    draw.Number = nextNumber;
  } else {
    return result;
  }
  // Only the first 10 characters of the date field are checked and stored; anything after them is
  // dropped.
  const std::string_view date = std::string_view(fields[f++]).substr(0, kDateLength);
  int values[kNumbersPerDraw];
  for (int& v : values) v = intOrZero(fields[f++]);
  const int extra = intOrZero(fields[f++]);
  // A refused result keeps the Number already set, but CsvImport uses only its kind.
  if (!drawCanBe(values, extra, date)) {
    result.kind = CsvLine::Kind::Refused;
    return result;
  }
  draw.setDate(date);
  // The narrowing casts keep the values because drawCanBe has limited them to 0..49.
  for (int i = 0; i < kNumbersPerDraw; ++i) draw.Values[i] = static_cast<std::uint8_t>(values[i]);
  draw.Extra = static_cast<std::uint8_t>(extra);
  result.kind = CsvLine::Kind::Draw;
  return result;
}

std::string drawCsvLine(const TDrawData& draw) {
  std::string line = numberText(draw.Number);
  line += kDelimiter;
  line += quotedField(draw.date());
  line += kDelimiter;
  line += valuesText(draw.Values);
  line += kDelimiter;
  line += numberText(draw.Extra);
  return line;
}

std::string drawsCsvText(const TDrawsArray& draws) {
  std::string text;
  // About 36 bytes per line, a rough size that spares most reallocations; the exact figure does
  // not matter.
  text.reserve(draws.size() * 36);
  for (const auto& d : draws) {
    text += drawCsvLine(d);
    text += "\r\n";
  }
  return text;
}

std::string refusedLinesText(const CsvImportReport& report) {
  std::vector<std::string> numbers;
  for (std::size_t n : report.firstRefusedLines) numbers.push_back(std::to_string(n));
  std::string lines = join(numbers, ", ");
  // Only the first kReportedRefusedLines line numbers are kept, so the trailing ", ..." marks that
  // more were refused: 7 refused lines with 5 kept read as "3, 8, 9, 12, 20, ...".
  if (static_cast<std::size_t>(report.refused) > report.firstRefusedLines.size()) lines += ", ...";
  return strf(Str::ImportRefusedLines, report.refused, lines);
}

namespace {

// No line of a draw comes near this length; longer ones are passed over unread.
constexpr std::size_t kMaxCsvLine = 4096;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Takes the lines of a CSV text one by one into the archive.
class CsvImport {
 public:
  // sizeBefore_ records the archive's length so undo removes exactly the draws this import
  // appended.
  explicit CsvImport(DrawArchive& archive) : archive_(archive), sizeBefore_(archive.size()) {}

  void line(std::string_view raw, std::size_t number) {
    // Only the first line can carry the mark, and it is removed before trimming.
    if (number == 1 && raw.starts_with(kUtf8ByteOrderMark)) raw.remove_prefix(kUtf8ByteOrderMark.size());
    const std::string_view text = trimBlanks(raw);
    if (text.empty()) return;
    // nextNumber follows the archive's size, not its highest draw number. Each appended draw grows
    // the size, so consecutive 8-field lines get consecutive numbers.
    const CsvLine parsed = csvLineDraw(text, archive_.size() + 1);
    if (parsed.kind == CsvLine::Kind::Refused) {
      ++report_.refused;
      if (report_.firstRefusedLines.size() < kReportedRefusedLines) report_.firstRefusedLines.push_back(number);
      return;
    }
    // Lines of another field count, numbers of 0 or below and numbers already in the archive are
    // dropped without being counted anywhere.
    if (parsed.kind != CsvLine::Kind::Draw || parsed.draw.Number <= 0 || archive_.find(parsed.draw.Number) >= 0)
      return;
    archive_.append(parsed.draw);
    ++report_.added;
  }

  // A read failure: none of the file's draws stays.
  void undo() {
    while (archive_.size() > sizeBefore_) archive_.remove(archive_.size() - 1);
    // The report is cleared to match the archive as it was before the import.
    report_ = {};
  }

  const CsvImportReport& report() const { return report_; }

 private:
  DrawArchive& archive_;
  int sizeBefore_;
  CsvImportReport report_;
};

}  // namespace

CsvImportReport importDrawsCsv(DrawArchive& archive, std::string_view text) {
  CsvImport import(archive);
  // forEachLine hands over each line with its 1-based number, the number kept for refused lines
  // and tested for the byte-order mark.
  forEachLine(text, kMaxCsvLine, [&](std::string_view line, std::size_t n) { import.line(line, n); });
  return import.report();
}

CsvImportReport importDrawsFile(DrawArchive& archive, const std::filesystem::path& csv) {
  CsvImport import(archive);
  try {
    forEachLine(csv, kMaxCsvLine, [&](std::string_view line, std::size_t n) { import.line(line, n); });
  } catch (...) {
    import.undo();
    throw;
  }
  return import.report();
}

void exportDrawsFile(const TDrawsArray& draws, const std::filesystem::path& csv) {
  writeFileAtomic(csv, drawsCsvText(draws));
}

FileChoice drawsCsvFileChoice() {
  FileChoice choice;
  choice.filters.push_back({str(Str::DrawsFileFilter), "*.csv"});
  choice.defaultExtension = "csv";
  return choice;
}

std::optional<int> importDraws(Host& host, DrawArchive& archive, const std::filesystem::path& csv) {
  // The busy scope lasts through the import, the save and the warning.
  BusyScope busy(host, strf(Str::MsgImportingDraws, csv.string()));
  CsvImportReport report;
  try {
    report = importDrawsFile(archive, csv);
  } catch (const Error& e) {
    host.error(e.what());
    return std::nullopt;
  }
  // The archive is saved even when no draw was added, and the warning about refused lines comes
  // only after a successful save.
  if (!saveArchive(host, archive)) return std::nullopt;
  if (report.refused > 0) host.warning(refusedLinesText(report));
  return report.added;
}

bool exportDraws(Host& host, const DrawArchive& archive, const std::filesystem::path& csv) {
  BusyScope busy(host, strf(Str::MsgExportingDraws, csv.string()));
  try {
    // The draws are written in the order the archive holds them.
    exportDrawsFile(archive.draws(), csv);
  } catch (const Error& e) {
    host.error(e.what());
    return false;
  }
  return true;
}

std::optional<int> importDrawsCommand(Host& host, DrawArchive& archive) {
  const auto file = host.chooseOpenFile(drawsCsvFileChoice());
  // A cancelled dialog gives nullopt before anything is read.
  if (!file) return std::nullopt;
  return importDraws(host, archive, *file);
}

bool exportDrawsCommand(Host& host, const DrawArchive& archive) {
  const auto file = host.chooseSaveFile(drawsCsvFileChoice());
  if (!file) return false;
  return exportDraws(host, archive, *file);
}

}  // namespace tombaro
