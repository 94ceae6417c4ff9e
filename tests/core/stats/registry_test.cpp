/*
 * Tests the statistic class table and the TStatList registry built from it. The table is checked
 * for row numbers, code and title templates per variant, and how variant ranges follow channel,
 * matrix and segment settings. The registry is checked for lookup by code, display titles,
 * graph-only and ordered method lists, and favourites parsing. Further tests cover the names file
 * round trip and reregistration, stake results from prize rows, and installing weight settings.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "stats/stat_list.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::StatsFixture;

TEST(RegistryTable, HoldsEveryClassInOrder) {
  const auto& classes = statClasses();
  // Rows are numbered from 1 with no gaps, so table index i holds row i + 1.
  ASSERT_EQ(classes.size(), 143u);
  for (std::size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(classes[i].row, static_cast<int>(i) + 1);
  EXPECT_STREQ(classes[0].name, "TstValues");
  EXPECT_STREQ(classes[55].codeTemplate, "RPO1");
  EXPECT_STREQ(classes[63].codeTemplate, "KNM3");
  // A class can be in the table but never become a registry entry.
  EXPECT_FALSE(classes[71].inTable);  // KNO2..KNO4 are never registered
  // title and code take a variant number, which is substituted into the template; helpCode keeps
  // the placeholder as "x".
  EXPECT_EQ(classes[118].title(4), "Переходы чисел между 2 тиражами в 4 позиции");
  EXPECT_EQ(classes[45].title(0), "Повторяющиеся числа в 2-х тиражах через 1 тираж(а)");
  EXPECT_EQ(classes[48].title(0), "Данные предыдущего тиража + 1");
  EXPECT_EQ(classes[101].code(3), "POS3");
  EXPECT_EQ(classes[101].helpCode(3), "POSx");
}

TEST(RegistryTable, VariantRangesFollowTheSettings) {
  TConfigData c;
  const StatClassInfo* chn = findStatClass("TstChnValCnt");
  const StatClassInfo* sgm = findStatClass("TstSgmValCnt");
  const StatClassInfo* row = findStatClass("TstRowValCnt");
  // Default settings give 7 channels and 7 rows but a single segment.
  EXPECT_EQ(chn->variantRange(c), std::make_pair(1, 7));
  EXPECT_EQ(sgm->variantRange(c), std::make_pair(1, 1));
  EXPECT_EQ(row->variantRange(c), std::make_pair(1, 7));
  c.channelSize = 10;
  c.matrixCols = 10;
  c.segments[4] = 3;
  c.segments[5] = 2;
  // Ten per channel or column gives 5 groups over 49 numbers.
  EXPECT_EQ(chn->variantRange(c), std::make_pair(1, 5));
  EXPECT_EQ(row->variantRange(c), std::make_pair(1, 5));
  // The segment range reaches the highest segment id in use, here 3.
  EXPECT_EQ(sgm->variantRange(c), std::make_pair(1, 3));
  c.channelSize = 0;
  c.matrixCols = 0;
  // A zero size gives the empty range 1..0.
  EXPECT_EQ(chn->variantRange(c), std::make_pair(1, 0));
  EXPECT_EQ(row->variantRange(c), std::make_pair(1, 0));
}

TEST(Registry, NumberEntriesAndTitles) {
  StatsFixture f;
  const TStatList& r = f.registry;
  // Every entry of the implemented classes, with one per position of POS%d.
  EXPECT_GE(r.indexOfCode("POS6"), 0);
  // POS has exactly six position variants.
  EXPECT_EQ(r.indexOfCode("POS7"), -1);
  // Code lookup ignores case.
  EXPECT_GE(r.indexOfCode("poe1"), 0);
  EXPECT_EQ(r.code(0), "NUMS");
  const int even = r.indexOfCode("EVEN");
  EXPECT_EQ(r.displayTitle(static_cast<std::size_t>(even), true),
            "{ num } Количество четных чисел в тираже (Ч:Н) [ NG ]");
  EXPECT_EQ(r.displayTitle(0, true), "{ num } Числа тиража [ N ]");
  EXPECT_EQ(r.displayTitle(0, false), "{ num } Числа тиража");
  const int pos = r.indexOfCode("POS2");
  EXPECT_EQ(r.title(static_cast<std::size_t>(pos)), "Число в 2 позиции тиража");
  EXPECT_EQ(r.displayTitle(static_cast<std::size_t>(pos), true), "{ num } Число в 2 позиции тиража [ SNG ]");
  // PRDV is checked only when it is registered.
  if (const int prdv = r.indexOfCode("PRDV"); prdv >= 0)
    EXPECT_EQ(r.displayTitle(static_cast<std::size_t>(prdv), true), "{ per } Периоды повторения чисел [ P ]");
  EXPECT_EQ(groupNodeTitle(0), "{ num } Числа тиража");
  // A group index out of range gives the "#ERROR#" title instead of throwing.
  EXPECT_EQ(groupNodeTitle(13), "#ERROR#");
}

TEST(Registry, GraphListAndOrdering) {
  StatsFixture f;
  TStatList& r = f.registry;
  // The graph-only list holds only entries whose class is a graph.
  for (int i : r.methodList(true)) EXPECT_TRUE(r.entry(static_cast<std::size_t>(i)).StatClass->graph());
  const auto registryOrder = r.methodList(false);
  EXPECT_EQ(registryOrder.front(), 0);
  r.Ordered = true;
  const auto sorted = r.methodList(false);
  EXPECT_EQ(sorted.size(), registryOrder.size());
  // Ordered reorders the same entries instead of filtering them.
  EXPECT_NE(sorted, registryOrder);
  // Index -1 means nothing is selected; the error message names the list that was passed.
  EXPECT_THROW(r.createObjectFromList(-1, "cbDrawsStatType"), Error);
  try {
    r.createObjectFromList(-1, "cbDrawsStatType");
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Не выбран метод расчета статистики (cb: cbDrawsStatType)!");
  }
}

TEST(Registry, FavouritesText) {
  StatsFixture f;
  TStatList& r = f.registry;
  EXPECT_EQ(r.favoritesText(), "");
  r.setFavoritesText("NUMS,DIGS");
  EXPECT_FALSE(r.AllFavorites);
  EXPECT_TRUE(r.isFavorite(0));
  EXPECT_TRUE(r.isFavorite(1));
  EXPECT_FALSE(r.isFavorite(2));
  EXPECT_EQ(r.favoritesText(), "NUMS,DIGS");
  EXPECT_EQ(r.methodList(false).size(), 2u);
  // Words are split on commas only, so " DIGS" does not match DIGS.
  r.setFavoritesText("NUMS, DIGS");  // words are not trimmed
  EXPECT_TRUE(r.isFavorite(0));
  EXPECT_FALSE(r.isFavorite(1));
  // Favourite codes match regardless of case.
  r.setFavoritesText("nums");
  EXPECT_TRUE(r.isFavorite(0));
  // Text with no codes turns every entry into a favourite.
  r.setFavoritesText("  ");
  EXPECT_TRUE(r.AllFavorites);
  for (std::size_t i = 0; i < r.count(); ++i) r.entry(i).Favorite = false;
  // Recomputing with no favourite left brings back the all-favourites state, and each entry reads
  // as favourite again.
  r.recomputeAllFavorites();
  EXPECT_TRUE(r.AllFavorites);
  EXPECT_TRUE(r.entry(3).Favorite);
}

TEST(Registry, NamesFileRoundTrip) {
  test::TempDir dir;
  test::ScriptedHost host;
  StatsFixture f;
  TStatList& r = f.registry;
  r.entry(0).CustomTitle = "Мои числа";
  r.setFavoritesText("NUMS,EVEN");
  r.Ordered = true;
  // With options on, the FILTERS section stores favourites and ordering; titles go under
  // STRINGS_RUS, and without the all-titles flag only custom ones are written.
  ASSERT_TRUE(r.saveNames(dir / "x.flt", true, false, host));
  const IniFile ini = IniFile::load(dir / "x.flt");
  EXPECT_EQ(ini.read("FILTERS", "Favorites"), "NUMS,EVEN");
  EXPECT_EQ(ini.read("FILTERS", "Ordered"), "1");
  EXPECT_EQ(ini.read("STRINGS_RUS", "NUMS"), "Мои числа");
  EXPECT_FALSE(ini.read("STRINGS_RUS", "DIGS"));

  StatsFixture g;
  // Loading into a fresh registry restores the custom title, favourites and ordering.
  ASSERT_TRUE(g.registry.loadNames(dir / "x.flt", true, host));
  EXPECT_EQ(g.registry.baseTitle(0), "Мои числа");
  EXPECT_EQ(g.registry.favoritesText(), "NUMS,EVEN");
  EXPECT_TRUE(g.registry.Ordered);

  // Without options only the titles travel; with all titles every base title is written.
  ASSERT_TRUE(g.registry.saveNames(dir / "all.flt", false, true, host));
  const IniFile all = IniFile::load(dir / "all.flt");
  // With options off, no FILTERS section is written, and the all-titles flag writes base titles
  // too.
  EXPECT_FALSE(all.hasSection("FILTERS"));
  EXPECT_EQ(all.read("STRINGS_RUS", "DIGS"), "Цифры тиража");

  // Settings change: favourites and own titles survive registering again.
  g.registry.reregister(dir / "x.flt", host);
  EXPECT_EQ(g.registry.baseTitle(0), "Мои числа");
  EXPECT_EQ(g.registry.favoritesText(), "NUMS,EVEN");
  EXPECT_TRUE(host.boxes.empty());

  std::filesystem::create_directories(dir / "dir.flt");
  // Saving to a path that is a directory fails and reports through exactly one host message box.
  EXPECT_FALSE(g.registry.saveNames(dir / "dir.flt", true, false, host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].text.starts_with("Ошибка сохранения списка фильтров!\r\r"));
}

TEST(Registry, StakeResult) {
  TConfigData c;
  c.stakeCost = moneyFromFloat(0.5);
  c.prizes = {{3, moneyFromFloat(5.0)}, {3, moneyFromFloat(7.0)}};
  StatsFixture f({}, c);
  // Prize rows are given as pairs; only the first row matching a hit count pays. With no hit
  // count, with 4 hits and no row for them, or with five numbers, the result is the same -5000.
  EXPECT_EQ(f.registry.stakeResult(6, -1), -5000);
  EXPECT_EQ(f.registry.stakeResult(8, 3), moneyFromFloat(-9));  // first matching row wins
  EXPECT_EQ(f.registry.stakeResult(6, 4), -5000);
  EXPECT_EQ(f.registry.stakeResult(5, -1), -5000);
}

TEST(Registry, WeightSettingsInstall) {
  StatsFixture f;
  TStatList& r = f.registry;
  WeightSettings own{1, 2, 3, true, false};
  // Passing true installs the given settings; false resets to the default WeightSettings whatever
  // is passed.
  r.installWeights(true, own);
  EXPECT_EQ(r.weights(), own);
  r.installWeights(false, own);
  EXPECT_EQ(r.weights(), WeightSettings{});
}
