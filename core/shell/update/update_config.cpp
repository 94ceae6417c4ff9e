/*
 * Reads the fetched update configuration and decides whether an update is on offer. iniText loads
 * and decodes the file and rejects anything that is not line-by-line INI before IniFile parses it.
 * readUpdateConfig fills TrSU_VerData from GlobalOptions and the program's section, validating
 * each list through listEntries and the package name through checkPlainFileName. Versions are
 * compared only by their fourth part.
 */
#include "shell/update/update_config.h"

#include "base/codec.h"
#include "base/error.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

namespace {

constexpr std::string_view kVersionSeparators = ",-._";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The file's text when every line is blank, a comment, a section header or a key=value line.
std::string iniText(const std::filesystem::path& file) {
  std::optional<std::string> bytes = readFileBytes(file);
  if (!bytes) throw Error(strf(Str::UpdFileNotFound, file.string()));
  // Text starting with the UTF-8 byte-order mark is used without it; anything else is taken as
  // Windows-1251 and converted.
  std::string text = bytes->starts_with(kUtf8Bom) ? bytes->substr(kUtf8Bom.size()) : cp1251ToUtf8(*bytes);
  int number = 0;
  for (const std::string& line : split(text, "\n")) {
    ++number;
    const std::string_view t = trimView(line);
    // A line fits when blank, a ';' or '#' comment, a bracketed header, or holding '=' after its
    // first character: 'a=1' fits, '=1' and 'abc' do not.
    const bool fits = t.empty() || t.front() == ';' || t.front() == '#' || (t.front() == '[' && t.back() == ']') ||
                      (t.find('=') != std::string_view::npos && t.front() != '=');
    // A NUL byte also rejects the file; number is the 1-based line named in the error.
    if (!fits || line.find('\0') != std::string::npos) throw Error(strf(Str::UpdNotIni, file.string(), number));
  }
  return text;
}

void checkPlainFileName(const std::string& name) {
  // Empty names, names with '/' or '\', '.' and '..' are refused, since the name is joined to the
  // unpack folder.
  const bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
  if (!plain) throw Error(strf(Str::UpdBadFileName, name));
}

}  // namespace

bool isVersionText(std::string_view version) {
  for (char c : version)
    if ((c < '0' || c > '9') && kVersionSeparators.find(c) == std::string_view::npos) return false;
  return true;
}

int buildNumber(std::string_view version) {
  const std::vector<std::string> parts = split(version, kVersionSeparators);
  if (parts.size() < 4) return 0;
  return parseIntOr(trimView(parts[3]), 0);
}

bool updateAvailable(std::string_view currentVersion, const TrSU_VerData& data) {
  return buildNumber(currentVersion) < buildNumber(data.verId) && !data.downloadUrl.empty();
}

std::vector<std::filesystem::path> listEntries(std::string_view list, std::string_view key) {
  std::vector<std::filesystem::path> entries;
  for (const std::string& word : split(list, ";")) {
    const std::string entry = replaceAll(trim(word), "\\", "/");
    if (entry.empty()) continue;
    const std::filesystem::path path(entry);
    const std::filesystem::path normal = path.lexically_normal();
    bool inside = !path.has_root_name() && !path.has_root_directory() && normal != "." && !normal.empty();
    // 'a/../b' normalises to 'b' but is still refused, because this loop checks the unnormalised
    // parts.
    for (const auto& part : path)
      if (part == "..") inside = false;
    if (!inside) throw Error(strf(Str::UpdBadListEntry, trim(word), key));
    entries.push_back(normal);
  }
  return entries;
}

TrSU_VerData readUpdateConfig(const std::filesystem::path& file, std::string_view programName,
                              std::string_view currentVersion) {
  const IniFile ini = IniFile::parse(iniText(file));
  TrSU_VerData d;
  const auto list = [&](std::string_view section, std::string_view name) {
    std::string value = ini.readString(section, name, "");
    listEntries(value, name);  // throws for a name outside its folder
    return value;
  };
  const auto value = [&](std::string_view name) { return ini.readString(programName, name, ""); };
  d.globalDeleteAfter = list(kGlobalOptionsSection, "DeleteAfter");
  d.globalDeleteBefore = list(kGlobalOptionsSection, "DeleteBefore");
  d.globalExecAfter = list(kGlobalOptionsSection, "ExecAfter");
  d.globalExecBefore = list(kGlobalOptionsSection, "ExecBefore");
  // Without the program's section only the global lists are set and verId equals the current
  // version, so updateAvailable returns false.
  if (!ini.hasSection(programName)) {
    d.verId = std::string(currentVersion);
    return d;
  }
  d.verId = trim(value("VerId"));
  if (d.verId.empty()) d.verId = std::string(currentVersion);
  if (!isVersionText(d.verId)) throw Error(strf(Str::UpdBadVersion, d.verId));
  d.description = value("Description");
  d.downloadUrl = trim(value("DownloadUrl"));
  d.originalFileName = trim(value("OriginalFileName"));
  // A DownloadUrl with an empty OriginalFileName throws here.
  if (!d.originalFileName.empty() || !d.downloadUrl.empty()) checkPlainFileName(d.originalFileName);
  d.checksumCrc32 = trim(value("ChecksumCRC32"));
  d.checksumSha256 = trim(value("ChecksumSHA256"));
  d.deleteAfter = list(programName, "DeleteAfter");
  d.deleteBefore = list(programName, "DeleteBefore");
  d.execAfter = list(programName, "ExecAfter");
  d.execBefore = list(programName, "ExecBefore");
  return d;
}

}  // namespace tombaro
