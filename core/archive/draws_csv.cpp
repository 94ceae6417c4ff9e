#include "archive/draws_csv.h"

#include <cerrno>
#include <cstring>

#include "archive/archive_commands.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/text.h"
#include "model/text_forms.h"

namespace tombaro {

namespace {

constexpr char kDelimiter = ';';
constexpr char kQuote = '"';
constexpr std::size_t kDateLength = 10;
constexpr std::size_t kFieldsWithNumber = 2 + kNumbersPerDraw + kExtraNumbers;  // 9
constexpr std::size_t kFieldsWithoutNumber = kFieldsWithNumber - 1;             // 8

// Blanks are every control character and the space.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string quotedField(std::string_view s) {
  std::string q(1, kQuote);
  for (char c : s) {
    if (c == kQuote) q += kQuote;
    q += c;
  }
  q += kQuote;
  return q;
}

int intOrZero(std::string_view s) { return parseIntOr(s, 0); }

}  // namespace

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
    if (line[i] == kQuote) {
      for (++i; i < n; ++i) {
        if (line[i] != kQuote) {
          field += line[i];
        } else if (i + 1 < n && line[i + 1] == kQuote) {
          field += kQuote;
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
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

std::optional<TDrawData> csvLineDraw(std::string_view line, int nextNumber) {
  const auto fields = splitCsvFields(line);
  std::size_t f = 0;
  TDrawData draw;
  if (fields.size() == kFieldsWithNumber) {
    draw.Number = intOrZero(fields[f++]);
  } else if (fields.size() == kFieldsWithoutNumber) {
    draw.Number = nextNumber;
  } else {
    return std::nullopt;
  }
  draw.setDate(std::string_view(fields[f++]).substr(0, kDateLength));
  for (auto& v : draw.Values) v = static_cast<std::uint8_t>(intOrZero(fields[f++]));
  draw.Extra = static_cast<std::uint8_t>(intOrZero(fields[f++]));
  return draw;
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
  text.reserve(draws.size() * 36);
  for (const auto& d : draws) {
    text += drawCsvLine(d);
    text += "\r\n";
  }
  return text;
}

int importDrawsCsv(DrawArchive& archive, std::string_view text) {
  int added = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimBlanks(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    if (line.empty()) continue;

    const auto draw = csvLineDraw(line, archive.size() + 1);
    if (!draw || draw->Number <= 0 || archive.find(draw->Number) >= 0) continue;
    archive.append(*draw);
    ++added;
  }
  return added;
}

int importDrawsFile(DrawArchive& archive, const std::filesystem::path& csv) {
  errno = 0;
  const auto bytes = readFileBytes(csv);
  if (!bytes) throw Error(csv.string() + ": " + std::strerror(errno ? errno : EIO));
  return importDrawsCsv(archive, *bytes);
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
  BusyScope busy(host, strf(Str::MsgImportingDraws, csv.string()));
  int added = 0;
  try {
    added = importDrawsFile(archive, csv);
  } catch (const Error& e) {
    host.error(e.what());
    return std::nullopt;
  }
  if (!saveArchive(host, archive)) return std::nullopt;
  return added;
}

bool exportDraws(Host& host, const DrawArchive& archive, const std::filesystem::path& csv) {
  BusyScope busy(host, strf(Str::MsgExportingDraws, csv.string()));
  try {
    exportDrawsFile(archive.draws(), csv);
  } catch (const Error& e) {
    host.error(e.what());
    return false;
  }
  return true;
}

std::optional<int> importDrawsCommand(Host& host, DrawArchive& archive) {
  const auto file = host.chooseOpenFile(drawsCsvFileChoice());
  if (!file) return std::nullopt;
  return importDraws(host, archive, *file);
}

bool exportDrawsCommand(Host& host, const DrawArchive& archive) {
  const auto file = host.chooseSaveFile(drawsCsvFileChoice());
  if (!file) return false;
  return exportDraws(host, archive, *file);
}

}  // namespace tombaro
