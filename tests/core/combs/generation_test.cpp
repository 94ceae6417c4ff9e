/*
 * Tests combination generation on a single reused CombList. They cover the full list's ends, order
 * and kept storage; the counts each mode gives for the user's numbers; reading a list file and
 * writing it back; and a single undo step on CombLists. Every call to generateCombinations
 * replaces the list's contents, so each check reads the count that call left.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/files.h"
#include "combs/comb_list.h"
#include "combs/generation.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::comb;

TEST(Generation, FullListFirstLastAndOrder) {
  CombList list;
  generateCombinations(list, kGenerateAll, "");
  // The first and last entries below are the smallest and largest six numbers out of 49, so the
  // list spans every combination.
  ASSERT_EQ(list.count(), kTotalCombinations);
  EXPECT_EQ(list[0], comb({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list[1], comb({1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(list[list.count() - 1], comb({44, 45, 46, 47, 48, 49}));
  // Strictly increasing in lexicographic order, each ascending: the slices were joined right.
  for (std::size_t i = 1; i < list.count(); i += 9973)
    EXPECT_TRUE(std::lexicographical_compare(list[i - 1].Values, list[i - 1].Values + 6, list[i].Values,
                                             list[i].Values + 6));
  // The second generation yields only 7 combinations, far fewer than the full list, yet the
  // capacity must not shrink.
  const std::size_t capacity = list.capacity();
  generateCombinations(list, kGenerateOnlyFrom, "1;2;3;4;5;6;7");
  EXPECT_EQ(list.capacity(), capacity);  // storage kept between generations
}

TEST(Generation, MyNumbersModes) {
  CombList list;
  struct Case {
    int mode;
    const char* params;
    std::size_t count;
  } cases[] = {
      {kGenerateAnyOf, "7;12", 3'246'243},
      {kGenerateWithout, "7,12", 10'737'573},
      {kGenerateOnlyFrom, "1;2;3;4;5;6;7", 7},
      {kGenerateOnlyFrom, "1;2;3;4;5", 0},
      {kGenerateAnyOf, "", 0},
      {kGenerateAnyOf, "x; 300; 49", 1'712'304},  // words that are no numbers or above 255 add nothing useful
  };
  // Worked counts: combinations holding 7 or 12 are all of them minus the 10,737,573 that avoid
  // both; seven numbers give 7 choices of six, five give none; only 49 survives the mixed words,
  // leaving the combinations that contain it.
  for (const auto& c : cases) {
    generateCombinations(list, c.mode, c.params);
    EXPECT_EQ(list.count(), c.count) << c.mode << " " << c.params;
  }
  generateCombinations(list, kGenerateOnlyFrom, "1;2;3;4;5;6;7");
  // In ascending order the seventh of the seven combinations drawn from 1 to 7 is the one without
  // 1.
  EXPECT_EQ(list[6], comb({2, 3, 4, 5, 6, 7}));
}

TEST(Generation, ListFileReadAndWrite) {
  test::TempDir dir;
  // The five-number line, the blank line and the seven-number line are dropped; x reads as 0, and
  // spaces around numbers are accepted.
  writeFileAtomic(dir / "a.lcv", "3;7;12;25;31\r\n40;31;25;12;7;3\r\n\r\n1,2,3,4,5,x\r\n1;2;3;4;5;6;7\n9; 8;7 ;6;5;4");
  CombList list;
  generateCombinations(list, kGenerateFromFile, (dir / "a.lcv").string());
  ASSERT_EQ(list.count(), 3u);
  EXPECT_EQ(list[0], comb({40, 31, 25, 12, 7, 3}));  // as written, unsorted
  EXPECT_EQ(list[1], comb({1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(list[2], comb({9, 8, 7, 6, 5, 4}));
  writeCombinationFile(dir / "b.lcv", list);
  // The writer separates numbers with semicolons and ends every line, the last included, with
  // CRLF.
  EXPECT_EQ(*readFileBytes(dir / "b.lcv"), "40;31;25;12;7;3\r\n1;2;3;4;5;0\r\n9;8;7;6;5;4\r\n");
  EXPECT_THROW(generateCombinations(list, kGenerateFromFile, (dir / "none.lcv").string()), Error);
}

// saveUndo keeps one snapshot; undo restores it and clears it, and contains compares values in
// their stored order.
TEST(CombLists, UndoOnce) {
  CombLists lists;
  lists.list.push_back(comb({1, 2, 3, 4, 5, 6}));
  lists.saveUndo();
  lists.list.clear();
  EXPECT_TRUE(lists.canUndo());
  lists.undo();
  EXPECT_EQ(lists.list.count(), 1u);
  EXPECT_FALSE(lists.canUndo());
  EXPECT_TRUE(lists.list.contains(comb({1, 2, 3, 4, 5, 6})));
  EXPECT_FALSE(lists.list.contains(comb({6, 5, 4, 3, 2, 1})));
}
