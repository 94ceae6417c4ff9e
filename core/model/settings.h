#pragma once
// The analysis settings file "Tombaro_6r49.ini": sections GLOBAL, STAKES, CDL, SHREDDING, PROXY
// NETWORK and CATALOGUE, each loaded and saved as a whole through one open-change-flush access.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "model/money.h"
#include "model/numbers.h"

namespace tombaro {

struct PrizeRow {
  std::uint8_t matched = 0;  // matched numbers
  Money prize = 0;
  friend bool operator==(const PrizeRow&, const PrizeRow&) = default;
};

// The analysis settings every statistic reads.
struct TConfigData {
  std::int32_t matrixCols = kDefaultMatrixCols;    // 1..49
  std::int32_t channelSize = kDefaultChannelSize;  // 3..49
  Money stakeCost = 0;
  std::int32_t maxStake = kNumbersPerDraw;
  std::vector<PrizeRow> prizes;
  long double weightCount = 0;
  long double weightDeviation = -1;
  long double weightLevel = 1;
  bool usePercents = false;
  bool useAbsValues = false;
  SegmentMap segments = defaultSegmentMap();
  friend bool operator==(const TConfigData&, const TConfigData&) = default;
};

// Bits of the settings change mask: which precomputed files depend on the changed setting.
enum ConfigChange : unsigned {
  kChangeChannel = 8,
  kChangeMatrix = 16,
  kChangeSegments = 32,
  kChangeShredding = 4096,
};
// 16 when the matrix columns changed, 8 the channel size, 32 the segment map text.
unsigned configChangeMask(const TConfigData& before, const TConfigData& after);

// Generation modes 0..4 (combs/generation.h names them).
inline constexpr int kGenerationModes = 5;

struct GenerationSettings {
  int mode = 0;  // 0..kGenerationModes-1
  std::string parameters;  // at most 255 characters
};

inline constexpr int kShreddingFormulas = 3;
struct TShreddingData {
  std::array<std::string, kShreddingFormulas> formulas{"(n1+n2+n3)/(n4+n5+n6)", "(n4+n5+n6)/(n1+n2+n3)",
                                                       "(n1+n3+n5)/(n2+n4+n6)"};
  std::array<int, kShreddingFormulas> digits{2, 2, 2};
  friend bool operator==(const TShreddingData&, const TShreddingData&) = default;
};

struct ProxySettings {
  int mode = 0;  // 0 none, 1 automatic, 2 manual
  std::string server;
  int port = 80;
  std::string username;
  std::string password;
  friend bool operator==(const ProxySettings&, const ProxySettings&) = default;
};

// Addresses of the outside services.
struct NetworkSettings {
  std::string resultsSite;   // scheme and host of the lottery operator, e.g. https://host
  std::string proxyListUrl;  // the public proxy-list page
  std::string vendorSite;    // scheme and host of the vendor's server
  std::string updateConfig;  // the update configuration: an https:// address or a file path
  std::string caFile;        // a PEM file of certificates trusted besides the system's
  std::string catalogueSite; // scheme, host and optional port of the catalogue server
};

// The user as the online catalogues know him (section CATALOGUE).
struct CatalogueUser {
  std::string name;       // UserName: the author name of what the user publishes
  std::string mail;       // UserMail: the user's e-mail address
  std::string deviceKey;  // DeviceKey: this installation's secret key, made at first use
};

// The settings file exists but cannot be read; the text is the whole message for the user
// ("Ошибка чтения файла конфигурации!\r\r<file>: <reason>"). Nothing is written over such a file.
class SettingsReadError : public Error {
 public:
  using Error::Error;
};

class IniFile;

class AnalysisSettings {
 public:
  explicit AnalysisSettings(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

  // A missing file or key, a value that does not read as its type or lies outside the range the
  // settings dialog allows gives the default. Loads throw SettingsReadError when the file exists
  // but cannot be read; saves throw Error, writing nothing, then and on a write failure.
  TConfigData loadConfig() const;
  void saveConfig(const TConfigData& config) const;  // throws Error
  GenerationSettings loadGeneration() const;
  void saveGeneration(const GenerationSettings& g) const;
  TShreddingData loadShredding() const;
  void saveShredding(const TShreddingData& s) const;
  ProxySettings loadProxy() const;
  void saveProxy(const ProxySettings& p) const;
  NetworkSettings loadNetwork() const;
  void saveNetwork(const NetworkSettings& n) const;
  CatalogueUser loadCatalogueUser() const;
  void saveCatalogueUser(const CatalogueUser& u) const;

  // Every key the program reads from the file with its effective value, as
  // ("SECTION.Key", value), in the order of the sections above.
  std::vector<std::pair<std::string, std::string>> effectiveValues() const;

  // The same from the settings file's text already read.
  static TConfigData configFrom(const IniFile& ini);
  static GenerationSettings generationFrom(const IniFile& ini);
  static TShreddingData shreddingFrom(const IniFile& ini);
  static ProxySettings proxyFrom(const IniFile& ini);
  static NetworkSettings networkFrom(const IniFile& ini);
  static CatalogueUser catalogueUserFrom(const IniFile& ini);
  static std::vector<std::pair<std::string, std::string>> effectiveValuesFrom(const IniFile& ini);

 private:
  std::filesystem::path file_;
};

}  // namespace tombaro
