/*
 * Tests the filter text form and the filtering built on it. parseFilterText reads a '#'-separated
 * item of flags with a sort column, a method code with lengths, a level mode with values, a stop
 * mode with a value and an optional coefficient tail, and filterText writes it back; part and set
 * texts join items. rowPassesSelection decides per level mode whether a statistics row matches a
 * value list. The keep-or-delete filters cut a CombLists list by values or numbers, log each run
 * and leave an undo step.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "combs/filter_item.h"
#include "combs/filtering.h"
#include "combs/generation.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::StatsFixture;

TEST(FilterText, ParseAndFormatBack) {
  StatsFixture f;
  // BMF sets bottom-up, multi-select and keep with sort column 12; LDV is level mode 5, ST is stop
  // mode 3, and the colon tail holds the coefficients.
  const std::string text = "BMF12#NUMS:10, 20#LDV:1, 2, 3#ST:4#0.5:-1:1:1:0";
  const TFilterItem item = parseFilterText(text, f.registry);
  EXPECT_TRUE(item.Used);
  EXPECT_TRUE(item.BottomUp);
  EXPECT_TRUE(item.MultiSelect);
  EXPECT_TRUE(item.Keep);
  EXPECT_EQ(item.SortColumn, 12);
  EXPECT_EQ(item.Method, f.registry.indexOfCode("NUMS"));
  EXPECT_EQ(item.LengthText, "10, 20");
  EXPECT_EQ(item.LevelMode, 5);
  EXPECT_EQ(item.LevelText, "1, 2, 3");
  EXPECT_EQ(item.StopMode, 3);
  EXPECT_EQ(item.StopValue, 4);
  EXPECT_TRUE(item.CdlOverride);
  EXPECT_EQ(item.Cdl, (WeightSettings{0.5L, -1, 1, true, false}));
  EXPECT_EQ(filterText(item, f.registry), text);
}

TEST(FilterText, UnknownMethodsShortWordsAndOddValues) {
  StatsFixture f;
  const TFilterItem unknown = parseFilterText("TSD#XYZ:10#CMV:5#SF:1", f.registry);
  EXPECT_EQ(unknown.Method, -1);
  EXPECT_EQ(unknown.LengthText, "");
  // The unknown code and its length stay in the text, and the sort column is written as 1.
  EXPECT_EQ(filterText(unknown, f.registry), "TSD1#XYZ:10#CMV:5#SF:1");
  // A stop value that is not a number becomes 1.
  EXPECT_EQ(parseFilterText("TSD1#NUMS:5#LNO:#SV:x", f.registry).StopValue, 1);
  const TFilterItem empty = parseFilterText("", f.registry);
  EXPECT_FALSE(empty.Used);
  EXPECT_EQ(filterText(empty, f.registry), "");
  // Codes match regardless of case, and missing level and stop parts leave both modes and the stop
  // value at zero, unlike the unreadable SV above.
  const TFilterItem noTail = parseFilterText("TSD3#nums:7", f.registry);
  EXPECT_EQ(noTail.Method, 0);
  EXPECT_EQ(noTail.LevelMode, 0);
  EXPECT_EQ(noTail.StopMode, 0);
  EXPECT_EQ(noTail.StopValue, 0);
  // Coefficients keep only digits and "-", with either decimal point.
  const TFilterItem cdl = parseFilterText("TSD1#NUMS:5#WMV:1#SF:1#1,5x:abc:-2:1:yes", f.registry);
  // 1,5x reads as 1.5, abc as 0, and yes, which has no digit, as false.
  EXPECT_EQ(cdl.Cdl.count, 1.5L);
  EXPECT_EQ(cdl.Cdl.deviation, 0);
  EXPECT_EQ(cdl.Cdl.level, -2);
  EXPECT_TRUE(cdl.Cdl.usePercents);
  EXPECT_FALSE(cdl.Cdl.useAbsValues);
}

// A coefficient is written so that it reads back as itself: the reader keeps only digits, "-" and
// the point, so an exponent form ("1e-06") would read as another number.
TEST(FilterText, CoefficientsOfAnySizeReadBackAsThemselves) {
  StatsFixture f;
  for (long double v : {1e-6L, -2.5e-9L, 1e17L, 123456789e20L, 1e300L, 0.1L, -1.0L}) {
    TFilterItem item = parseFilterText("TSD1#NUMS:5#WMV:1#SF:1", f.registry);
    item.CdlOverride = true;
    item.Cdl = WeightSettings{v, v, v, false, false};
    const std::string text = filterText(item, f.registry);
    const TFilterItem back = parseFilterText(text, f.registry);
    // The value is compared at double precision after the round trip through text.
    EXPECT_EQ(static_cast<double>(back.Cdl.count), static_cast<double>(v)) << text;
    // Formatting the read-back item gives the same text, so repeated saves stay stable.
    EXPECT_EQ(filterText(back, f.registry), text);
  }
}

TEST(FilterText, LongestCodeIsNotConfusedWithAPrefix) {
  TConfigData c;
  c.channelSize = 3;  // 17 channels: CHN1 .. CHN17
  StatsFixture f({}, c);
  if (f.registry.indexOfCode("CHN10") < 0) GTEST_SKIP() << "channel methods not registered";
  // CHN10 must resolve to itself and not to CHN1, which is a prefix of it.
  EXPECT_EQ(parseFilterText("TSD1#CHN10:20#LNO:#SF:1", f.registry).Method, f.registry.indexOfCode("CHN10"));
}

TEST(FilterText, PartAndSetTexts) {
  StatsFixture f;
  TFilterRec set;
  set[0] = {true, 0, "", 10, 1, false, false, false, 13, "5", "5", false, {}, 0, 1};
  set[2] = {true, 1, "", 20, 1, true, true, true, 0, "", "", false, {}, 3, 2};
  EXPECT_EQ(filterPartText(set[0], f.registry), "TSD#NUMS:10#CMV:5#SF:1");
  // set[1] is unused and left out; the used parts are joined with " + ".
  EXPECT_EQ(filterSetText(set, f.registry), "TSD#NUMS:10#CMV:5#SF:1 + BMF#DIGS:20#LNO:#ST:2");
}

TEST(SelectionModes, RowTests) {
  TStatValues row;
  row.Value = "12";
  row.Key = 12;
  row.Count = "7";
  row.CountPercent = "1,25000";
  row.Deviation = "-";
  row.DeviationPercent = "-";
  row.Depth = "-";
  row.DepthPercent = "-";
  row.Weight = "3,50";
  row.GapMin = "2";
  row.Period = "14,2857";
  row.GapMax = "-";
  struct Case {
    int mode;
    const char* values;
    bool expected;
  } cases[] = {
      {0, "", true},        {13, "7", true},      {13, "8", false},     {15, "7", true},
      {14, "1", true},      {21, "3,5", false},  {2, "0", true},       {2, "1", false},      {4, "65534", false},
      {4, "65535", true},   {1, "0", true},       {3, "100", false},    {17, "1, 7", true},
      {17, "1;8", false},   {21, "3.5", true},    {31, "3;12", true},   {31, "13", false},
      {20, "3", false},     {20, "4", true},      {29, "100", false},   {28, "0", true},
      {40, "x", true},
  };
  // Mode 21 takes 3.5 but not 3,5, and mode 20 passes 4 but not 3.
  for (const auto& c : cases) EXPECT_EQ(rowPassesSelection(c.mode, c.values, row), c.expected) << c.mode << " " << c.values;
  // A list word or a row cell that is not a number is a conversion error.
  EXPECT_THROW(rowPassesSelection(17, "1, x", row), ConvertError);
  EXPECT_THROW(rowPassesSelection(5, "1", row), ConvertError);
  EXPECT_TRUE(isThresholdMode(21));
  EXPECT_TRUE(isListMode(31));
  EXPECT_EQ(levelModeKey(31), "LVA");
  EXPECT_EQ(stopModeTitle(2), "Пока список не будет пуст и откатить на шаг");
}

TEST(KeepOrDelete, NumsSevenAndTwelveOnTheFullList) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  test::ScriptedHost host;
  CombLists lists;
  FilterLog log;
  generateCombinations(lists.list, kGenerateAll, "");
  std::vector<TStatDrawItem> rows(2);
  rows[0].Key = TStatKey(7);
  rows[1].Key = TStatKey(12);
  // 3,246,243 is C(49,6) − C(47,6) = 13,983,816 − 10,737,573: the combinations that hold 7 or 12.
  EXPECT_EQ(filterBySelectedValues(host, lists, log, f.registry, 0, rows, {"7", "12"}, "{ num } Числа тиража", true, 0,
                                   false),
            3'246'243u);
  EXPECT_TRUE(lists.canUndo());
  ASSERT_EQ(log.rows().size(), 1u);
  // The selected values are joined with "; " in the log.
  EXPECT_EQ(log.rows()[0].values, "7; 12");
  EXPECT_EQ(log.rows()[0].count, 3'246'243u);
  // Every 1001st row is sampled instead of all 3.2 million.
  for (std::size_t i = 0; i < lists.list.count(); i += 1001)
    EXPECT_TRUE(inComb(7, lists.list[i]) || inComb(12, lists.list[i]));
  lists.undo();
  // After undo, deleting leaves C(47,6) = 10,737,573, the combinations with neither number.
  EXPECT_EQ(filterBySelectedValues(host, lists, log, f.registry, 0, rows, {"7", "12"}, "t", false, 0, false),
            10'737'573u);
  // Order is kept: the first survivor of deleting 7 and 12 is 1 2 3 4 5 6, the last 44..49.
  EXPECT_EQ(lists.list[0], comb({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(lists.list[lists.list.count() - 1], comb({44, 45, 46, 47, 48, 49}));
  EXPECT_EQ(host.messages.front(), "Фильтрация комбинаций...");
}

TEST(KeepOrDelete, NoSurvivorsAndNumberGrids) {
  StatsFixture f({draw(1, {1, 2, 3, 4, 5, 6})});
  test::ScriptedHost host;
  CombLists lists;
  FilterLog log;
  lists.list.push_back(comb({1, 2, 3, 4, 5, 6}));
  lists.list.push_back(comb({7, 8, 9, 10, 11, 12}));
  lists.list.push_back(comb({2, 8, 20, 30, 40, 49}));
  // Brackets and blanks are stripped and empty cells skipped; the 8 in the third cell repeats and
  // is dropped, so numbers keep first-seen order.
  EXPECT_EQ(numbersOfCells({"[8]", "", "2, 8", " 20 "}), (std::vector<int>{8, 2, 20}));
  // Cells holding no number at all are an error.
  EXPECT_THROW(numbersOfCells({"", "[]"}), Error);
  // Every row holds 8 or 2, so all three stay.
  EXPECT_EQ(filterByNumbers(host, lists, log, f.registry, {8, 2}, "Карта", true, 0, false), 3u);
  // Only the third row has 20; deleting it leaves the second row at index 1.
  EXPECT_EQ(filterByNumbers(host, lists, log, f.registry, {20}, "Схема", false, 0, false), 2u);
  EXPECT_EQ(lists.list[1], comb({7, 8, 9, 10, 11, 12}));
  // No row has 45: keeping leaves none, and a log row is still added.
  EXPECT_EQ(filterByNumbers(host, lists, log, f.registry, {45}, "Неделя", true, 0, false), 0u);
  EXPECT_EQ(log.rows().back().title, "Неделя");
  EXPECT_EQ(log.rows().back().count, 0u);
  EXPECT_EQ(log.rows().back().icon, FilterLogRow::Icon::Keep);
  // 10 and 3 give 6, and a second argument larger than the first gives 0.
  EXPECT_EQ(newestDrawInUse(10, 3), 6);
  EXPECT_EQ(newestDrawInUse(10, 30), 0);
}
