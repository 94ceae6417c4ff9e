/*
 * Tests the entry form for a draw, the rows, columns and cell colours of the draw list, and the
 * information rows and number card of one draw. drawFromForm turns a semicolon list of six numbers
 * and an extra into a record and refuses anything else with a single message. The display
 * functions can show the numbers sorted without changing the record.
 */
#include <gtest/gtest.h>

#include "archive/draw_form.h"
#include "archive/draw_info.h"
#include "archive/draw_list.h"
#include "base/error.h"
#include "core/archive/archive_support.h"
#include "model/dates.h"
#include "model/numbers.h"

using namespace tombaro;
using test::makeDraw;
using test::numberedArchive;

TEST(DrawForm, ValidatesTheNumbersText) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"7;3;49;1;22;15;5", true},
      {" 7 , 3;49 ,1;22;15; 5 ", true},
      {"1;2;3;4;5;6;6", true},     // the extra number may equal a drawn one
      {"1;2;3;4;5;6", false},      // six words
      {"1;2;3;4;5;7", false},
      {"1;2;3;4;5;50;7", false},   // 50
      {"1;2;3;4;5;6;50", false},
      {"1;2;3;4;5;6;0", false},
      {"1;2;3;4;5;5;7", false},    // two equal numbers
      {"1;2;3;4;x;6;7", false},    // not a number reads as 0
      {"1;2;3;4;5;6;7;8", false},
      {"1 2 3 4 5 6 7", false},    // blanks do not separate
      {"1;2;3;4;5;6;", false},
      {"", false},
  };
  // Every refused text must throw an Error with the same message, and every accepted one must not
  // throw.
  for (const auto& c : cases) {
    if (c.valid) {
      EXPECT_NO_THROW(drawFromForm(1, c.text, serialFromYmd(2020, 1, 1))) << c.text;
    } else {
      try {
        drawFromForm(1, c.text, serialFromYmd(2020, 1, 1));
        ADD_FAILURE() << c.text;
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Введена некорректная комбинация!");
      }
    }
  }
}

TEST(DrawForm, FillsTheRecordInTypedOrderAndShowsItBack) {
  const TDrawData d = drawFromForm(2501, "7;3;49;1;22;15;5", serialFromYmd(2019, 1, 31));
  EXPECT_EQ(d.Number, 2501);
  // The values keep the typed order, not a sorted one.
  EXPECT_EQ((std::vector<int>(d.Values, d.Values + 6)), (std::vector<int>{7, 3, 49, 1, 22, 15}));
  EXPECT_EQ(d.Extra, 5);
  EXPECT_EQ(d.date(), "31/01/2019");
  EXPECT_EQ(drawFormNumbersText(d), "7;3;49;1;22;15;5");
  EXPECT_EQ(drawFormDate(d), serialFromYmd(2019, 1, 31));
  // A record without a date and one with an impossible day both give no form date.
  EXPECT_EQ(drawFormDate(TDrawData{}), std::nullopt);
  EXPECT_EQ(drawFormDate(makeDraw(1, {}, 0, "31/02/2019")), std::nullopt);
}

TEST(DrawList, RowTextsInDrawnOrSortedOrder) {
  const auto columns = drawListColumns();
  EXPECT_EQ(columns[0].caption, "Тираж");
  EXPECT_EQ(columns[0].width, 54);
  EXPECT_EQ(columns[1].caption, "1");
  EXPECT_TRUE(columns[6].centred);
  EXPECT_EQ(columns[7].caption, "E");
  EXPECT_EQ(columns[8].width, 30);
  EXPECT_EQ(columns[9].caption, "Дата тиража");

  const TDrawData d = makeDraw(1234, {7, 3, 49, 1, 22, 15}, 5, "31/01/2019");
  // Column 8 is the sum of the six drawn numbers without the extra: 7 + 3 + 49 + 1 + 22 + 15 = 97.
  EXPECT_EQ(drawRowTexts(d, false),
            (std::array<std::string, 10>{"1234", "7", "3", "49", "1", "22", "15", "5", "97", "31/01/2019"}));
  // Sorted, only the six drawn numbers are reordered; number, extra, sum and date stay where they
  // were.
  EXPECT_EQ(drawRowTexts(d, true),
            (std::array<std::string, 10>{"1234", "1", "3", "7", "15", "22", "49", "5", "97", "31/01/2019"}));
  EXPECT_EQ(drawCellText(d, 3, true), "7");
  EXPECT_EQ(d.Values[2], 49);  // display never changes the record

  DrawArchive a = numberedArchive(101, 103);
  const SpreadsheetTable table = drawListTable(a, false);
  EXPECT_EQ(table.caption, "Архив тиражей");
  EXPECT_EQ(table.titles.size(), 10u);
  ASSERT_EQ(table.rows.size(), 3u);
  // Table rows run newest first, as on screen.
  EXPECT_EQ(table.rows[0][0], "103");  // newest first, as shown
  EXPECT_EQ(table.rows[2][0], "101");
}

TEST(DrawList, CellColoursFollowTheOffsetRowAndChannelGroups) {
  DrawArchive a;
  a.append(makeDraw(1, {1, 2, 3, 4, 5, 6}, 7));
  a.append(makeDraw(2, {49, 8, 15, 1, 60, 22}, 7));  // newest: row 0
  // Offset 1 highlights row 1, the older draw.
  a.setOffset(1);
  const DrawListStyle plain{false, false, 7};
  const DrawListStyle coloured{false, true, 7};
  const DrawListStyle sortedColoured{true, true, 7};

  // In the plain style only the offset row is coloured, in every column.
  EXPECT_EQ(drawCellColour(a, 0, 0, plain), std::nullopt);
  EXPECT_EQ(drawCellColour(a, 0, 1, plain), std::nullopt);
  EXPECT_EQ(drawCellColour(a, 1, 0, plain), kOffsetRowColour);
  EXPECT_EQ(drawCellColour(a, 1, 3, plain), kOffsetRowColour);

  // In the coloured style non-number cells get the plain colour, and number cells get groupColour
  // of their value, with the style's 7 as its second argument.
  EXPECT_EQ(drawCellColour(a, 0, 0, coloured), kPlainCellColour);
  EXPECT_EQ(drawCellColour(a, 0, 9, coloured), kPlainCellColour);
  EXPECT_EQ(drawCellColour(a, 1, 7, coloured), kOffsetRowColour);
  EXPECT_EQ(drawCellColour(a, 0, 1, coloured), groupColour(49, 7));
  EXPECT_EQ(drawCellColour(a, 0, 2, coloured), 0x00AAFFFFu);  // 8: group 2
  EXPECT_EQ(drawCellColour(a, 0, 5, coloured), kPureRed);     // 60 is no number of the game
  EXPECT_EQ(drawCellColour(a, 1, 1, coloured), 0x00AAFFAAu);  // number cells keep their colour in the offset row
  // Sorting colours the cell by the number it shows, so row 0's first cell shows 1 and takes the
  // same colour as row 1's first cell, which also holds 1.
  EXPECT_EQ(drawCellColour(a, 0, 1, sortedColoured), 0x00AAFFAAu);  // sorted, the first cell shows 1
}

TEST(DrawInfo, PropertyRowsAndNumberCard) {
  const TDrawData d = makeDraw(1234, {7, 3, 49, 1, 22, 15}, 5, "31/01/2019");
  const auto rows = drawInfoRows(d);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].property, "Номер тиража:");
  EXPECT_EQ(rows[0].value, "1234");
  EXPECT_EQ(rows[1].property, "Дата тиража:");
  EXPECT_EQ(rows[1].value, "31/01/2019");
  // A draw without a date gives only the number row.
  EXPECT_EQ(drawInfoRows(makeDraw(5, {1, 2, 3, 4, 5, 6})).size(), 1u);

  // With 10 columns, number n sits at row (n - 1) / 10 and column (n - 1) % 10, so 49 is at row 4,
  // column 8. The 49 numbers need 5 rows, and undrawn cells such as 2 hold 0.
  const NumberCard card = numberCard(d.Values, 6, 10, 7);
  EXPECT_EQ(card.rows, 5);
  EXPECT_EQ(card.columns, 10);
  int shown = 0;
  for (const auto& cell : card.cells) shown += cell.number != 0;
  EXPECT_EQ(shown, 6);
  EXPECT_EQ(card.at(4, 8).number, 49);
  EXPECT_EQ(card.at(0, 6).number, 7);
  EXPECT_EQ(card.at(0, 6).colour, groupColour(7, 7));
  EXPECT_EQ(card.at(2, 1).number, 22);
  EXPECT_EQ(card.at(0, 1).number, 0);

  const std::uint8_t odd[] = {60, 0, 5};
  // A column count of 0 is raised to 1, so the 49 numbers take 49 rows and 5 lands at row 4 of the
  // single column.
  const NumberCard clipped = numberCard(odd, 3, 0, 7);
  EXPECT_EQ(clipped.columns, 1);
  EXPECT_EQ(clipped.rows, 49);
  EXPECT_EQ(clipped.at(4, 0).number, 5);
}
