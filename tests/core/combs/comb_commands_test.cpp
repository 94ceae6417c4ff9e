/*
 * Tests the list commands on combinations: removing the sets of the last N draws, removing
 * selected rows, copying and pasting rows as text, finding a combination in the draw archive,
 * counting distinct numbers, and saving, opening and buffering list files. Each command works on a
 * CombLists whose undo state is checked alongside the list and a FilterLog whose rows record what
 * was done. Commands report through a ScriptedHost that records status messages and boxes. A
 * failing paste or open must leave the list, the undo state and the log as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "combs/comb_commands.h"
#include "combs/generation.h"
#include "support/scripted_host.h"
#include "support/stats_fixture.h"
#include "support/temp_dir.h"

using namespace tombaro;
using test::comb;
using test::draw;
using test::ScriptedHost;
using test::TempDir;

TEST(CombCommands, RemoveTheLastDrawsAndSelectedRows) {
  ScriptedHost host;
  CombLists lists;
  FilterLog log;
  generateCombinations(lists.list, kGenerateAll, "");
  TDrawsArray draws;
  // Draw i+1 holds i+1, i+13 and i+26 with 40, 41 and 49, so each draw is a distinct set until
  // draw 13.
  for (int i = 0; i < 12; ++i) draws.push_back(draw(i + 1, {1 + i, 13 + i, 26 + i, 40, 41, 49}));
  draws.push_back(draw(13, {49, 41, 40, 31, 18, 6}));  // the set of draw 6, drawn in another order
  // The last ten draws are 4 to 13, and draw 13 repeats the set of draw 6, so only nine distinct
  // combinations leave the full list.
  EXPECT_EQ(removeLastDraws(host, lists, log, draws, 0, 10), kTotalCombinations - 9);  // two draws repeat a set
  EXPECT_FALSE(lists.list.contains(comb({6, 18, 31, 40, 41, 49})));
  EXPECT_TRUE(lists.list.contains(comb({1, 13, 26, 40, 41, 49})));  // draw 1 is outside the last ten
  EXPECT_EQ(log.rows().back().title, "Последние тиражи");
  EXPECT_EQ(log.rows().back().values, "10");
  EXPECT_EQ(host.messages.front(), "Удаление из списка комбинаций 10 последних тиражей...");
  EXPECT_EQ(host.messages[1], "Удаление из списка комбинаций 10 последних тиражей ( завершено 0 % )...");
  // Undo brings back the full list, so the next call starts again from every combination.
  lists.undo();
  EXPECT_EQ(removeLastDraws(host, lists, log, draws, 0, 0), kTotalCombinations);  // N = 0: nothing removed

  CombLists small;
  for (int i = 1; i <= 5; ++i) small.list.push_back(comb({i, 10, 20, 30, 40, 49}));
  // Index 3 is given twice and removed once, so rows 0 and 3 go and three remain: the sets
  // starting with 2, 3 and 5.
  EXPECT_EQ(removeSelectedRows(host, small, log, {3, 0, 3}), 3u);
  EXPECT_EQ(small.list[0], comb({2, 10, 20, 30, 40, 49}));
  EXPECT_EQ(small.list[2], comb({5, 10, 20, 30, 40, 49}));
  // The log row's value is two, the number of distinct rows taken out.
  EXPECT_EQ(log.rows().back().values, "2");
}

// Thousands of draws: the drawn sets are found by a hash, so sets that collide in it, sets given in
// drawn order and records that are no sets must all come out as a plain comparison says.
TEST(CombCommands, RemoveLastDrawsOfThousandsOfDraws) {
  TDrawsArray draws;
  std::uint32_t x = 7;
  for (int n = 1; n <= 3998; ++n) {  // with two records that are no sets: 4000, 100 blocks of 40
    std::vector<int> six;
    while (six.size() < 6) {
      x = x * 1664525u + 1013904223u;
      // One linear congruential step; its upper bits modulo 49 plus one give a number from 1 to
      // 49, and a repeat within a draw is skipped.
      const int v = static_cast<int>((x >> 20) % 49) + 1;
      if (std::find(six.begin(), six.end(), v) == six.end()) six.push_back(v);
    }
    draws.push_back(draw(n, {six[0], six[1], six[2], six[3], six[4], six[5]}));
  }
  auto sortedSet = [](const std::uint8_t* v) {
    std::array<std::uint8_t, 6> a;
    std::copy(v, v + 6, a.begin());
    std::sort(a.begin(), a.end());
    return a;
  };
  std::set<std::array<std::uint8_t, 6>> lastSets;
  // Indexes 998 to 3997 are the last 3000 draws, the count passed below; sorting makes the sets
  // comparable whatever the drawn order.
  for (std::size_t i = 998; i < draws.size(); ++i) lastSets.insert(sortedSet(draws[i].Values));

  CombLists lists;
  for (const TDrawData& d : draws) {
    TCombData c;
    // Values are copied in drawn order, unsorted, so the match must not depend on order.
    std::copy(std::begin(d.Values), std::end(d.Values), c.Values);
    lists.list.push_back(c);
  }
  lists.list.push_back(comb({0, 1, 2, 3, 4, 5}));
  lists.list.push_back(comb({7, 7, 8, 9, 10, 11}));
  std::vector<TCombData> expected;
  // The two invalid records, one with a zero and one with a repeated number, are expected to stay.
  for (const TCombData& c : lists.list)
    if (!lastSets.count(sortedSet(c.Values)) || c.Values[0] == 0 || c.Values[0] == c.Values[1]) expected.push_back(c);

  ScriptedHost host;
  FilterLog log;
  ASSERT_EQ(removeLastDraws(host, lists, log, draws, 0, 3000), expected.size());
  // Survivors keep their original order.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lists.list.begin()));
  EXPECT_EQ(host.messages.size(), 2u + 100u);  // the status text, a percentage per block, the cleared panel
}

TEST(CombCommands, CopyPasteAndRestoreOnFailure) {
  ScriptedHost host;
  CombLists lists;
  FilterLog log;
  lists.list.push_back(comb({3, 7, 12, 25, 31, 40}));
  log.add({"x", "", 1, FilterLogRow::Icon::Keep});
  // Each number is written two digits wide, and each row ends in CR LF.
  EXPECT_EQ(copyRowsText(lists.list, {0}), "03 07 12 25 31 40\r\n");
  // One bad line fails the whole paste: the list, the undo state and the log stay as before, and
  // one box names the line.
  EXPECT_FALSE(pasteCombinations(host, lists, log, "01 02 03 04 05 06\r\n7 8 9\r\n"));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Некорректная комбинация: \"7 8 9\"!");
  EXPECT_EQ(lists.list.count(), 1u);
  EXPECT_EQ(lists.list[0], comb({3, 7, 12, 25, 31, 40}));
  EXPECT_FALSE(lists.canUndo());
  EXPECT_EQ(log.rows().size(), 1u);
  // Lines may end in LF alone and numbers may be separated by semicolons; the two pasted rows
  // replace the list and the log is cleared.
  EXPECT_TRUE(pasteCombinations(host, lists, log, "01 02 03 04 05 06\n7;8;9;10;11;12"));
  EXPECT_EQ(lists.list.count(), 2u);
  EXPECT_TRUE(log.rows().empty());
  EXPECT_FALSE(pasteCombinations(host, lists, log, ""));
}

TEST(CombCommands, FindInDrawsAndDistinctNumbers) {
  TDrawsArray draws;
  for (int i = 1; i <= 30; ++i) draws.push_back(draw(i, {6, 5, 4, 3, 2, 1}, 7));
  const std::string found = findInDrawsText(draws, comb({1, 2, 3, 4, 5, 6}));
  // Draws are listed newest first, and the order of a draw's numbers does not matter.
  EXPECT_TRUE(found.starts_with("Выделенная комбинация найдена в следующих тиражах:\r\rТираж № 30 от 01/01/2000"));
  EXPECT_EQ(split(found, "\r").size(), 2u + 26u);  // stops once more than 25 draws are listed
  // The seventh value given to each draw does not count as one of its six numbers.
  EXPECT_EQ(findInDrawsText(draws, comb({1, 2, 3, 4, 5, 7})), "Выделенная комбинация не найдена архиве тиражей!");
  CombList list;
  list.push_back(comb({1, 2, 3, 4, 5, 6}));
  list.push_back(comb({4, 5, 6, 7, 8, 9}));
  // Nine different numbers, 1 to 9, appear across the two rows.
  EXPECT_EQ(distinctNumbersText(list), "В текущем списке комбинаций содержится 9 уникальных номеров");
}

TEST(CombCommands, FilesAndBuffer) {
  TempDir dir;
  ScriptedHost host;
  CombLists lists;
  FilterLog log;
  lists.list.push_back(comb({3, 7, 12, 25, 31, 40}));
  EXPECT_TRUE(saveCombinationFile(host, lists.list, dir / "a.lcv"));
  // A failed open leaves the list as it was and reports the file in a box.
  EXPECT_FALSE(openCombinationFile(host, lists, log, dir / "none.lcv"));
  EXPECT_EQ(lists.list.count(), 1u);  // restored
  EXPECT_TRUE(host.boxes.back().text.starts_with("Ошибка чтения файла \""));
  EXPECT_TRUE(openCombinationFile(host, lists, log, dir / "a.lcv"));
  EXPECT_FALSE(lists.canUndo());

  CombinationBuffer buffer(dir / "Tombaro_6r49.~buff");
  for (int i = 1; i <= 250; ++i) lists.list.push_back(comb({i % 40 + 1, 42, 43, 44, 45, i % 7 + 1}));
  buffer.store(host, lists.list, 3, 10);
  // 251 rows, the first plus the 250 added, at six bytes each.
  EXPECT_EQ(readFileBytes(buffer.file())->size(), 251u * 6);
  CombList back;
  // A load whose two numbers differ from those given to store is refused.
  EXPECT_FALSE(buffer.load(host, back, 3, 11));
  ASSERT_TRUE(buffer.load(host, back, 3, 10));
  ASSERT_EQ(back.count(), 251u);
  EXPECT_TRUE(std::equal(lists.list.begin(), lists.list.end(), back.begin()));
  EXPECT_EQ(back[0], comb({3, 7, 12, 25, 31, 40}));
  buffer.reset();
  EXPECT_FALSE(std::filesystem::exists(buffer.file()));
  EXPECT_FALSE(buffer.load(host, back, 3, 10));
}
