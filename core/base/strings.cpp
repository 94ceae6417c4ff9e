/*
 * Keeps the user-facing strings in a table indexed by Str. The table is first filled from the
 * built-in texts of the definition file and can be replaced by a language module made of Key=Text
 * lines. str reads the current table, loadLanguageModule builds a whole new table and moves it in,
 * and resetLanguage restores the built-in texts. builtinLanguageModule writes the built-in texts
 * out in the module format.
 */
#include "base/strings.h"

#include <array>
#include <unordered_map>

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

namespace tombaro {

namespace {
struct Entry {
  std::string_view key;
  std::string_view text;
};

constexpr Entry kBuiltin[] = {
#define TOMBARO_STR(id, text) {#id, text},
#include "base/strings/all.def"
#undef TOMBARO_STR
};
// Ids index this array by their numeric value, so the definition file must give one entry for each
// Str value, lined up with the enum.
static_assert(std::size(kBuiltin) == kStringCount);

std::array<std::string, kStringCount>& current() {
  static std::array<std::string, kStringCount> table = [] {
    std::array<std::string, kStringCount> t;
    for (std::size_t i = 0; i < kStringCount; ++i) t[i] = std::string(kBuiltin[i].text);
    return t;
  }();
  return table;
}
}  // namespace

const std::string& str(Str id) { return current()[static_cast<std::size_t>(id)]; }
std::string_view strKey(Str id) { return kBuiltin[static_cast<std::size_t>(id)].key; }
std::string_view builtinText(Str id) { return kBuiltin[static_cast<std::size_t>(id)].text; }

void resetLanguage() {
  for (std::size_t i = 0; i < kStringCount; ++i) current()[i] = std::string(kBuiltin[i].text);
}

std::string escapeModuleText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string unescapeModuleText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end is copied as is, and an unknown escape such as \q keeps both
    // characters, so the output of escapeModuleText always reads back unchanged.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char n = text[++i];
      switch (n) {
        case 'r': out.push_back('\r'); break;
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case '\\': out.push_back('\\'); break;
        default: out.push_back('\\'); out.push_back(n);
      }
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void loadLanguageModule(const std::filesystem::path& file) {
  const auto bytes = readFileBytes(file);
  if (!bytes) throw Error(file.string());
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < kStringCount; ++i) index.emplace(kBuiltin[i].key, i);

  std::array<std::string, kStringCount> table;
  // Starting from the built-in texts means that keys the module leaves out keep their built-in
  // wording.
  for (std::size_t i = 0; i < kStringCount; ++i) table[i] = std::string(kBuiltin[i].text);
  std::string_view content(*bytes);
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  int lineNo = 0;
  for (const std::string& raw : split(content, "\n")) {
    ++lineNo;
    std::string_view line(raw);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trimView(line).empty() || trimView(line).starts_with('#')) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
      throw Error(fmt(builtinText(Str::LanguageBadLine), lineNo, std::string(line)));
    const auto it = index.find(trimView(line.substr(0, eq)));
    // The key is trimmed but the value is not; unknown keys are skipped, and a repeated key keeps
    // its last value.
    if (it != index.end()) table[it->second] = unescapeModuleText(line.substr(eq + 1));
  }
  // This line is reached only when the whole file has parsed, so a bad line throws first and
  // leaves the previous language in force.
  current() = std::move(table);
}

std::string builtinLanguageModule() {
  std::string out = "# Tombaro 6/49 language module: UTF-8, one Key=Text per line, escapes \\r \\n \\t \\\\.\n";
  // Writes every key in the order of the built-in table, in the format that loadLanguageModule
  // reads back.
  for (const Entry& e : kBuiltin) {
    out += e.key;
    out += '=';
    out += escapeModuleText(e.text);
    out += '\n';
  }
  return out;
}

}  // namespace tombaro
