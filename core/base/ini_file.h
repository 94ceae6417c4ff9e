#pragma once
// INI text files (Windows-1251 on disk). A document keeps every line it read, so that writing one
// key or section leaves every other section, key and comment as it was. Section and key names
// compare case-insensitively.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tombaro {

class IniFile {
 public:
  IniFile() = default;
  // A missing file gives an empty document; one that exists but cannot be read throws Error
  // "<path>: <reason>", so that nothing is ever written over it.
  static IniFile load(const std::filesystem::path& path);
  // For reads that fall back to defaults: an unreadable file gives an empty document too.
  static IniFile loadOrEmpty(const std::filesystem::path& path);
  static IniFile parse(std::string_view utf8Text);

  // Opens the file, lets `change` edit it and flushes it at once (temporary file and rename). Throws
  // Error, writing nothing, when the file exists but cannot be read.
  static void update(const std::filesystem::path& path, const std::function<void(IniFile&)>& change);

  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  void write(std::string_view section, std::string_view key, std::string_view value);
  void eraseKey(std::string_view section, std::string_view key);
  void eraseSection(std::string_view section);
  bool hasSection(std::string_view section) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  // Typed reads: a missing key or a value that does not read as the type gives the default.
  std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
  int readInt(std::string_view section, std::string_view key, int def) const;
  bool readBool(std::string_view section, std::string_view key, bool def) const;
  long double readFloat(std::string_view section, std::string_view key, long double def) const;
  void writeInt(std::string_view section, std::string_view key, long long value);
  void writeBool(std::string_view section, std::string_view key, bool value);
  // In the user's notation (current decimal separator), up to 15 significant digits.
  void writeFloat(std::string_view section, std::string_view key, long double value);

  std::string text() const;  // UTF-8, CRLF line ends
  void save(const std::filesystem::path& path) const;

 private:
  struct Line {
    std::string key;    // empty for comments and blank lines
    std::string value;
    std::string raw;    // the line as read, for comments and blank lines
  };
  struct Section {
    std::string name;   // empty for the lines before the first section
    std::vector<Line> lines;
  };
  Section* findSection(std::string_view name);
  const Section* findSection(std::string_view name) const;

  std::vector<Section> sections_;
};

// Float text as the settings files hold it.
std::string floatSettingText(long double value);

}  // namespace tombaro
