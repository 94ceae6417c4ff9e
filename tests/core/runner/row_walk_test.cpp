// The row walk of a filter part: its stop modes, multi-select against row by row, the undo of an
// emptied list, and no look-ahead in the statistics a back-test reads.

#include <gtest/gtest.h>

#include "base/text.h"
#include "runner_support.h"

using namespace tombaro;
using test::RunnerFixture;

namespace {
struct Walk {
  std::vector<long long> counts;     // "кол-во" of each selected row, in walk order
  std::vector<long double> percents;
  std::vector<long long> listCounts;  // the list after each keep or delete
  int undos = 0;
  bool selectedAfterUndo = false;
};

// The walk of the only filter of a FULL line at offset 0, read from its log lines.
Walk walk(const std::string& filter) {
  RunnerFixture f;
  const PassResult r = f.pass({"FULL:0#NONE|" + filter + "| | | | | |"});
  Walk w;
  bool started = false;
  for (const std::string& line : RunnerFixture::logOf(r)) {
    if (line.rfind("Шаг ", 0) == 0) {
      const std::string key = "кол-во: ";
      std::vector<std::string> words;
      for (auto& word : split(line.substr(line.find(key) + key.size()), " ()%"))
        if (!word.empty()) words.push_back(word);
      w.counts.push_back(parseInt64(words.at(0)).value_or(-1));
      w.percents.push_back(parseFloat(words.size() > 1 ? words[1] : "").value_or(-1));
      if (w.undos) w.selectedAfterUndo = true;
    } else if (line.rfind("Оставляем", 0) == 0 || line.rfind("Удаляем", 0) == 0) {
      started = true;
    } else if (started && line.rfind("Количество комбинаций в списке: ", 0) == 0) {
      w.listCounts.push_back(parseInt64(line.substr(line.rfind(' ') + 1)).value_or(-1));
    } else if (line == "{UNDO} Откат изменений...") {
      ++w.undos;
    }
  }
  return w;
}
}  // namespace

TEST(RowWalk, StepsCountedRowByRowAndMultiSelect) {
  // Three steps, every row passing: multi-select takes three rows in one deletion, row by row
  // three deletions.
  const Walk multi = walk("TSDM1#NUMS:10#LNO:#ST:3");
  EXPECT_EQ(multi.counts.size(), 3u);
  EXPECT_EQ(multi.listCounts.size(), 1u);
  const Walk rows = walk("TSD1#NUMS:10#LNO:#ST:3");
  EXPECT_EQ(rows.counts.size(), 3u);
  EXPECT_EQ(rows.listCounts.size(), 3u);
  // Sorted by count, descending.
  EXPECT_TRUE(std::is_sorted(rows.counts.rbegin(), rows.counts.rend()));
  // Multi-select counts every row walked: with a selection test only some rows pass, and the
  // walk still ends after three rows.
  EXPECT_LE(walk("TSDM1#NUMS:10#CMV:6#ST:3").counts.size(), 3u);
}

TEST(RowWalk, StopModes) {
  // SC: row by row, the walk ends once at most 100 combinations are left.
  const Walk sc = walk("TSD1#NUMS:40#LNO:#SC:100");
  ASSERT_FALSE(sc.listCounts.empty());
  EXPECT_LE(sc.listCounts.back(), 100);
  for (std::size_t i = 0; i + 1 < sc.listCounts.size(); ++i) EXPECT_GT(sc.listCounts[i], 100);
  // SC does not apply to multi-select: every row of the 49 is selected.
  EXPECT_EQ(walk("TSDM1#NUMS:40#LNO:#SC:100").counts.size(), 49u);

  // SZ: row by row until the list is empty, then that step is undone and the walk ends.
  const Walk sz = walk("TSD1#NUMS:40#LNO:#SZ:0");
  EXPECT_EQ(sz.undos, 1);
  EXPECT_FALSE(sz.selectedAfterUndo);
  EXPECT_EQ(sz.listCounts.back(), 0);  // the step that emptied it
  // Without it the walk goes on after an undo.
  const Walk sf = walk("TSD1#NUMS:40#LNO:#SF:0");
  EXPECT_GE(sf.undos, 1);
  EXPECT_TRUE(sf.selectedAfterUndo);

  // SV: top-down the walk ends at the first row whose count is at most the value, bottom-up at
  // the first whose count is at least it.
  const Walk sv = walk("TSD1#NUMS:40#LNO:#SV:20");
  ASSERT_FALSE(sv.counts.empty());
  for (long long c : sv.counts) EXPECT_GT(c, 20);
  const Walk svUp = walk("BSD1#NUMS:40#LNO:#SV:20");
  ASSERT_FALSE(svUp.counts.empty());
  for (long long c : svUp.counts) EXPECT_LT(c, 20);

  // SP: the same with "Кол-во в %".
  const Walk sp = walk("TSD1#NUMS:40#LNO:#SP:9");
  ASSERT_FALSE(sp.percents.empty());
  for (long double p : sp.percents) EXPECT_GT(p, 9);
}

TEST(RowWalk, NoLookAheadInABackTest) {
  // Sorted by "Факт", a pass at offset 3 would pick rows by what the next draws brought. It must
  // decide exactly as a forecast on an archive that ends at that draw.
  const std::vector<std::string> script = {"FULL:0#ALL|TSD16#NUMS:20#LNO:#ST:3| | | | | |",
                                           "FULL:0#FIRST|TSDM18#SUMS:30#LNO:#ST:4| | | | | |"};
  RunnerFixture full;
  const PassResult back = full.pass(script, 3);
  RunnerFixture cut(37);
  const PassResult forecast = cut.pass(script, 0);
  EXPECT_EQ(RunnerFixture::logOf(back).size(), RunnerFixture::logOf(forecast).size());
  for (std::size_t i = 3; i < RunnerFixture::logOf(back).size(); ++i)  // past the offset lines
    EXPECT_EQ(RunnerFixture::logOf(back)[i], RunnerFixture::logOf(forecast)[i]) << i;
  ASSERT_EQ(back.stakes.size(), forecast.stakes.size());
  for (std::size_t i = 0; i < back.stakes.size(); ++i) {
    EXPECT_EQ(back.stakes[i].record.Numbers, forecast.stakes[i].record.Numbers);
    EXPECT_EQ(back.stakes[i].record.Draw, forecast.stakes[i].record.Draw);
  }
}
