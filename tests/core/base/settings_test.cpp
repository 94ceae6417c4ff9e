/*
 * Tests the settings storage: IniFile reading and writing, AnalysisSettings loading and saving its
 * sections, LayoutFile keeping window placement, flags, column widths and sort, and the range
 * check applied to each key. A save rewrites one section through an atomic write and keeps every
 * other section and comment byte for byte. On disk, text is Windows-1251 and numbers use the
 * user's decimal separator. A missing key, an unparsable value or one outside its allowed range
 * reads as its default. A file that exists but cannot be read raises SettingsReadError and blocks
 * every later save.
 */
#include <gtest/gtest.h>

#include "base/codec.h"
#include "base/files.h"
#include "base/format.h"
#include "base/host.h"
#include "base/ini_file.h"
#include "base/layout_file.h"
#include "model/settings.h"
#include "shell/app_controller.h"
#include "support/cli_runner.h"
#include "support/scripted_host.h"
#include "support/shell_fakes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

using namespace tombaro;
using test::ScriptedHost;
using test::TempDir;

TEST(IniFile, WritingOneSectionKeepsTheRest) {
  TempDir dir;
  const auto file = dir / "a.ini";
  writeFileAtomic(file, "; comment\r\n[EXPORT_EXCEL_X.Y]\r\nFoo=1\r\n\r\n[GLOBAL]\r\nMatrixCols=9\r\nOther=keep me\r\n");
  AnalysisSettings settings(file);
  TConfigData c = settings.loadConfig();
  EXPECT_EQ(c.matrixCols, 9);
  c.channelSize = 5;
  settings.saveConfig(c);
  const IniFile ini = IniFile::load(file);
  EXPECT_EQ(ini.read("EXPORT_EXCEL_X.Y", "Foo"), "1");
  // Section and key names match regardless of case, so "global" and "OTHER" find GLOBAL and Other.
  EXPECT_EQ(ini.read("global", "OTHER"), "keep me");
  EXPECT_EQ(ini.read("GLOBAL", "ChannelSize"), "5");
  // The foreign section and the leading comment keep their exact bytes and order, and no temporary
  // file is left after the save.
  EXPECT_TRUE(readFileBytes(file)->starts_with("; comment\r\n[EXPORT_EXCEL_X.Y]\r\nFoo=1\r\n"));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.ini.~tmp"));
}

TEST(IniFile, MissingAndBadValuesGiveDefaults) {
  TempDir dir;
  AnalysisSettings none(dir / "missing.ini");
  const TConfigData d = none.loadConfig();
  // With no file, every value is its default: weightDeviation is -1 and the proxy port is 80.
  EXPECT_EQ(d, TConfigData{});
  EXPECT_EQ(d.weightDeviation, -1);
  EXPECT_EQ(none.loadProxy().port, 80);
  EXPECT_EQ(none.loadShredding(), TShreddingData{});

  // MatrixCols=abc and ChannelSize=2 both fall back to 7; MatrixSegments is read one character per
  // segment, so '2' gives segments[1]=2 and the stray 'x' leaves segments[2] at 1; Deviation with
  // a comma still reads as 0.5.
  writeFileAtomic(dir / "bad.ini",
                  "[GLOBAL]\nMatrixCols=abc\nChannelSize=2\nMatrixSegments=12x\n[CDL]\nLevel=oops\nDeviation=0,5\n"
                  "[PROXY]\nProxyServer=host\n");
  AnalysisSettings bad(dir / "bad.ini");
  const TConfigData c = bad.loadConfig();
  EXPECT_EQ(c.matrixCols, 7);
  EXPECT_EQ(c.channelSize, 7);  // below 3 is not a channel size
  EXPECT_EQ(c.segments[1], 2);
  EXPECT_EQ(c.segments[2], 1);
  EXPECT_EQ(c.weightLevel, 1);
  EXPECT_EQ(c.weightDeviation, 0.5L);
  EXPECT_EQ(bad.loadProxy().mode, 2);  // a stored server means manual by default
}

TEST(IniFile, CyrillicRoundTripsThroughWindows1251) {
  TempDir dir;
  const auto file = dir / "s.ini";
  AnalysisSettings settings(file);
  GenerationSettings g{2, "Мои числа: 1;2;3"};
  settings.saveGeneration(g);
  const std::string bytes = *readFileBytes(file);
  EXPECT_NE(bytes.find(utf8ToCp1251("Мои числа")), std::string::npos);
  // The Cyrillic text is found in its cp1251 bytes and not in its UTF-8 bytes, yet it loads back
  // equal to the UTF-8 string.
  EXPECT_EQ(bytes.find("Мои"), std::string::npos);  // not UTF-8 on disk
  EXPECT_EQ(settings.loadGeneration().parameters, g.parameters);
}

TEST(Settings, ConfigRoundTripWithPrizesAndLocaleFloats) {
  TempDir dir;
  // This format is not restored by a scope guard, so the reset at the end must be reached to keep
  // later tests on the default.
  setNumberFormat({',', " "});
  AnalysisSettings settings(dir / "s.ini");
  TConfigData c;
  c.matrixCols = 10;
  c.stakeCost = moneyFromFloat(12.5);
  c.prizes = {{3, moneyFromFloat(100)}, {6, moneyFromFloat(1000000.25)}};
  c.weightCount = 0.125L;
  c.usePercents = true;
  c.segments[48] = 9;
  settings.saveConfig(c);
  // With the comma separator the cost is written as "12,5" and still reads back equal to 12.5.
  EXPECT_EQ(IniFile::load(dir / "s.ini").read("STAKES", "Cost"), "12,5");
  EXPECT_EQ(settings.loadConfig(), c);
  // Fewer prize rows later: the stale rows go away.
  c.prizes.resize(1);
  // Saving one prize row removes the Profit_1 keys left from the two-row save.
  settings.saveConfig(c);
  EXPECT_FALSE(IniFile::load(dir / "s.ini").read("STAKES", "Profit_1_Overlap"));
  EXPECT_EQ(settings.loadConfig().prizes.size(), 1u);
  setNumberFormat({});
}

TEST(Settings, ChangeMask) {
  TConfigData a, b;
  // Each changed field group sets its own bit: channelSize alone gives 8, and changing matrixCols
  // and one segment adds 16 and 32.
  EXPECT_EQ(configChangeMask(a, b), 0u);
  b.channelSize = 5;
  EXPECT_EQ(configChangeMask(a, b), 8u);
  b.matrixCols = 8;
  b.segments[0] = 3;
  EXPECT_EQ(configChangeMask(a, b), 8u | 16u | 32u);
}

TEST(Settings, EffectiveValuesListEveryKey) {
  TempDir dir;
  // effectiveValues lists each key as "SECTION.Key" with its effective value, the defaults filled
  // in even when no file exists.
  const auto values = AnalysisSettings(dir / "none.ini").effectiveValues();
  auto find = [&](const std::string& key) {
    for (const auto& [k, v] : values)
      if (k == key) return v;
    return std::string("<absent>");
  };
  EXPECT_EQ(find("GLOBAL.MatrixCols"), "7");
  EXPECT_EQ(find("CDL.Deviation"), "-1");
  EXPECT_EQ(find("SHREDDING.Formula1"), "(n1+n2+n3)/(n4+n5+n6)");
  EXPECT_EQ(find("SHREDDING.Formula3Digits"), "2");
  EXPECT_EQ(find("PROXY.ProxyMode"), "0");
  EXPECT_EQ(find("NETWORK.ResultsSite"), "");
}

TEST(LayoutFile, PlacementPerScreenSize) {
  TempDir dir;
  LayoutFile layout(dir / "x.frm");
  WindowPlacement p;
  p.left = 10;
  p.top = 20;
  p.right = 1306;
  p.bottom = 802;
  // One save writes both the key for this screen size and the plain NormPos key.
  layout.savePlacement("TFormMain", p, 1920, 1080);
  const IniFile ini = IniFile::load(dir / "x.frm");
  EXPECT_EQ(ini.read("TFormMain", "NormPos_1920x1080"), "10,20,1306,802");
  EXPECT_EQ(ini.read("TFormMain", "NormPos"), "10,20,1306,802");

  // Another screen without its own key falls back on the plain one; with it, takes its own.
  IniFile::update(dir / "x.frm", [](IniFile& f) {
    f.write("TFormMain", "NormPos", "1,2,3,4");
  });
  // A screen size with no key of its own falls back on the plain NormPos key, and a form with no
  // keys gives an empty result.
  EXPECT_EQ(layout.loadPlacement("TFormMain", 1280, 1024)->left, 1);
  EXPECT_EQ(layout.loadPlacement("TFormMain", 1920, 1080)->left, 10);
  EXPECT_FALSE(layout.loadPlacement("TFormOther", 1920, 1080));
}

TEST(LayoutFile, KeysColumnsAndSort) {
  TempDir dir;
  LayoutFile layout(dir / "x.frm");
  // These defaults come from a file that does not exist yet; setFlag then stores the flag as 0.
  EXPECT_EQ(layout.get(layout::LeftPanelWidth), 335);
  EXPECT_TRUE(layout.flag(layout::ColorDraws));
  EXPECT_EQ(layout.get(layout::Language), 1033);
  layout.setFlag(layout::ColorDraws, false);
  EXPECT_FALSE(layout.flag(layout::ColorDraws));
  EXPECT_EQ(IniFile::load(dir / "x.frm").read("TFormMain", "ColorDraws"), "0");
  // A saved width of 0 reads back as 0, while a column beyond the three saved ones reads as empty.
  layout.saveColumns("TFormMain", "lvDrawsStat", {80, 0, 120}, ColumnSort{2, 1});
  const auto widths = layout.loadColumnWidths("TFormMain", "lvDrawsStat", 4);
  EXPECT_EQ(widths[0], 80);
  EXPECT_EQ(widths[1], 0);
  EXPECT_FALSE(widths[3]);
  EXPECT_EQ(layout.loadSort("TFormMain", "lvDrawsStat")->column, 2);
  EXPECT_EQ(layout.loadSort("TFormMain", "lvDrawsStat")->direction, 1);
}

// A settings file that cannot be read is said so, and no section is ever written over it (today
// the shredding dialog's OK would replace the prize table, matrix, channels and proxy).
TEST(Settings, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
  TempDir dir;
  // The checks run inside runWithoutPrivileges so the unreadable mode takes effect, and they
  // report by returning a text that stays empty only when every check passes.
  test::openToEveryone(dir.path());
  const auto file = dir / "Tombaro_6r49.ini";
  writeFileAtomic(file, "[GLOBAL]\r\nMatrixCols=9\r\n\r\n[STAKES]\r\nCost=2,5\r\n\r\n[PROXY]\r\nProxyServer=proxy\r\n");
  const std::string before = *readFileBytes(file);
  test::makeUnreadable(file);
  const std::string failure = test::runWithoutPrivileges([&]() -> std::string {
    // Every read error must start with this text: the message, two carriage returns, then the file
    // path.
    const std::string readError = "Ошибка чтения файла конфигурации!\r\r" + file.string() + ": ";
    AnalysisSettings settings(file);
    try {
      settings.loadConfig();
      return "an unreadable file read as settings";
    } catch (const SettingsReadError& e) {
      if (!std::string(e.what()).starts_with(readError)) return std::string("message: ") + e.what();
    }
    try {
      // Saving a single section after a failed read must throw Error instead of rebuilding the
      // file from defaults.
      settings.saveShredding(TShreddingData{});
      return "one section was written over the unreadable file";
    } catch (const Error&) {
    }
    // The window: the same message at start-up, the defaults in memory.
    ScriptedHost host;
    test::RecordingView view;
    test::FakePlatform os;
    // Creating the controller on the same folder must show the read error first and keep the
    // default config in memory.
    AppController controller(DataPaths(dir.path(), dir.path()), {}, host, view, os.platform());
    controller.create();
    const auto errors = host.texts(BoxKind::Error);
    if (errors.empty() || !errors[0].starts_with(readError)) return "no read error at start-up";
    if (!(controller.config() == TConfigData{})) return "settings from an unreadable file";
    // The command line: the message and a failure.
    const test::CliResult cli = test::runCli("--data '" + dir.path().string() + "' settings");
    // The command line must fail with a non-zero status and print the same read error.
    if (cli.status == 0 || cli.out.find("Ошибка чтения файла конфигурации!") == std::string::npos)
      return "tombaro-cli settings: " + cli.out;
    return "";
  });
  EXPECT_EQ(failure, "");
  ::chmod(file.c_str(), 0644);
  // With the mode restored to 0644, the bytes must match the file as it was before every attempt
  // above.
  EXPECT_EQ(*readFileBytes(file), before);
}

// Every key is read within the range the settings dialog allows; outside it reads as its default.
TEST(Settings, OutOfRangeValuesReadAsTheirDefaults) {
  // Each row sets one key in an empty IniFile; a value outside its range, not a number, or
  // infinite reads as the default, and in MatrixSegments each non-digit character gives 1.
  const struct {
    const char* line;  // "SECTION.Key=value"
    const char* key;   // the effective key shown
    const char* value;
  } cases[] = {
      {"STAKES.Cost=1e300", "STAKES.Cost", "0"},
      {"STAKES.Cost=-5", "STAKES.Cost", "0"},
      {"STAKES.Cost=nan", "STAKES.Cost", "0"},
      {"STAKES.Cost=12.5", "STAKES.Cost", "12.5"},
      {"STAKES.MaxStake=-3", "STAKES.MaxStake", "6"},
      {"STAKES.MaxStake=50", "STAKES.MaxStake", "6"},
      {"STAKES.Profits=-1", "STAKES.Profits", "0"},
      {"GLOBAL.CombsGenerateMode=-1", "GLOBAL.CombsGenerateMode", "0"},
      {"GLOBAL.CombsGenerateMode=5", "GLOBAL.CombsGenerateMode", "0"},
      {"GLOBAL.CombsGenerateMode=4", "GLOBAL.CombsGenerateMode", "4"},
      {"GLOBAL.MatrixCols=50", "GLOBAL.MatrixCols", "7"},
      {"GLOBAL.MatrixSegments=ЖЖ9", "GLOBAL.MatrixSegments", "1191111111111111111111111111111111111111111111111"},
      {"CDL.Level=1e10", "CDL.Level", "1"},
      {"CDL.Count=inf", "CDL.Count", "0"},
      {"PROXY.ProxyMode=7", "PROXY.ProxyMode", "0"},
      {"PROXY.ProxyPort=70000", "PROXY.ProxyPort", "80"},
      {"PROXY.ProxyPort=-1", "PROXY.ProxyPort", "80"},
      {"SHREDDING.Formula1Digits=10", "SHREDDING.Formula1Digits", "2"},
  };
  for (const auto& c : cases) {
    const std::string line = c.line;
    // The line is split at its first dot and first equals sign into section, key and value.
    const auto dot = line.find('.'), eq = line.find('=');
    IniFile ini;
    ini.write(line.substr(0, dot), line.substr(dot + 1, eq - dot - 1), line.substr(eq + 1));
    std::string effective = "(none)";
    for (const auto& [key, value] : AnalysisSettings::effectiveValuesFrom(ini))
      if (key == c.key) effective = value;
    EXPECT_EQ(effective, c.value) << c.line;
  }
  // Prize rows: a matched count outside 0..6 and a prize beyond money read as 0.
  IniFile prizes = IniFile::parse("[STAKES]\nProfits=2\nProfit_0_Overlap=300\nProfit_0_Profit=1e30\n"
                                  "Profit_1_Overlap=6\nProfit_1_Profit=100\n");
  // Row 0 has a matched count of 300 and a prize of 1e30; both read as 0, but the row is kept, so
  // Profits=2 still gives two rows.
  const TConfigData c = AnalysisSettings::configFrom(prizes);
  ASSERT_EQ(c.prizes.size(), 2u);
  EXPECT_EQ(c.prizes[0], (PrizeRow{0, 0}));
  EXPECT_EQ(c.prizes[1], (PrizeRow{6, moneyFromFloat(100)}));
}
