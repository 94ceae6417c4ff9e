#include <gtest/gtest.h>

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
  for (int i = 0; i < 12; ++i) draws.push_back(draw(i + 1, {1 + i, 13 + i, 26 + i, 40, 41, 49}));
  draws.push_back(draw(13, {49, 41, 40, 31, 18, 6}));  // the set of draw 6, drawn in another order
  EXPECT_EQ(removeLastDraws(host, lists, log, draws, 0, 10), kTotalCombinations - 9);  // two draws repeat a set
  EXPECT_FALSE(lists.list.contains(comb({6, 18, 31, 40, 41, 49})));
  EXPECT_TRUE(lists.list.contains(comb({1, 13, 26, 40, 41, 49})));  // draw 1 is outside the last ten
  EXPECT_EQ(log.rows().back().title, "Последние тиражи");
  EXPECT_EQ(log.rows().back().values, "10");
  EXPECT_EQ(host.messages.front(), "Удаление из списка комбинаций 10 последних тиражей...");
  EXPECT_EQ(host.messages[1], "Удаление из списка комбинаций 10 последних тиражей ( завершено 0 % )...");
  lists.undo();
  EXPECT_EQ(removeLastDraws(host, lists, log, draws, 0, 0), kTotalCombinations);  // N = 0: nothing removed

  CombLists small;
  for (int i = 1; i <= 5; ++i) small.list.push_back(comb({i, 10, 20, 30, 40, 49}));
  EXPECT_EQ(removeSelectedRows(host, small, log, {3, 0, 3}), 3u);
  EXPECT_EQ(small.list[0], comb({2, 10, 20, 30, 40, 49}));
  EXPECT_EQ(small.list[2], comb({5, 10, 20, 30, 40, 49}));
  EXPECT_EQ(log.rows().back().values, "2");
}

TEST(CombCommands, CopyPasteAndRestoreOnFailure) {
  ScriptedHost host;
  CombLists lists;
  FilterLog log;
  lists.list.push_back(comb({3, 7, 12, 25, 31, 40}));
  log.add({"x", "", 1, FilterLogRow::Icon::Keep});
  EXPECT_EQ(copyRowsText(lists.list, {0}), "03 07 12 25 31 40\r\n");
  EXPECT_FALSE(pasteCombinations(host, lists, log, "01 02 03 04 05 06\r\n7 8 9\r\n"));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Некорректная комбинация: \"7 8 9\"!");
  EXPECT_EQ(lists.list.count(), 1u);
  EXPECT_EQ(lists.list[0], comb({3, 7, 12, 25, 31, 40}));
  EXPECT_FALSE(lists.canUndo());
  EXPECT_EQ(log.rows().size(), 1u);
  EXPECT_TRUE(pasteCombinations(host, lists, log, "01 02 03 04 05 06\n7;8;9;10;11;12"));
  EXPECT_EQ(lists.list.count(), 2u);
  EXPECT_TRUE(log.rows().empty());
  EXPECT_FALSE(pasteCombinations(host, lists, log, ""));
}

TEST(CombCommands, FindInDrawsAndDistinctNumbers) {
  TDrawsArray draws;
  for (int i = 1; i <= 30; ++i) draws.push_back(draw(i, {6, 5, 4, 3, 2, 1}, 7));
  const std::string found = findInDrawsText(draws, comb({1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(found.starts_with("Выделенная комбинация найдена в следующих тиражах:\r\rТираж № 30 от 01/01/2000"));
  EXPECT_EQ(split(found, "\r").size(), 2u + 26u);  // stops once more than 25 draws are listed
  EXPECT_EQ(findInDrawsText(draws, comb({1, 2, 3, 4, 5, 7})), "Выделенная комбинация не найдена архиве тиражей!");
  CombList list;
  list.push_back(comb({1, 2, 3, 4, 5, 6}));
  list.push_back(comb({4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(distinctNumbersText(list), "В текущем списке комбинаций содержится 9 уникальных номеров");
}

TEST(CombCommands, FilesAndBuffer) {
  TempDir dir;
  ScriptedHost host;
  CombLists lists;
  FilterLog log;
  lists.list.push_back(comb({3, 7, 12, 25, 31, 40}));
  EXPECT_TRUE(saveCombinationFile(host, lists.list, dir / "a.lcv"));
  EXPECT_FALSE(openCombinationFile(host, lists, log, dir / "none.lcv"));
  EXPECT_EQ(lists.list.count(), 1u);  // restored
  EXPECT_TRUE(host.boxes.back().text.starts_with("Ошибка чтения файла \""));
  EXPECT_TRUE(openCombinationFile(host, lists, log, dir / "a.lcv"));
  EXPECT_FALSE(lists.canUndo());

  CombinationBuffer buffer(dir / "Tombaro_6r49.~buff");
  buffer.store(host, lists.list, 3, 10);
  EXPECT_EQ(readFileBytes(buffer.file())->size(), 6u);
  CombList back;
  EXPECT_FALSE(buffer.load(host, back, 3, 11));
  ASSERT_TRUE(buffer.load(host, back, 3, 10));
  EXPECT_EQ(back[0], comb({3, 7, 12, 25, 31, 40}));
  buffer.reset();
  EXPECT_FALSE(std::filesystem::exists(buffer.file()));
  EXPECT_FALSE(buffer.load(host, back, 3, 10));
}
