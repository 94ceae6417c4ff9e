#include <gtest/gtest.h>

#include "model/numbers.h"
#include "support/stats_fixture.h"
#include "views/number_card.h"

using namespace tombaro;
using test::draw;

namespace {
constexpr std::uint32_t kYellow = rgb(255, 255, 0);
constexpr std::uint32_t kAqua = rgb(0, 255, 255);

std::uint32_t channel(int n) { return groupColour(n, kDefaultChannelSize); }
}  // namespace

TEST(DrawCardGrid, TwoDrawsRepeatsNeighboursAndChannels) {
  // Row 1 is the newer draw, row 2 the older.
  const DrawCard card({draw(10, {7, 8, 20, 21, 22, 45}, 3), draw(11, {8, 21, 30, 31, 40, 44}, 9)});
  const CardColourOptions both;
  struct Case {
    int row, number;
    std::uint32_t colour;
  };
  for (const Case& c : std::vector<Case>{{1, 8, kLime},    {1, 21, kLime},      {1, 30, kAqua},    {1, 31, kAqua},
                                         {1, 40, channel(40)}, {1, 44, channel(44)}, {2, 8, kYellow}, {2, 21, kYellow},
                                         {2, 7, kAqua},    {2, 20, kAqua},      {2, 22, kAqua},    {2, 45, channel(45)},
                                         {1, 9, channel(9)}, {2, 1, channel(1)}})
    EXPECT_EQ(card.colour(c.row, c.number, both), c.colour) << "row " << c.row << " number " << c.number;

  // Sequences off: channel colours only; both off: the grid's own colour.
  EXPECT_EQ(card.colour(1, 8, {true, false, kDefaultChannelSize}), channel(8));
  EXPECT_EQ(card.colour(1, 8, {false, false, kDefaultChannelSize}), std::nullopt);
  EXPECT_EQ(card.colour(1, 30, {false, true, kDefaultChannelSize}), kAqua);
  EXPECT_EQ(card.colour(1, 9, {false, true, kDefaultChannelSize}), std::nullopt);
  // The draw number and extra columns and the headers are never coloured.
  for (int column : {0, DrawCard::kExtraColumn}) EXPECT_EQ(card.colour(1, column, both), std::nullopt);
  EXPECT_EQ(card.colour(0, 8, both), std::nullopt);

  ASSERT_EQ(card.rowCount(), 3);
  EXPECT_EQ(card.text(0, 0), "");
  EXPECT_EQ(card.text(0, 49), "49");
  EXPECT_EQ(card.text(0, 50), "E");
  EXPECT_EQ(card.text(1, 0), "11");
  EXPECT_EQ(card.text(1, 30), "30");
  EXPECT_EQ(card.text(1, 29), "");
  EXPECT_EQ(card.text(1, 50), "9");
  EXPECT_EQ(card.text(2, 50), "3");
}

TEST(DrawCardGrid, NeighboursAreNumbersOfTheSameDrawNotTheCellsBeside) {
  // 1 and 49 stand beside the draw number and the extra number in the grid: they are not
  // neighbours of those, nor of each other.
  const DrawCard card({draw(5, {1, 15, 25, 35, 45, 49}, 48)});
  const CardColourOptions both;
  EXPECT_EQ(card.colour(1, 1, both), channel(1));
  EXPECT_EQ(card.colour(1, 49, both), channel(49));
  // One draw: nothing is a vertical repeat.
  EXPECT_EQ(card.rowCount(), 2);
  for (int n : {15, 25, 35, 45}) EXPECT_EQ(card.colour(1, n, both), channel(n));
}

TEST(DrawCardGrid, EmptyArchiveAndDamagedValues) {
  const DrawCard empty;
  ASSERT_EQ(empty.rowCount(), 2);
  for (int c = 0; c <= DrawCard::kExtraColumn; ++c) EXPECT_EQ(empty.text(1, c), "") << c;
  EXPECT_EQ(empty.colour(1, 3, {}), channel(3));  // empty cells take the channel colour

  TDrawData damaged = draw(7, {0, 2, 3, 4, 5, 6});
  damaged.Values[0] = 60;
  const DrawCard card({damaged});
  EXPECT_EQ(card.text(1, 2), "2");
  EXPECT_EQ(card.colour(1, 2, {}), kAqua);  // 3 is its neighbour; nothing of 60 is placed

  EXPECT_TRUE(cardNeedsRefill(false, 2, 0));  // the empty archive's grid: header plus one empty row
  EXPECT_FALSE(cardNeedsRefill(false, 3, 2));
  EXPECT_TRUE(cardNeedsRefill(true, 3, 2));
  EXPECT_TRUE(cardNeedsRefill(false, 3, 3));
}
