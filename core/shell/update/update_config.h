#pragma once
// The update configuration ("SelfUpdates.inf" once fetched): an INI text (Windows-1251) with one
// section per program file and "GlobalOptions" for what applies to every program file.
//
//   [Tombaro_6r49]
//   VerId=13.6.1.201
//   Description=Версия 13.6.1.201
//   DownloadUrl=https://updates.example.org/files/Tombaro_6r49_13.6.1.201.run
//   OriginalFileName=Tombaro_6r49_13.6.1.201.run
//   ChecksumSHA256=<64 hexadecimal digits>
//   ChecksumCRC32=<8 hexadecimal digits, optional>
//   DeleteBefore=old.lng;help/old.chm
//   ExecAfter=postinstall.sh
//
// Every name that becomes a path is checked when the file is read: nothing it names may lie
// outside the folder it belongs to.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tombaro {

// The configuration of one program file as read, the lists as written (";"-separated).
struct TrSU_VerData {
  std::string verId;             // newest version, four parts
  std::string description;       // display name of the update
  std::string downloadUrl;       // the package; empty: no update
  std::string originalFileName;  // the name the package is run under
  std::string checksumCrc32;     // 8 hexadecimal digits; empty: not checked
  std::string globalDeleteAfter;
  std::string globalDeleteBefore;
  std::string globalExecAfter;
  std::string globalExecBefore;
  std::string deleteAfter;
  std::string deleteBefore;
  std::string execAfter;
  std::string execBefore;
  std::string checksumSha256;    // 64 hexadecimal digits; required for an install
};

inline constexpr std::string_view kGlobalOptionsSection = "GlobalOptions";

// Reads the configuration for `programName` (the section); a missing VerId gives
// `currentVersion`. A file without that section gives no download address (no update).
// Throws Error when the file is not INI text or a name in the section or in GlobalOptions is
// not allowed.
TrSU_VerData readUpdateConfig(const std::filesystem::path& file, std::string_view programName,
                              std::string_view currentVersion);

// The build number: the fourth part of the version split at ",", "-", "." and "_" (0 when absent
// or not a number).
int buildNumber(std::string_view version);
// An update exists when its build number is larger than the current one and it has a package.
bool updateAvailable(std::string_view currentVersion, const TrSU_VerData& data);

// A version text may hold only digits and the four separators (it becomes part of file names).
bool isVersionText(std::string_view version);
// The entries of a ";"-separated list, each a relative path inside its folder ("\" counts as "/").
// Throws Error naming `key` for an absolute entry or one that climbs out with "..".
std::vector<std::filesystem::path> listEntries(std::string_view list, std::string_view key);

}  // namespace tombaro
