/*
 * Converts between a script's UTF-8 lines and its Windows-1251 file bytes. For writing, lines are
 * joined with CR LF and encoded. For reading, bytes are refused if they hold a NUL, then decoded
 * and split on CR LF, LF or CR.
 */
#include "scripts/script_file.h"

#include <cerrno>
#include <cstring>

#include "base/codec.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"

namespace tombaro {

ScriptText splitScriptText(std::string_view text) {
  ScriptText lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(begin, i - begin));
    // A CR directly followed by LF is one break, so "a\r\nb\n" gives "a", "b", while "a\n\nb"
    // gives "a", "", "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) lines.emplace_back(text.substr(begin));
  return lines;
}

std::string joinScriptText(const ScriptText& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string encodeScriptFile(const ScriptText& lines) { return utf8ToCp1251(joinScriptText(lines)); }

ScriptText decodeScriptFile(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) throw Error(str(Str::ScriptNotText));
  return splitScriptText(cp1251ToUtf8(bytes));
}

ScriptText readScriptFile(const std::filesystem::path& file) {
  errno = 0;
  const auto bytes = readFileBytes(file);
  // When the read fails without setting errno, EIO supplies the message text.
  if (!bytes) throw Error(std::strerror(errno != 0 ? errno : EIO));
  return decodeScriptFile(*bytes);
}

void writeScriptFile(const std::filesystem::path& file, const ScriptText& lines) {
  writeFileAtomic(file, encodeScriptFile(lines));
}

}  // namespace tombaro
