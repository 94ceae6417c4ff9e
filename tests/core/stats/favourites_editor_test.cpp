/*
 * Checks the favourites editor, which works on a FavouritesDraft copied from the registry: a mark
 * and a title per entry, plus the ordering and group-name options. The registry changes only when
 * applyFavouritesDraft or resetFavourites runs, and both also write the names file, which
 * loadNames reads back. exportDraftTitles and importDraftTitles move titles between a draft and a
 * file without touching the registry. favouritesTree groups entries per statistic group, and
 * methodHelp builds a method's help text. ScriptedHost records message boxes, so an empty list
 * means no error was reported.
 */
#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "base/strings.h"
#include "stats/favourites_editor.h"
#include "stats/stat_types.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::ScriptedHost;
using test::StatsFixture;
using test::TempDir;

namespace {
// Turns the registry index of a code into the size_t used to index draft vectors.
std::size_t entryOf(const TStatList& r, const char* code) { return static_cast<std::size_t>(r.indexOfCode(code)); }
}  // namespace

TEST(FavouritesEditor, TreeGroupsInOrderOfFirstUse) {
  StatsFixture f;
  const auto tree = favouritesTree(f.registry);
  // There is one node per statistic group, and group 0 comes first.
  ASSERT_EQ(tree.size(), static_cast<std::size_t>(kStatGroups));
  EXPECT_EQ(tree[0].group, 0);
  EXPECT_EQ(tree[0].entries.front(), entryOf(f.registry, "NUMS"));
  // The combination-value methods of group 0 come after group 7 in the registry and still sit
  // under the first node.
  const auto& g0 = tree[0].entries;
  EXPECT_NE(std::find(g0.begin(), g0.end(), entryOf(f.registry, "KNM2")), g0.end());
  // The node sizes add up to the registry count, so the tree holds as many entries as the
  // registry.
  std::size_t total = 0;
  for (const auto& g : tree) total += g.entries.size();
  EXPECT_EQ(total, f.registry.count());
}

TEST(FavouritesEditor, OkStoresMarksTitlesAndOptionsAndSavesTheNamesFile) {
  TempDir dir;
  ScriptedHost host;
  StatsFixture f;
  const std::size_t nums = entryOf(f.registry, "NUMS"), digs = entryOf(f.registry, "DIGS"),
                    even = entryOf(f.registry, "EVEN");
  FavouritesDraft draft = favouritesDraft(f.registry);
  // A fresh draft marks every entry.
  EXPECT_EQ(std::count(draft.marks.begin(), draft.marks.end(), true), static_cast<long>(f.registry.count()));
  EXPECT_EQ(draft.titles[nums], "Числа тиража");

  markAll(draft, false);
  draft.marks[nums] = draft.marks[digs] = true;
  draft.titles[even] = "Чётные";
  draft.titles[digs] = "ЦИФРЫ ТИРАЖА";  // the class title in other letter case: no own title
  draft.ordered = true;
  draft.showGroupName = false;
  const auto file = dir / "Tombaro_6r49.flt";
  ASSERT_TRUE(applyFavouritesDraft(f.registry, draft, file, host));

  // Only the two marked codes are listed. AllFavorites is off, so methodList(false) returns just
  // these two.
  EXPECT_EQ(f.registry.favoritesText(), "NUMS,DIGS");
  EXPECT_FALSE(f.registry.AllFavorites);
  EXPECT_EQ(f.registry.entry(even).CustomTitle, "Чётные");
  EXPECT_EQ(f.registry.entry(digs).CustomTitle, "");
  EXPECT_TRUE(f.registry.Ordered);
  EXPECT_FALSE(f.registry.ShowGroupName);
  EXPECT_EQ(f.registry.methodList(false).size(), 2u);

  // A fresh registry reads the same back.
  StatsFixture g;
  // The names file carries the marks, the custom titles and the ordering option.
  ASSERT_TRUE(g.registry.loadNames(file, true, host));
  EXPECT_EQ(g.registry.favoritesText(), "NUMS,DIGS");
  EXPECT_EQ(g.registry.baseTitle(even), "Чётные");
  EXPECT_TRUE(g.registry.Ordered);
  EXPECT_TRUE(host.boxes.empty());

  // Unmarking every entry means every entry counts as a favourite.
  markAll(draft, false);
  ASSERT_TRUE(applyFavouritesDraft(f.registry, draft, file, host));
  EXPECT_TRUE(f.registry.AllFavorites);
  EXPECT_EQ(f.registry.favoritesText(), "");
}

TEST(FavouritesEditor, GroupMarksAndRestoredTitles) {
  StatsFixture f;
  FavouritesDraft draft = favouritesDraft(f.registry);
  // Only entries of group 1 lose their marks; every other entry keeps the mark of the fresh draft.
  markGroup(draft, f.registry, 1, false);
  for (std::size_t i = 0; i < f.registry.count(); ++i)
    EXPECT_EQ(draft.marks[i], f.registry.entry(i).StatClass->group != 1) << f.registry.code(i);
  const std::size_t even = entryOf(f.registry, "EVEN");
  draft.titles[even] = "x";
  // restoreTitle replaces the draft's "x" with the registry's title for EVEN.
  restoreTitle(draft, f.registry, even);
  EXPECT_EQ(draft.titles[even], "Количество четных чисел в тираже (Ч:Н)");
}

TEST(FavouritesEditor, ImportAndExportLeaveTheRegistryAlone) {
  TempDir dir;
  ScriptedHost host;
  StatsFixture f;
  const std::size_t even = entryOf(f.registry, "EVEN"), nums = entryOf(f.registry, "NUMS");
  FavouritesDraft draft = favouritesDraft(f.registry);
  draft.titles[even] = "Чётные";
  draft.marks[nums] = false;
  const auto exported = dir / "names.flt";
  ASSERT_TRUE(exportDraftTitles(f.registry, draft, exported, host));
  // Export writes from the draft, so the registry keeps its empty custom title.
  EXPECT_EQ(f.registry.entry(even).CustomTitle, "");
  // Every title is written, without options.
  const IniFile ini = IniFile::load(exported);
  EXPECT_EQ(ini.readString("STRINGS_RUS", "EVEN", ""), "Чётные");
  EXPECT_EQ(ini.readString("STRINGS_RUS", "NUMS", ""), "Числа тиража");
  // The default comes back, which shows that export writes no Favorites key.
  EXPECT_EQ(ini.readString("FILTERS", "Favorites", "none"), "none");

  StatsFixture g;
  FavouritesDraft other = favouritesDraft(g.registry);
  other.marks[nums] = false;
  // Import replaces the draft's titles but leaves its marks and the registry unchanged.
  ASSERT_TRUE(importDraftTitles(other, g.registry, exported, host));
  EXPECT_EQ(other.titles[even], "Чётные");
  EXPECT_FALSE(other.marks[nums]);
  EXPECT_EQ(g.registry.entry(even).CustomTitle, "");
  EXPECT_TRUE(host.boxes.empty());
}

TEST(FavouritesEditor, ResetMarksEveryMethod) {
  TempDir dir;
  ScriptedHost host;
  StatsFixture f;
  // The favourites list is first narrowed to one code, so the reset has something to undo.
  f.registry.setFavoritesText("NUMS");
  ASSERT_TRUE(resetFavourites(f.registry, dir / "n.flt", host));
  EXPECT_TRUE(f.registry.AllFavorites);
  EXPECT_EQ(f.registry.methodList(false).size(), StatsFixture().registry.methodList(false).size());
  // The reset writes an empty Favorites key rather than leaving it out, since the default "x" is
  // not returned.
  EXPECT_EQ(IniFile::load(dir / "n.flt").readString("FILTERS", "Favorites", "x"), "");
}

TEST(FavouritesEditor, MethodHelpWithoutAHelpFile) {
  StatsFixture f;
  const MethodHelp help = methodHelp(f.registry, entryOf(f.registry, "EVEN"));
  EXPECT_EQ(help.link, "");
  // With no help file, the link stays empty and the description is built from the FilterHelpNoFile
  // template, filled with the method's code, titles and class.
  EXPECT_EQ(help.description, strf(Str::FilterHelpNoFile, "EVEN", "{ num } Числа тиража", "NG",
                                   "Количество четных чисел в тираже (Ч:Н)"));
}
