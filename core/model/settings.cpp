#include "model/settings.h"

#include "base/format.h"
#include "base/ini_file.h"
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
constexpr std::size_t kMaxGenerationParameters = 255;

int readInRange(const IniFile& ini, const char* section, const char* key, int def, int lo, int hi) {
  const int v = ini.readInt(section, key, def);
  return (v < lo || v > hi) ? def : v;
}

std::string formulaKey(int k) { return "Formula" + std::to_string(k + 1); }
std::string digitsKey(int k) { return "Formula" + std::to_string(k + 1) + "Digits"; }
}  // namespace

unsigned configChangeMask(const TConfigData& before, const TConfigData& after) {
  unsigned mask = 0;
  if (before.matrixCols != after.matrixCols) mask |= kChangeMatrix;
  if (before.channelSize != after.channelSize) mask |= kChangeChannel;
  if (segmentMapToText(before.segments) != segmentMapToText(after.segments)) mask |= kChangeSegments;
  return mask;
}

TConfigData AnalysisSettings::loadConfig() const {
  const IniFile ini = IniFile::load(file_);
  TConfigData c;
  c.matrixCols = readInRange(ini, kGlobal, "MatrixCols", kDefaultMatrixCols, 1, kHighestNumber);
  c.segments = segmentMapFromText(ini.readString(kGlobal, "MatrixSegments", ""));
  c.channelSize = readInRange(ini, kGlobal, "ChannelSize", kDefaultChannelSize, kMinChannelSize, kHighestNumber);
  c.stakeCost = moneyFromFloat(ini.readFloat(kStakes, "Cost", 0));
  c.maxStake = ini.readInt(kStakes, "MaxStake", kNumbersPerDraw);
  const int profits = std::max(0, ini.readInt(kStakes, "Profits", 0));
  for (int i = 0; i < profits && i < 1000; ++i) {
    PrizeRow row;
    row.matched = static_cast<std::uint8_t>(ini.readInt(kStakes, fmt("Profit_%d_Overlap", i), 0));
    row.prize = moneyFromFloat(ini.readFloat(kStakes, fmt("Profit_%d_Profit", i), 0));
    c.prizes.push_back(row);
  }
  c.weightCount = ini.readFloat(kCdl, "Count", 0);
  c.weightDeviation = ini.readFloat(kCdl, "Deviation", -1);
  c.weightLevel = ini.readFloat(kCdl, "Level", 1);
  c.usePercents = ini.readInt(kCdl, "UsePercents", 0) > 0;
  c.useAbsValues = ini.readInt(kCdl, "UseAbsValues", 0) > 0;
  return c;
}

void AnalysisSettings::saveConfig(const TConfigData& c) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.writeInt(kGlobal, "MatrixCols", c.matrixCols);
    ini.write(kGlobal, "MatrixSegments", segmentMapToText(c.segments));
    ini.writeInt(kGlobal, "ChannelSize", c.channelSize);
    ini.writeFloat(kStakes, "Cost", moneyToFloat(c.stakeCost));
    ini.writeInt(kStakes, "MaxStake", c.maxStake);
    // Rows beyond the new count would be read back by nobody: drop them.
    const int oldCount = std::max(0, ini.readInt(kStakes, "Profits", 0));
    for (int i = static_cast<int>(c.prizes.size()); i < oldCount && i < 1000; ++i) {
      ini.eraseKey(kStakes, fmt("Profit_%d_Overlap", i));
      ini.eraseKey(kStakes, fmt("Profit_%d_Profit", i));
    }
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

GenerationSettings AnalysisSettings::loadGeneration() const {
  const IniFile ini = IniFile::load(file_);
  GenerationSettings g;
  g.mode = ini.readInt(kGlobal, "CombsGenerateMode", 0);
  g.parameters = utf8Left(ini.readString(kGlobal, "CombsGenerateParameters", ""), kMaxGenerationParameters);
  return g;
}

void AnalysisSettings::saveGeneration(const GenerationSettings& g) const {
  IniFile::update(file_, [&](IniFile& ini) {
    ini.writeInt(kGlobal, "CombsGenerateMode", g.mode);
    ini.write(kGlobal, "CombsGenerateParameters", utf8Left(g.parameters, kMaxGenerationParameters));
  });
}

TShreddingData AnalysisSettings::loadShredding() const {
  const IniFile ini = IniFile::load(file_);
  TShreddingData s;
  for (int k = 0; k < kShreddingFormulas; ++k) {
    s.formulas[k] = ini.readString(kShredding, formulaKey(k), s.formulas[k]);
    s.digits[k] = readInRange(ini, kShredding, digitsKey(k).c_str(), s.digits[k], 1, 9);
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

ProxySettings AnalysisSettings::loadProxy() const {
  const IniFile ini = IniFile::load(file_);
  ProxySettings p;
  p.server = ini.readString(kProxy, "ProxyServer", "");
  p.mode = ini.readInt(kProxy, "ProxyMode", p.server.empty() ? 0 : 2);
  p.port = ini.readInt(kProxy, "ProxyPort", 80);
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

NetworkSettings AnalysisSettings::loadNetwork() const {
  const IniFile ini = IniFile::load(file_);
  NetworkSettings n;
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

CatalogueUser AnalysisSettings::loadCatalogueUser() const {
  const IniFile ini = IniFile::load(file_);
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
  const TConfigData c = loadConfig();
  const GenerationSettings g = loadGeneration();
  const TShreddingData s = loadShredding();
  const ProxySettings p = loadProxy();
  const NetworkSettings n = loadNetwork();
  const CatalogueUser u = loadCatalogueUser();
  auto f = [](long double v) { return formatShortest(static_cast<double>(v)); };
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
  for (int k = 0; k < kShreddingFormulas; ++k) r.emplace_back("SHREDDING." + formulaKey(k), s.formulas[k]);
  for (int k = 0; k < kShreddingFormulas; ++k)
    r.emplace_back("SHREDDING." + digitsKey(k), std::to_string(s.digits[k]));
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
