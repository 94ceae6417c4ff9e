/*
 * Checks the model helpers of a six-of-49 game: binomial counts and the match distribution, draw
 * records and their stored dates, the text forms of combinations, draws and integer lists,
 * wrap-around and matrix arithmetic on the numbers 1..49, set operations between draws and number
 * sets, and the day-serial and yyyymmdd date functions. The two local builders, makeDraw and
 * makeComb, fill the fixed value arrays from an initializer list, so each test can write its
 * records inline.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "model/combinatorics.h"
#include "model/dates.h"
#include "model/numbers.h"
#include "model/text_forms.h"

using namespace tombaro;

namespace {
// Writes the values into Values in the order given, so index 0 holds the first listed number, as
// in a draw's drawn order; Extra stays 0 unless passed.
TDrawData makeDraw(std::initializer_list<int> values, int extra = 0) {
  TDrawData d;
  int i = 0;
  for (int v : values) d.Values[i++] = static_cast<std::uint8_t>(v);
  d.Extra = static_cast<std::uint8_t>(extra);
  return d;
}
// Same as makeDraw for a combination, which has no extra number.
TCombData makeComb(std::initializer_list<int> values) {
  TCombData c;
  int i = 0;
  for (int v : values) c.Values[i++] = static_cast<std::uint8_t>(v);
  return c;
}
}  // namespace

TEST(Combinatorics, ConstantsAndMatches) {
  EXPECT_EQ(binomial(49, 6), kTotalCombinations);
  EXPECT_EQ(binomial(6, 6), 1u);
  EXPECT_EQ(binomial(5, 7), 1u);  // k >= n gives 1
  EXPECT_EQ(binomial(43, 0), 1u);
  const std::uint32_t expected[] = {6096454, 5775588, 1851150, 246820, 13545, 258, 1};
  std::uint64_t total = 0;
  for (int k = 0; k <= 6; ++k) {
    EXPECT_EQ(matchesDistribution().counts[k], expected[k]) << k;
    total += matchesDistribution().counts[k];
  }
  EXPECT_EQ(total, kTotalCombinations);
  EXPECT_EQ(ascendingSum(1, 6), kMinSum);
  EXPECT_EQ(descendingSum(49, 6), kMaxSum);
  EXPECT_EQ(kSumStep, 25);
}

TEST(Draw, KeepsDrawnOrderAndSortsCopies) {
  TDrawData d = makeDraw({7, 3, 49, 1, 22, 15});
  EXPECT_EQ(d.Values[0], 7);
  // sum adds the six values in any order: 7 + 3 + 49 + 1 + 22 + 15 = 97.
  EXPECT_EQ(d.sum(), 97);
  const TDrawData s = sortedCopy(d);
  EXPECT_EQ(valuesText(s.Values), "1;3;7;15;22;49");
  EXPECT_EQ(valuesText(d.Values), "7;3;49;1;22;15");
}

TEST(Draw, DateIsLengthPrefixedAndZeroFilled) {
  TDrawData d;
  // The date is kept as a length byte plus a fixed character field, not as a C string.
  d.setDate("31/01/2019");
  EXPECT_EQ(d.DateLength, 10);
  EXPECT_EQ(d.date(), "31/01/2019");
  // Writing a shorter date over a longer one must zero the characters past the new length, here
  // from index 8 on, so no "19" from the old date is left behind.
  d.setDate("1/2/2003");
  EXPECT_EQ(d.date(), "1/2/2003");
  EXPECT_EQ(d.DateChars[8], 0);
  d.DateLength = 200;  // a damaged length never reads past the field
  // date() caps the stored length at the field's 10 characters.
  EXPECT_EQ(d.date().size(), 10u);
}

TEST(TextForms, CombinationTexts) {
  // Any run of characters that are not digits acts as a separator, including leading and trailing
  // blanks.
  for (const char* text : {"1 2 3 4 5 6", "1;2;3;4;5;6", "1-2-3-4-5-6", " 1\t2,3.4:5|6 "})
    EXPECT_EQ(textToCombination(text), makeComb({1, 2, 3, 4, 5, 6})) << text;
  // A sixth token that is not a number is read as 0 and gives no error; only too few tokens throw.
  EXPECT_EQ(textToCombination("1 2 3 4 5 x"), makeComb({1, 2, 3, 4, 5, 0}));
  try {
    textToCombination("1 2 3 4 5");
    FAIL();
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "Некорректная комбинация: \"1 2 3 4 5\"!");
  }
  // Each number is written with two digits and a leading zero, separated by single spaces.
  EXPECT_EQ(combinationText(makeComb({3, 7, 12, 25, 31, 40})), "03 07 12 25 31 40");
}

TEST(TextForms, DrawAndNumberTexts) {
  TDrawData d = makeDraw({5, 12, 23, 34, 40, 49}, 7);
  d.Number = 12;
  d.setDate("01/02/2003");
  // The text carries the draw number, the date, the values in drawn order joined by ";" and the
  // extra number after "e:".
  EXPECT_EQ(drawText(d), "Тираж № 12 от 01/02/2003, значения: 5;12;23;34;40;49 e:7");
  TNumbersData n;
  n.Count = 3;
  n.Values[0] = 4;
  n.Values[1] = 9;
  n.Values[2] = 17;
  // Only the first Count entries of Values are written, joined by the given separator.
  EXPECT_EQ(numbersText(n, ", "), "4, 9, 17");
}

TEST(TextForms, IntegerLists) {
  struct Case {
    const char* text;
    TIntArray expected;
  } cases[] = {
      {"5-20;5", {5, 10, 15, 20}}, {"3,8,11", {3, 8, 11}}, {"abc", {}},       {"", {}},
      {"-3-3;3", {-3, 0, 3}},      {"7", {7}},              {"1;2; 3", {1, 2, 3}}, {"5-20;0", {}},
  };
  // "a-b;s" is a range with step s, so "5-20;5" gives 5, 10, 15, 20; "-3-3;3" reads its first "-"
  // as a sign and runs from -3 to 3. Unreadable text, empty text and a step of 0 all give an empty
  // list.
  for (const auto& c : cases) EXPECT_EQ(textToIntList(c.text, kSelectionValueList), c.expected) << c.text;
  EXPECT_EQ(intListText({3, 8, 11}, ";"), "3;8;11");
  EXPECT_EQ(intListText({}, ";"), "");
}

// A list is bounded by its domain: a range of two thousand million draws is refused at once
// instead of being built.
TEST(TextForms, IntegerListsStayInTheirDomain) {
  struct Case {
    const char* text;
    IntListDomain domain;
    std::size_t size;
  } cases[] = {
      {"1-2000000000;1", kDrawCountList, 0},
      {"1-2000000000;1", kSelectionValueList, 0},
      {"-2147483648-2147483647;1", kSelectionValueList, 0},
      {"1-65536;1", kDrawCountList, 65536},
      {"1-65537;1", kDrawCountList, 0},
      {"-5", kDrawCountList, 0},                // a negative number of draws
      {"-5", kSelectionValueList, 1},
      {"10,-1", kDrawCountList, 0},
      {"0", kDrawCountList, 1},
      {"1-20;5", IntListDomain{1, 10, 10}, 0},  // 16 lies beyond 10
      {"1-10;5", IntListDomain{1, 10, 10}, 2},
      {"1,2,3", IntListDomain{1, 10, 2}, 0},
  };
  // A domain sets the least value, the greatest value and the most entries; any case that breaks
  // one of them gives an empty list, not a partial one. For example {"1-10;5", {1, 10, 10}} gives
  // 1 and 6, while "1-20;5" reaches 16 and is refused.
  for (const auto& c : cases) EXPECT_EQ(textToIntList(c.text, c.domain).size(), c.size) << c.text;
}

TEST(TextForms, DifferenceText) {
  // The first argument is text that may not be a number; "-" and negative values give "-", and a
  // positive difference gets an explicit "+".
  EXPECT_EQ(differenceText("10", 7), "+3");
  EXPECT_EQ(differenceText("7", 7), "0");
  EXPECT_EQ(differenceText("4", 7), "-3");
  EXPECT_EQ(differenceText("-", 7), "-");
  EXPECT_EQ(differenceText("-1", 7), "-");
}

TEST(Numbers, ShiftWraps) {
  // Numbers wrap around the ring 1..49: 47 + 5 passes 49 and lands on 3, and 2 - 5 lands on 46.
  EXPECT_EQ(shift(47, 5), 3);
  EXPECT_EQ(shift(2, -5), 46);
  EXPECT_EQ(shift(10, 0), 10);
  EXPECT_EQ(shift(49, 1), 1);
  EXPECT_EQ(shift(1, -1), 49);
}

TEST(Numbers, MatrixAndGroups) {
  EXPECT_EQ(matrixRow(49, 7), 7);
  EXPECT_EQ(matrixColumn(49, 7), 7);
  EXPECT_EQ(matrixRowCount(10), 5);
  // Row 4, column 8 of a ten-column matrix holds 49; column 9 would hold 50, which is beyond the
  // game, so 0 marks the empty cell.
  EXPECT_EQ(matrixNumberAt(4, 8, 10), 49);
  EXPECT_EQ(matrixNumberAt(4, 9, 10), 0);  // 50: empty cell
  EXPECT_EQ(group(7, 7), 1);
  EXPECT_EQ(group(8, 7), 2);
  EXPECT_EQ(groupColour(1, 7), 0x00AAFFAAu);
  EXPECT_EQ(groupColour(49, 7), 0x00FFAAD5u);
  // Numbers outside 1..49 get kPureRed rather than a group colour.
  EXPECT_EQ(groupColour(0, 7), kPureRed);
  EXPECT_EQ(groupColour(50, 7), kPureRed);
  EXPECT_EQ(groupColour(21, 1), 0x00AAFFFFu);  // group 21 takes colour 2
}

TEST(Numbers, SegmentMapText) {
  const SegmentMap m = segmentMapFromText("123");
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[1], 2);
  EXPECT_EQ(m[2], 3);
  // Positions the text does not cover default to segment 1.
  for (int i = 3; i < 49; ++i) EXPECT_EQ(m[i], 1);
  // A character that is not a valid segment digit leaves that position at the default 1.
  EXPECT_EQ(segmentMapFromText("1x3")[1], 1);
  EXPECT_EQ(segmentMapFromText("102")[1], 1);  // no segment 0
  // The text form writes one digit per number, so it is always 49 characters long.
  EXPECT_EQ(segmentMapToText(m).substr(0, 4), "1231");
  EXPECT_EQ(segmentMapToText(m).size(), 49u);
}

TEST(Numbers, MatchingAndSets) {
  const TDrawData d = makeDraw({7, 3, 49, 1, 22, 15});
  // Only membership counts, not position: 1, 3 and 49 are shared.
  EXPECT_EQ(matchCount(d, makeComb({1, 2, 3, 4, 5, 49})), 3);
  EXPECT_EQ(matchCount(d, makeDraw({15, 22, 1, 49, 3, 7})), 6);
  TNumbersData set;
  set.Count = 4;
  set.Values[0] = 49;
  set.Values[1] = 2;
  set.Values[2] = 7;
  set.Values[3] = 15;
  // The intersection lists the shared numbers in ascending order, whatever the order in either
  // input.
  const TNumbersData i = intersection(d, set);
  EXPECT_EQ(numbersText(i, " "), "7 15 49");
  TNumbersData a = set, b = set;
  std::swap(b.Values[0], b.Values[3]);
  // sameSet compares contents, not order, but a different Count makes the sets differ.
  EXPECT_TRUE(sameSet(a, b));
  b.Count = 3;
  EXPECT_FALSE(sameSet(a, b));
  // Number 7 is in group 1 when the group size is 7, and the draw holds 7 and 3 from that group;
  // number 6 is in the same group, so the result depends on the number itself.
  EXPECT_TRUE(groupMember(7, d, 7));
  EXPECT_FALSE(groupMember(6, d, 7));
  const TCombData combs[] = {makeComb({1, 2, 3, 4, 5, 6}), makeComb({4, 5, 6, 7, 8, 9})};
  // The two combinations share 4, 5 and 6, so twelve values give nine distinct numbers, with 9 the
  // largest.
  EXPECT_EQ(distinctNumberCount(combs, 2), 9);
  EXPECT_EQ(distinctNumbers(combs, 2).back(), 9);
}

TEST(Dates, TextToDate) {
  // Blanks around the text are ignored.
  const DaySerial d = textToDate(" 31/01/2019 ");
  EXPECT_EQ(dateText(d), "31/01/2019");
  EXPECT_EQ(yyyymmddFromSerial(d), 20190131);
  // Empty text gives serial 0 instead of an error, and serial 0 prints as empty text.
  EXPECT_EQ(textToDate(""), 0);
  EXPECT_THROW(textToDate("31/02/2019"), ConvertError);
  EXPECT_THROW(textToDate("xx/01/2019"), ConvertError);  // day 0
  EXPECT_EQ(dateText(0), "");
  // Serial 1 is 31/12/1899, so serials count days from that start.
  EXPECT_EQ(dateText(1), "31/12/1899");
}

TEST(Dates, YyyymmddArithmetic) {
  // addDays works on yyyymmdd integers and carries across month and year ends, including 29
  // February in a leap year.
  EXPECT_EQ(addDays(20191231, 1), 20200101);
  EXPECT_EQ(addDays(20200301, -1), 20200229);
  EXPECT_EQ(addDays(20200301, 0), 20200301);
  EXPECT_EQ(yyyymmddText(19980101), "01/01/1998");
  EXPECT_EQ(isoWeekDay(textToDate("12/12/2026")), 6);  // a Saturday
}

TEST(StakeSources, Names) {
  EXPECT_EQ(stakeSourceName(1), "Вручную");
  EXPECT_EQ(stakeSourceName(4), "Система");
  // An unknown source code gives an empty name rather than an error.
  EXPECT_EQ(stakeSourceName(9), "");
}
