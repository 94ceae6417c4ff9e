/*
 * Checks number filters driven from the week table, the draw card and the layout grid. It tests
 * which numbers a selection yields, the combination count and log row a filter leaves, and that a
 * failing filter changes neither the list nor the log. It also checks that stored view lengths are
 * clamped when read.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/layout_file.h"
#include "base/strings.h"
#include "combs/filtering.h"
#include "combs/generation.h"
#include "model/numbers.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"
#include "views/number_card.h"
#include "views/number_layout.h"
#include "views/view_settings.h"
#include "views/week_days.h"

#include <fstream>

using namespace tombaro;
using test::draw;

TEST(ViewFilters, WeekColumnsFiveToSevenRemoved) {
  test::StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  test::ScriptedHost host;
  CombLists lists;
  lists.list.reserve(kTotalCombinations);
  generateCombinations(lists.list, kGenerateAll, "");
  FilterLog log;
  // Columns 5..7 over any rows.
  const auto numbers = weekSelectedNumbers({5, 2, 7, 6});
  // Removing every combination that holds 5, 6 or 7 leaves C(46, 6) = 9,366,819.
  EXPECT_EQ(filterByNumbers(host, lists, log, f.registry, numbers, str(Str::TabWeekCaption), false, 0, false),
            9'366'819u);
  ASSERT_EQ(log.rows().size(), 1u);
  EXPECT_EQ(log.rows()[0].title, "Неделя");
  EXPECT_EQ(log.rows()[0].values, "5; 6; 7");
  EXPECT_EQ(log.rows()[0].icon, FilterLogRow::Icon::Delete);
  // Spot-checks every 997th remaining combination instead of all nine million.
  for (std::size_t i = 0; i < lists.list.count(); i += 997)
    for (int n : {5, 6, 7}) ASSERT_FALSE(inComb(n, lists.list[i]));
  EXPECT_TRUE(lists.canUndo());
  EXPECT_EQ(host.messages.front(), "Создание файла отката...");
}

TEST(ViewFilters, CellsColumnByColumnAndTheEmptySelection) {
  // Card rows: 1 = draw 3 (newest), 2 = draw 2, 3 = draw 1.
  const DrawCard card({draw(1, {2, 9, 20, 30, 40, 49}), draw(2, {3, 9, 21, 31, 41, 48}), draw(3, {2, 8, 22, 32, 42, 47})});
  // Columns 2..9 over rows 1..3, read column by column, give 2, 2, 3, 8, 9, 9, and the result
  // holds each number once.
  EXPECT_EQ(numbersOfCells(cellsColumnByColumn(card, {2, 1, 9, 3})), (std::vector<int>{2, 3, 8, 9}));
  // Rows 1..2 only, so draw 1's 49 in row 3 is not picked up.
  EXPECT_EQ(numbersOfCells(cellsColumnByColumn(card, {47, 1, 49, 2})), (std::vector<int>{47, 48}));
  // Column 0 holds the draw number and column 50 the extra number, so a selection touching either
  // is refused.
  EXPECT_FALSE(selectsNumberColumns({0, 1, 5, 1}));
  EXPECT_FALSE(selectsNumberColumns({45, 1, 50, 1}));
  EXPECT_TRUE(selectsNumberColumns({1, 1, 49, 3}));

  // Only empty cells: the message, and nothing changes.
  test::StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  test::ScriptedHost host;
  CombLists lists;
  lists.list.push_back(test::comb({1, 2, 3, 4, 5, 6}));
  FilterLog log;
  try {
    // Columns 4..7 hold none of the three draws' numbers, so only empty cells are selected.
    filterByNumbers(host, lists, log, f.registry, numbersOfCells(cellsColumnByColumn(card, {4, 1, 7, 3})), "Карта",
                    true, 0, false);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "В выделенном диапазоне нет значений для фильтра!");
  }
  // Numbers outside 1..49 never reach the filter.
  EXPECT_THROW(filterByNumbers(host, lists, log, f.registry, {0, 50, 255}, "Схема", true, 0, false), Error);
  EXPECT_THROW(numbersOfCells({"0", "[50]", "-3"}), Error);
  // None of the failing calls changed the one-combination list, the undo state or the log.
  EXPECT_EQ(lists.list.count(), 1u);
  EXPECT_FALSE(lists.canUndo());
  EXPECT_TRUE(log.rows().empty());

  // The layout's cells: words without brackets.
  const TDrawsArray d = {draw(1, {1, 2, 3, 4, 5, 6}), draw(2, {1, 7, 8, 9, 10, 11})};
  std::bitset<256> next;
  const LayoutGrid grid(shemaOfStretch(d, 0, 10), next.set(2));
  // Draw 1 alone forms the stretch; its cell shows 2 bracketed, and numbersOfCells strips the
  // brackets.
  EXPECT_EQ(numbersOfCells(cellsColumnByColumn(grid, {1, 1, 1, 1})), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ViewSettings, HandEditedLengthsAreClamped) {
  test::TempDir dir;
  const LayoutFile layout(dir / "Tombaro_6r49.frm");
  // Unset keys give the defaults 100 and 1000; values below 1 read back as 1, and other values are
  // unchanged.
  EXPECT_EQ(storedViewLength(layout, layout::LayoutLen), 100);
  EXPECT_EQ(storedViewLength(layout, layout::WeekLen), 1000);
  layout.set(layout::LayoutLen, -5);
  layout.set(layout::LayoutCompareLen3, 0);
  layout.set(layout::WeekLen, 777);
  EXPECT_EQ(storedViewLength(layout, layout::LayoutLen), 1);
  EXPECT_EQ(storedViewLength(layout, layout::LayoutCompareLen3), 1);
  EXPECT_EQ(storedViewLength(layout, layout::WeekLen), 777);

  RepeatsWindowSettings r = loadRepeatsSettings(layout);
  EXPECT_EQ(r.drawsLength, 100);
  EXPECT_EQ(r.drawsDeep, 100);
  r.drawsLength = 250;
  r.drawsDeep = 7;
  r.graphHeight = 180;
  saveRepeatsSettings(layout, r);
  const RepeatsWindowSettings back = loadRepeatsSettings(layout);
  EXPECT_EQ(back.drawsLength, 250);
  EXPECT_EQ(back.drawsDeep, 7);
  EXPECT_EQ(back.graphHeight, 180);
  // Written straight to the file, so the clamp is tested on load, not on save.
  layout.writeInt("TFormRepeats", "DrawsDeep", -1);
  layout.writeInt("TFormRepeats", "DrawsLength", 0);
  EXPECT_EQ(loadRepeatsSettings(layout).drawsDeep, 1);
  EXPECT_EQ(loadRepeatsSettings(layout).drawsLength, 1);
}
