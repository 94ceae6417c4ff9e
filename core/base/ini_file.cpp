/*
 * Keeps an INI file as ordered sections of lines, each either a key=value pair or a raw line kept
 * word for word (comments, blank lines, anything else), so a load, change and save keeps what it
 * did not touch. The first section is the unnamed part before any header. Section and key lookups
 * compare case-insensitively as UTF-8 and stop at the first match. Files are read as Windows-1251,
 * text() joins lines with CR LF, and save rewrites the file atomically.
 */
#include "base/ini_file.h"

#include <algorithm>

#include "base/codec.h"
#include "base/files.h"
#include "base/format.h"
#include "base/text.h"

namespace tombaro {

// Empty only when the file does not exist. A file that exists but cannot be read throws through
// readFileInto, so update never overwrites it with an empty file. loadOrEmpty, by contrast, treats
// every read failure as empty.
IniFile IniFile::load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return IniFile{};
  std::string bytes;
  readFileInto(path, bytes);
  return parse(cp1251ToUtf8(bytes));
}

IniFile IniFile::loadOrEmpty(const std::filesystem::path& path) {
  const auto text = readTextFile(path);
  return text ? parse(*text) : IniFile{};
}

IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  ini.sections_.push_back(Section{});
  // Splitting on "\n" and dropping a trailing '\r' lets LF and CR LF files parse alike.
  for (const std::string& rawLine : split(text, "\n")) {
    std::string_view line(rawLine);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view t = trimView(line);
    // The header is detected on the trimmed line and its name is trimmed too: "[ Main ]" becomes
    // "Main".
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      ini.sections_.push_back(Section{trim(t.substr(1, t.size() - 2)), {}});
      continue;
    }
    Line l;
    const auto eq = line.find('=');
    // A line is a pair only when it has '=', does not start with ';' after trimming, and has a
    // non-empty key. So "=x" and "; a=b" stay raw. Key and value are trimmed: "a = b " gives "a"
    // and "b".
    if (eq != std::string_view::npos && !t.starts_with(';') && !trimView(line.substr(0, eq)).empty()) {
      l.key = trim(line.substr(0, eq));
      l.value = trim(line.substr(eq + 1));
    } else {
      l.raw = std::string(line);
    }
    ini.sections_.back().lines.push_back(std::move(l));
  }
  // A trailing newline leaves one empty line behind: drop it.
  auto& last = ini.sections_.back().lines;
  if (!last.empty() && last.back().key.empty() && last.back().raw.empty()) last.pop_back();
  return ini;
}

void IniFile::update(const std::filesystem::path& path, const std::function<void(IniFile&)>& change) {
  IniFile ini = load(path);
  change(ini);
  ini.save(path);
}

IniFile::Section* IniFile::findSection(std::string_view name) {
  for (auto& s : sections_)
    if (!s.name.empty() && iequalsUtf8(s.name, name)) return &s;
  return nullptr;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
  // Reuses the non-const search, which only reads.
  return const_cast<IniFile*>(this)->findSection(name);
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  for (const Line& l : s->lines)
    if (!l.key.empty() && iequalsUtf8(l.key, key)) return l.value;
  return std::nullopt;
}

// An existing key is updated in place and keeps its position. A missing section is appended at the
// end, after a blank line only when the previous section is named and does not already end in a
// blank line.
void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = findSection(section);
  if (!s) {
    // Keep a blank line between sections, as the files written by other tools have.
    Section& last = sections_.empty() ? sections_.emplace_back() : sections_.back();
    if (!last.lines.empty() && !(last.lines.back().key.empty() && last.lines.back().raw.empty()) &&
        !last.name.empty())
      last.lines.push_back(Line{});
    sections_.push_back(Section{std::string(section), {}});
    s = &sections_.back();
  }
  for (Line& l : s->lines)
    if (!l.key.empty() && iequalsUtf8(l.key, key)) {
      l.value = std::string(value);
      return;
    }
  // New keys go after the section's last key, before trailing blank lines.
  auto pos = s->lines.end();
  while (pos != s->lines.begin() && std::prev(pos)->key.empty() && trimView(std::prev(pos)->raw).empty()) --pos;
  s->lines.insert(pos, Line{std::string(key), std::string(value), {}});
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
  Section* s = findSection(section);
  if (!s) return;
  // Removes every line with that key, not just the first.
  std::erase_if(s->lines, [&](const Line& l) { return !l.key.empty() && iequalsUtf8(l.key, key); });
}

void IniFile::eraseSection(std::string_view section) {
  // Removes every named section with that name; the unnamed first section is never erased.
  std::erase_if(sections_, [&](const Section& s) { return !s.name.empty() && iequalsUtf8(s.name, section); });
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::vector<std::string> IniFile::sections() const {
  std::vector<std::string> r;
  for (const auto& s : sections_)
    if (!s.name.empty()) r.push_back(s.name);
  return r;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> r;
  if (const Section* s = findSection(section))
    for (const Line& l : s->lines)
      if (!l.key.empty()) r.push_back(l.key);
  return r;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = read(section, key);
  return v ? *v : std::string(def);
}

// A value that does not parse as an integer also gives def.
int IniFile::readInt(std::string_view section, std::string_view key, int def) const {
  const auto v = read(section, key);
  if (!v) return def;
  const auto n = parseInt(*v);
  return n ? *n : def;
}

// Any non-zero integer reads as true; text such as "yes" is not an integer and gives def.
bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
  return readInt(section, key, def ? 1 : 0) != 0;
}

long double IniFile::readFloat(std::string_view section, std::string_view key, long double def) const {
  const auto v = read(section, key);
  if (!v) return def;
  const auto f = parseFloat(*v);
  return f ? *f : def;
}

void IniFile::writeInt(std::string_view section, std::string_view key, long long value) {
  write(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  write(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(std::string_view section, std::string_view key, long double value) {
  write(section, key, floatSettingText(value));
}

std::string IniFile::text() const {
  std::string out;
  for (const auto& s : sections_) {
    if (!s.name.empty()) out += "[" + s.name + "]\r\n";
    for (const Line& l : s.lines) {
      out += l.key.empty() ? l.raw : l.key + "=" + l.value;
      out += "\r\n";
    }
  }
  return out;
}

void IniFile::save(const std::filesystem::path& path) const { writeTextFileAtomic(path, text()); }

// Goes through fmt, so the current NumberFormat's decimal separator is used: with a comma format,
// 2.5 is written "2,5".
std::string floatSettingText(long double value) {
  std::string s = fmt("%.15g", value);
  return s;
}

}  // namespace tombaro
