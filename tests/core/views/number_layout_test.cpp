/*
 * Checks how shemaOfStretch turns a stretch of draws into per-number entries (number, count, last
 * draw) and how LayoutGrid arranges them. Rows are headed by count in descending order and columns
 * by draw number from newest to oldest. Each cell lists the numbers with that count whose last
 * appearance is that draw. Numbers of the following draw, passed in as a bitset, are bracketed.
 * The tests also cover the two colour formulas, damaged values, empty stretches and compareList's
 * grouping.
 */
#include <gtest/gtest.h>

#include "support/stats_fixture.h"
#include "views/number_layout.h"

using namespace tombaro;
using test::draw;

namespace {
// Sets one bit per listed number, giving the set of next-draw numbers that LayoutGrid brackets.
std::bitset<256> numbers(std::initializer_list<int> ns) {
  std::bitset<256> set;
  for (int n : ns) set.set(static_cast<std::size_t>(n));
  return set;
}

// Three draws: 101 (oldest), 102, 103 (newest).
TDrawsArray threeDraws() {
  return {draw(101, {1, 2, 3, 4, 5, 6}), draw(102, {9, 2, 7, 8, 10, 11}), draw(103, {4, 2, 12, 13, 14, 9})};
}
}  // namespace

TEST(Layout, OneDrawIsOneCell) {
  const TDrawsArray d = {draw(77, {30, 5, 12, 40, 1, 9})};
  const LayoutGrid grid(shemaOfStretch(d, 0, 1), {});
  ASSERT_EQ(grid.rowCount(), 2);
  ASSERT_EQ(grid.columnCount(), 2);
  EXPECT_EQ(grid.text(0, 1), "77");
  EXPECT_EQ(grid.text(1, 0), "1");
  EXPECT_EQ(grid.text(1, 1), "30, 5, 12, 40, 1, 9");  // drawn order
}

TEST(Layout, HeadersDescendAndCellsKeepTheOrderOfFirstAppearance) {
  const TDrawsArray d = threeDraws();
  // The second argument is the index of the stretch's newest draw and the third its length; 100 is
  // cut to the three draws available, which hold the 14 distinct numbers 1 to 14.
  const TShemaArray shema = shemaOfStretch(d, 2, 100);
  ASSERT_EQ(shema.size(), 14u);
  EXPECT_EQ(shema[0].Number, 4);  // the newest draw first, in drawn order
  EXPECT_EQ(shema[0].Count, 2);
  EXPECT_EQ(shema[0].LastDraw, 103);
  EXPECT_EQ(shema[1].Number, 2);
  EXPECT_EQ(shema[1].Count, 3);

  const LayoutGrid grid(shema, {});
  ASSERT_EQ(grid.columnCount(), 4);
  ASSERT_EQ(grid.rowCount(), 4);
  const std::vector<std::vector<std::string>> expected = {
      {"", "103", "102", "101"},
      {"3", "2", "", ""},
      {"2", "4, 9", "", ""},
      {"1", "12, 13, 14", "7, 8, 10, 11", "1, 3, 5, 6"},
  };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(grid.text(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) << r << "," << c;

  // A shorter stretch moved back by one draw.
  const LayoutGrid back(shemaOfStretch(d, 1, 1), numbers({4, 2, 12, 13, 14, 9}));
  // The stretch is draw 102 alone, so its numbers stay in drawn order, and 9 and 2, which draw 103
  // holds, get brackets.
  EXPECT_EQ(back.text(1, 1), "[9], [2], 7, 8, 10, 11");
}

TEST(Layout, BracketsOnlyForTheNextDrawsNumbers) {
  const TDrawsArray d = threeDraws();
  // Offset 0: no next draw in the archive, nothing bracketed.
  const LayoutGrid now(shemaOfStretch(d, 2, 100), {});
  for (int r = 1; r < now.rowCount(); ++r)
    for (int c = 1; c < now.columnCount(); ++c) EXPECT_EQ(now.text(r, c).find('['), std::string::npos);
  // Offset 1: draw 103's numbers are marked where they occur in the stretch 101..102.
  const LayoutGrid back(shemaOfStretch(d, 1, 100), numbers({4, 2, 12, 13, 14, 9}));
  // In stretch 101..102, 2 occurs twice and heads row 1 alone; every other number occurs once, and
  // within a cell the order follows first appearance with the newest draw first, which puts 102's
  // numbers before 101's remaining ones.
  ASSERT_EQ(back.rowCount(), 3);
  EXPECT_EQ(back.text(1, 1), "[2]");
  EXPECT_EQ(back.text(2, 1), "[9], 7, 8, 10, 11");
  EXPECT_EQ(back.text(2, 2), "1, 3, [4], 5, 6");
  EXPECT_EQ(back.colour(1, 1, true), kLime);
  EXPECT_EQ(back.colour(2, 2, false), kLime);
  EXPECT_NE(back.colour(1, 2, true), kLime);
  EXPECT_EQ(back.colour(0, 1, true), std::nullopt);
}

TEST(Layout, GradientAndCheckerboardColours) {
  struct Case {
    int row, column, rows, columns;
    std::uint32_t colour;
  };
  // red 255 - 155·r/R, green 255 - 155·c/C, blue 100 + 155·r/R, rounded half up.
  for (const Case& c : std::vector<Case>{{1, 1, 2, 2, rgb(178, 178, 178)},   // 77.5 rounds to 78
                                         {1, 1, 4, 3, rgb(216, 203, 139)},   // 38.75, 51.67
                                         {3, 2, 4, 3, rgb(139, 152, 216)},   // 116.25, 103.33
                                         {5, 17, 6, 18, rgb(126, 109, 229)}})  // 129.17, 146.39
    EXPECT_EQ(layoutGradientColour(c.row, c.column, c.rows, c.columns), c.colour) << c.row << "," << c.column;

  const std::uint32_t red = rgb(255, 234, 234), green = rgb(234, 255, 234);
  // The cases fit 5 x 5 blocks counted from 1: green where the row block plus the column block is
  // even, red where it is odd; for example (10, 15) lies in blocks 1 and 2, so it is red.
  for (const Case& c : std::vector<Case>{{1, 1, 0, 0, green},  {1, 6, 0, 0, red},    {6, 6, 0, 0, green},
                                         {5, 11, 0, 0, green}, {10, 15, 0, 0, red},  {91, 1, 0, 0, green},
                                         {96, 1, 0, 0, red},   {96, 100, 0, 0, green}})
    EXPECT_EQ(layoutCheckerColour(c.row, c.column), c.colour) << c.row << "," << c.column;
}

TEST(Layout, DamagedValuesAndEmptyStretches) {
  TDrawsArray d = {draw(5, {1, 2, 3, 4, 5, 6})};
  d[0].Values[2] = 0;
  d[0].Values[4] = 200;
  const LayoutGrid grid(shemaOfStretch(d, 0, 10), {});
  // Values[2] became 0 and Values[4] became 200, so 3 and 5 are gone and the two out-of-range
  // values are not placed.
  EXPECT_EQ(grid.text(1, 1), "1, 2, 4, 6");
  // Nothing in use: the empty 2 x 2 grid.
  const LayoutGrid none(shemaOfStretch(d, -1, 10), {});
  EXPECT_EQ(none.rowCount(), 2);
  EXPECT_EQ(none.columnCount(), 2);
  EXPECT_EQ(none.text(1, 1), "");
}

TEST(Layout, CompareListsGroupByCountDescending) {
  const TDrawsArray d = threeDraws();
  const CompareList all = compareList(d, 2, 400);
  EXPECT_EQ(all.caption(), "101 - 103");
  ASSERT_EQ(all.rows.size(), 3u);
  EXPECT_EQ(all.rows[0].count, 3);
  EXPECT_EQ(all.rows[0].numbers, std::vector<int>{2});
  EXPECT_EQ(all.rows[1].numbers, (std::vector<int>{4, 9}));
  // Numbers seen once keep their first-appearance order: 103's first, then 102's, then 101's.
  EXPECT_EQ(all.rows[2].numbers, (std::vector<int>{12, 13, 14, 7, 8, 10, 11, 1, 3, 5, 6}));
  // Moved back by one draw, two draws long.
  const CompareList back = compareList(d, 1, 2);
  EXPECT_EQ(back.caption(), "101 - 102");
  EXPECT_EQ(back.rows[0].numbers, std::vector<int>{2});
  EXPECT_EQ(compareList(d, -1, 50).caption(), "");
  EXPECT_TRUE(compareList({}, -1, 50).rows.empty());
}
