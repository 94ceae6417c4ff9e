/*
 * Loads and saves each settings group of the analysis settings file through IniFile, under the
 * section names below. Each load reads the file once through readSettingsFile and hands it to a
 * static ...From function, which reads most numeric keys with a default and an allowed range;
 * effectiveValuesFrom runs all six of these over one parsed file and lists the results as text.
 * Each save passes IniFile::update a lambda that rewrites every key of its group. configChangeMask
 * compares two configurations to tell which precomputed data depend on what changed.
 */
#include "model/settings.h"

#include <cmath>

#include "base/error.h"
#include "base/format.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro {

namespace {
constexpr const char* kGlobal = "GLOBAL";
constexpr const char* kStakes = "STAKES";
constexpr const char* kCdl = "CDL";
constexpr const char* kShredding = "SHREDDING";
constexpr const char* kProxy = "PROXY";
constexpr const char* kNetwork = "NETWORK";
constexpr const char* kCatalogue = "CATALOGUE";
// Applied through utf8Left both when the generation parameters are read and when they are saved.
constexpr std::size_t kMaxGenerationParameters = 255;
// Prize rows read at most; the dialog stores seven.
constexpr int kMaxPrizeRows = 1000;
// The weight fields of the dialog.
constexpr long double kMaxWeight = 1e9;

// Every key is read within the range the settings dialog allows; outside it reads as the default.
int readInRange(const IniFile& ini, std::string_view section, std::string_view key, int def, int lo, int hi) {
  const int v = ini.readInt(section, key, def);
  // An out-of-range value gives the default instead of being clamped, e.g. MatrixCols=60 reads as
  // 7.
  return (v < lo || v > hi) ? def : v;
}

long double readFloatInRange(const IniFile& ini, std::string_view section, std::string_view key, long double def,
                             long double lo, long double hi) {
  const long double v = ini.readFloat(section, key, def);
  // NaN and infinities also fall back to def, because isfinite is tested before the range.
  return (std::isfinite(v) && v >= lo && v <= hi) ? v : def;
}

// An amount of money: never negative (the dialog takes digits only), never beyond what it holds.
Money readMoney(const IniFile& ini, std::string_view section, std::string_view key) {
  // A missing, negative or oversized amount reads as 0, and the range keeps the precondition of
  // moneyFromFloat.
  return moneyFromFloat(readFloatInRange(ini, section, key, 0, 0, kMaxMoneyValue));
}

// The file, or SettingsReadError when it exists but cannot be read.
IniFile readSettingsFile(const std::filesystem::path& file) {
  try {
    return IniFile::load(file);
  } catch (const Error& e) {
    // Any Error from loading is rethrown as SettingsReadError, with the loader's message placed
    // into the user's message.
    throw SettingsReadError(strf(Str::ConfigReadError, e.what()));
  }
}

// Keys count from 1 while k counts from 0: k = 0 gives "Formula1" and "Formula1Digits".
std::string formulaKey(int k) { return "Formula" + std::to_string(k + 1); }
std::string digitsKey(int k) { return "Formula" + std::to_string(k + 1) + "Digits"; }
}  // namespace

unsigned configChangeMask(const TConfigData& before, const TConfigData& after) {
  unsigned mask = 0;
  if (before.matrixCols != after.matrixCols) mask |= kChangeMatrix;
  if (before.channelSize != after.channelSize) mask |= kChangeChannel;
  // The maps are compared as their 49-digit texts.
  if (segmentMapToText(before.segments) != segmentMapToText(after.segments)) mask |= kChangeSegments;
  return mask;
}

TConfigData AnalysisSettings::loadConfig() const { return configFrom(readSettingsFile(file_)); }

TConfigData AnalysisSettings::configFrom(const IniFile& ini) {
  TConfigData c;
  c.matrixCols = readInRange(ini, kGlobal, "MatrixCols", kDefaultMatrixCols, 1, kHighestNumber);
  // The segment text has no range of its own; segmentMapFromText puts 1 for every character that
  // is no digit 1..9 and for a text that is too short.
  c.segments = segmentMapFromText(ini.readString(kGlobal, "MatrixSegments", ""));
  c.channelSize = readInRange(ini, kGlobal, "ChannelSize", kDefaultChannelSize, kMinChannelSize, kHighestNumber);
  c.stakeCost = readMoney(ini, kStakes, "Cost");
  // At least six numbers make a stake, so the lowest value and the default are both
  // kNumbersPerDraw.
  c.maxStake = readInRange(ini, kStakes, "MaxStake", kNumbersPerDraw, kNumbersPerDraw, kHighestNumber);
  // The cap bounds the loop below; a count outside 0..1000 reads as no prize rows at all.
  const int profits = readInRange(ini, kStakes, "Profits", 0, 0, kMaxPrizeRows);
  for (int i = 0; i < profits; ++i) {
    PrizeRow row;
    // Row keys count from 0 (Profit_0_Overlap); a matched count outside 0..6 reads as 0.
    row.matched = static_cast<std::uint8_t>(readInRange(ini, kStakes, fmt("Profit_%d_Overlap", i), 0, 0, kNumbersPerDraw));
    row.prize = readMoney(ini, kStakes, fmt("Profit_%d_Profit", i));
    // Each row up to the count is kept, even one whose keys are missing, which gives matched 0 and
    // prize 0.
    c.prizes.push_back(row);
  }
  // The defaults 0, -1 and 1 are the same as the defaults of the TConfigData fields.
  c.weightCount = readFloatInRange(ini, kCdl, "Count", 0, -kMaxWeight, kMaxWeight);
  c.weightDeviation = readFloatInRange(ini, kCdl, "Deviation", -1, -kMaxWeight, kMaxWeight);
  c.weightLevel = readFloatInRange(ini, kCdl, "Level", 1, -kMaxWeight, kMaxWeight);
  // Any positive integer means true; 0, a negative value or a missing key mean false.
  c.usePercents = ini.readInt(kCdl, "UsePercents", 0) > 0;
  c.useAbsValues = ini.readInt(kCdl, "UseAbsValues", 0) > 0;
  return c;
}

void AnalysisSettings::saveConfig(const TConfigData& c) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.writeInt(kGlobal, "MatrixCols", c.matrixCols);
    ini.write(kGlobal, "MatrixSegments", segmentMapToText(c.segments));
    ini.writeInt(kGlobal, "ChannelSize", c.channelSize);
    // Money is written as a float of whole units, e.g. a count of 12500 as 1.25, the form
    // readMoney reads back.
    ini.writeFloat(kStakes, "Cost", moneyToFloat(c.stakeCost));
    ini.writeInt(kStakes, "MaxStake", c.maxStake);
    // Rows beyond the new count would be read back by nobody: drop them.
    const int oldCount = readInRange(ini, kStakes, "Profits", 0, 0, kMaxPrizeRows);
    for (int i = static_cast<int>(c.prizes.size()); i < oldCount; ++i) {
      ini.eraseKey(kStakes, fmt("Profit_%d_Overlap", i));
      ini.eraseKey(kStakes, fmt("Profit_%d_Profit", i));
    }
    // The new count is written first, then one Overlap and one Profit key per row, counting from 0
    // as configFrom reads them.
    ini.writeInt(kStakes, "Profits", static_cast<long long>(c.prizes.size()));
    for (std::size_t i = 0; i < c.prizes.size(); ++i) {
      ini.writeInt(kStakes, fmt("Profit_%d_Overlap", i), c.prizes[i].matched);
      ini.writeFloat(kStakes, fmt("Profit_%d_Profit", i), moneyToFloat(c.prizes[i].prize));
    }
    ini.writeFloat(kCdl, "Count", c.weightCount);
    ini.writeFloat(kCdl, "Deviation", c.weightDeviation);
    ini.writeFloat(kCdl, "Level", c.weightLevel);
    ini.writeInt(kCdl, "UsePercents", c.usePercents ? 1 : 0);
    ini.writeInt(kCdl, "UseAbsValues", c.useAbsValues ? 1 : 0);
  });
}

GenerationSettings AnalysisSettings::loadGeneration() const { return generationFrom(readSettingsFile(file_)); }

GenerationSettings AnalysisSettings::generationFrom(const IniFile& ini) {
  GenerationSettings g;
  // A mode outside 0..4 reads as 0.
  g.mode = readInRange(ini, kGlobal, "CombsGenerateMode", 0, 0, kGenerationModes - 1);
  // The text is cut to 255 characters when read as well as when saved, so a longer value edited
  // into the file is cut the same way.
  g.parameters = utf8Left(ini.readString(kGlobal, "CombsGenerateParameters", ""), kMaxGenerationParameters);
  return g;
}

void AnalysisSettings::saveGeneration(const GenerationSettings& g) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.writeInt(kGlobal, "CombsGenerateMode", g.mode);
    ini.write(kGlobal, "CombsGenerateParameters", utf8Left(g.parameters, kMaxGenerationParameters));
  });
}

TShreddingData AnalysisSettings::loadShredding() const { return shreddingFrom(readSettingsFile(file_)); }

TShreddingData AnalysisSettings::shreddingFrom(const IniFile& ini) {
  TShreddingData s;
  for (int k = 0; k < kShreddingFormulas; ++k) {
    // The default of each slot is its built-in formula and digit count, so a missing key keeps
    // that slot's default; digits outside 1..9 read as 2.
    s.formulas[k] = ini.readString(kShredding, formulaKey(k), s.formulas[k]);
    s.digits[k] = readInRange(ini, kShredding, digitsKey(k), s.digits[k], 1, 9);
  }
  return s;
}

void AnalysisSettings::saveShredding(const TShreddingData& s) const {
  IniFile::update(file_, [&](IniFile& ini) {
    for (int k = 0; k < kShreddingFormulas; ++k) {
      ini.write(kShredding, formulaKey(k), s.formulas[k]);
      ini.writeInt(kShredding, digitsKey(k), s.digits[k]);
    }
  });
}

ProxySettings AnalysisSettings::loadProxy() const { return proxyFrom(readSettingsFile(file_)); }

ProxySettings AnalysisSettings::proxyFrom(const IniFile& ini) {
  ProxySettings p;
  p.server = ini.readString(kProxy, "ProxyServer", "");
  // A mode other than 0..2 means no proxy.
  p.mode = ini.readInt(kProxy, "ProxyMode", p.server.empty() ? 0 : 2);
  if (p.mode < 0 || p.mode > 2) p.mode = 0;
  // A port outside 0..65535 reads as 80.
  p.port = readInRange(ini, kProxy, "ProxyPort", 80, 0, 65535);
  p.username = ini.readString(kProxy, "ProxyUsername", "");
  p.password = ini.readString(kProxy, "ProxyPassword", "");
  return p;
}

void AnalysisSettings::saveProxy(const ProxySettings& p) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.writeInt(kProxy, "ProxyMode", p.mode);
    ini.write(kProxy, "ProxyServer", p.server);
    ini.writeInt(kProxy, "ProxyPort", p.port);
    ini.write(kProxy, "ProxyUsername", p.username);
    ini.write(kProxy, "ProxyPassword", p.password);
  });
}

NetworkSettings AnalysisSettings::loadNetwork() const { return networkFrom(readSettingsFile(file_)); }

NetworkSettings AnalysisSettings::networkFrom(const IniFile& ini) {
  NetworkSettings n;
  // The addresses are taken as they stand; a missing key gives an empty text.
  n.resultsSite = ini.readString(kNetwork, "ResultsSite", "");
  n.proxyListUrl = ini.readString(kNetwork, "ProxyListUrl", "");
  n.vendorSite = ini.readString(kNetwork, "VendorSite", "");
  n.updateConfig = ini.readString(kNetwork, "UpdateConfig", "");
  n.caFile = ini.readString(kNetwork, "CaFile", "");
  n.catalogueSite = ini.readString(kNetwork, "CatalogueSite", "");
  return n;
}

void AnalysisSettings::saveNetwork(const NetworkSettings& n) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.write(kNetwork, "ResultsSite", n.resultsSite);
    ini.write(kNetwork, "ProxyListUrl", n.proxyListUrl);
    ini.write(kNetwork, "VendorSite", n.vendorSite);
    ini.write(kNetwork, "UpdateConfig", n.updateConfig);
    ini.write(kNetwork, "CaFile", n.caFile);
    ini.write(kNetwork, "CatalogueSite", n.catalogueSite);
  });
}

CatalogueUser AnalysisSettings::loadCatalogueUser() const { return catalogueUserFrom(readSettingsFile(file_)); }

CatalogueUser AnalysisSettings::catalogueUserFrom(const IniFile& ini) {
  // The braces follow the field order of CatalogueUser: name, mail, deviceKey.
  return {ini.readString(kCatalogue, "UserName", ""), ini.readString(kCatalogue, "UserMail", ""),
          ini.readString(kCatalogue, "DeviceKey", "")};
}

void AnalysisSettings::saveCatalogueUser(const CatalogueUser& u) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.write(kCatalogue, "UserName", u.name);
    ini.write(kCatalogue, "UserMail", u.mail);
    ini.write(kCatalogue, "DeviceKey", u.deviceKey);
  });
}

std::vector<std::pair<std::string, std::string>> AnalysisSettings::effectiveValues() const {
  return effectiveValuesFrom(readSettingsFile(file_));
}

std::vector<std::pair<std::string, std::string>> AnalysisSettings::effectiveValuesFrom(const IniFile& ini) {
  // Every group is parsed exactly as its load would parse it, so the listing shows the values the
  // program uses, with ranges and defaults applied, not the raw text.
  const TConfigData c = configFrom(ini);
  const GenerationSettings g = generationFrom(ini);
  const TShreddingData s = shreddingFrom(ini);
  const ProxySettings p = proxyFrom(ini);
  const NetworkSettings n = networkFrom(ini);
  const CatalogueUser u = catalogueUserFrom(ini);
  // Floats are narrowed to double for formatShortest.
  auto f = [](long double v) { return formatShortest(static_cast<double>(v)); };
  // An amount is shown in whole units, as saved, e.g. 12500 as 1.25.
  auto money = [](Money m) { return formatShortest(static_cast<double>(moneyToFloat(m))); };
  std::vector<std::pair<std::string, std::string>> r = {
      {"GLOBAL.MatrixCols", std::to_string(c.matrixCols)},
      {"GLOBAL.MatrixSegments", segmentMapToText(c.segments)},
      {"GLOBAL.ChannelSize", std::to_string(c.channelSize)},
      {"GLOBAL.CombsGenerateMode", std::to_string(g.mode)},
      {"GLOBAL.CombsGenerateParameters", g.parameters},
      {"STAKES.Cost", money(c.stakeCost)},
      {"STAKES.MaxStake", std::to_string(c.maxStake)},
      {"STAKES.Profits", std::to_string(c.prizes.size())},
  };
  for (std::size_t i = 0; i < c.prizes.size(); ++i) {
    r.emplace_back(fmt("STAKES.Profit_%d_Overlap", i), std::to_string(c.prizes[i].matched));
    r.emplace_back(fmt("STAKES.Profit_%d_Profit", i), money(c.prizes[i].prize));
  }
  r.emplace_back("CDL.Count", f(c.weightCount));
  r.emplace_back("CDL.Deviation", f(c.weightDeviation));
  r.emplace_back("CDL.Level", f(c.weightLevel));
  r.emplace_back("CDL.UsePercents", c.usePercents ? "1" : "0");
  r.emplace_back("CDL.UseAbsValues", c.useAbsValues ? "1" : "0");
  // All three formulas come first, then all three digit counts; saveShredding writes the two keys
  // of each formula together.
  for (int k = 0; k < kShreddingFormulas; ++k) r.emplace_back("SHREDDING." + formulaKey(k), s.formulas[k]);
  for (int k = 0; k < kShreddingFormulas; ++k)
    r.emplace_back("SHREDDING." + digitsKey(k), std::to_string(s.digits[k]));
  // PROXY follows SHREDDING, then NETWORK and CATALOGUE.
  r.emplace_back("PROXY.ProxyMode", std::to_string(p.mode));
  r.emplace_back("PROXY.ProxyServer", p.server);
  r.emplace_back("PROXY.ProxyPort", std::to_string(p.port));
  r.emplace_back("PROXY.ProxyUsername", p.username);
  r.emplace_back("PROXY.ProxyPassword", p.password);
  r.emplace_back("NETWORK.ResultsSite", n.resultsSite);
  r.emplace_back("NETWORK.ProxyListUrl", n.proxyListUrl);
  r.emplace_back("NETWORK.VendorSite", n.vendorSite);
  r.emplace_back("NETWORK.UpdateConfig", n.updateConfig);
  r.emplace_back("NETWORK.CaFile", n.caFile);
  r.emplace_back("NETWORK.CatalogueSite", n.catalogueSite);
  r.emplace_back("CATALOGUE.UserName", u.name);
  r.emplace_back("CATALOGUE.UserMail", u.mail);
  r.emplace_back("CATALOGUE.DeviceKey", u.deviceKey);
  return r;
}

}  // namespace tombaro
