// The script runner over a small archive and a start list of 924 combinations: result modes, stop
// modes of the row walk, the comment, the clear-stakes flag, new-only stakes, the offsets of a test.

#include <gtest/gtest.h>

#include <set>

#include "base/text.h"
#include "model/text_forms.h"
#include "runner/pass.h"
#include "runner_support.h"

using namespace tombaro;
using test::RunnerFixture;

namespace {
std::vector<std::string> comments(const std::vector<StakeRecord>& stakes) {
  std::vector<std::string> r;
  for (const auto& s : stakes) r.push_back(s.comment());
  return r;
}
std::string numbers(const StakeRecord& s) { return numbersText(s.Numbers, ";"); }
}  // namespace

TEST(RunnerComment, FormAndCut) {
  EXPECT_EQ(scriptStakeComment(1, 3, "Прогноз", "FULL#FIRST + X"), "01.003: Прогноз @ FULL#FIRST + X");
  EXPECT_EQ(scriptStakeComment(12, 0, "", "EXCL:5#ALL"), "12.000: @ EXCL:5#ALL");
  EXPECT_EQ(scriptStakeComment(7, 1234, "", "B"), "07.1234: @ B");
  // Stored cut to 255 characters, not to 255 bytes of UTF-8.
  StakeRecord r;
  r.setComment(scriptStakeComment(1, 1, std::string(300, 'x'), "B"));
  EXPECT_EQ(r.CommentLength, 255);
  const std::string cyrillic = scriptStakeComment(1, 1, "", "") + [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += "Ж";
    return s;
  }();
  r.setComment(cyrillic);
  EXPECT_EQ(r.CommentLength, 255);
  EXPECT_EQ(utf8Length(r.comment()), 255u);
}

TEST(RunnerSeed, ChoiceDependsOnItsFourInputsOnly) {
  const auto a = seededChoice(7, 3, 1, 2, 1000);
  EXPECT_EQ(a, seededChoice(7, 3, 1, 2, 1000));
  EXPECT_LT(a, 1000u);
  int differs = 0;
  for (int s = 0; s < 8; ++s) differs += seededChoice(static_cast<std::uint64_t>(s), 3, 1, 2, 1000) != a;
  EXPECT_GE(differs, 6);
}

// One current-list line without filters on a list of one or three combinations: what each result
// mode stakes.
TEST(RunnerResultModes, EachModeWithOneAndWithSeveralLeft) {
  struct Case {
    const char* mode;
    std::vector<std::string> severalStaked;  // from 1-2-3-4-5-6, 2-3-4-5-6-7, 3-4-5-6-7-8
    bool stops;
    bool oneStaked;  // with only 1-2-3-4-5-6 left
  };
  const std::vector<Case> cases = {
      {"FIRST", {"1;2;3;4;5;6"}, false, true},
      {"LAST", {"3;4;5;6;7;8"}, false, true},
      {"ALL", {"1;2;3;4;5;6", "2;3;4;5;6;7", "3;4;5;6;7;8"}, false, true},
      {"STOP", {}, true, true},
      {"SKIP", {}, false, true},
      {"NONE", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    {
      RunnerFixture f;
      f.setCurrent({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8}});
      const RunOutcome o = f.run(f.forecast({std::string("CURR:0#") + c.mode + "| | | | | | | |Тест"}));
      std::vector<std::string> staked;
      for (const auto& s : f.made()) staked.push_back(numbers(s));
      EXPECT_EQ(staked, c.severalStaked);
      EXPECT_EQ(o.completed, !c.stops);
      if (c.stops) {
        ASSERT_EQ(f.errors().size(), 1u);
        EXPECT_EQ(f.errors()[0],
                  "Выполнение сценария прервано, т.к. после применения всех фильтров в списке комбинаций их осталось "
                  "более одной: 3!\r\rФильтры: 01.000: Тест @ CURR#STOP");
      } else {
        EXPECT_TRUE(f.errors().empty());
      }
      for (const auto& s : f.made()) {
        EXPECT_EQ(s.Kind, static_cast<std::uint8_t>(StakeKind::Script));
        EXPECT_EQ(s.Sample, 3);
        EXPECT_EQ(s.Draw, 140);  // the one after the newest of draws 100..139
        EXPECT_EQ(s.comment(), std::string("01.000: Тест @ CURR#") + c.mode);
      }
    }
    RunnerFixture one;
    one.setCurrent({{1, 2, 3, 4, 5, 6}});
    one.run(one.forecast({std::string("CURR:0#") + c.mode + "| | | | | | | |"}));
    EXPECT_EQ(one.made().size(), c.oneStaked ? 1u : 0u);
    EXPECT_TRUE(one.errors().empty());
  }
}

TEST(RunnerResultModes, RandomFollowsTheSeed) {
  const auto pick = [](std::uint64_t seed) {
    RunnerFixture f;
    RunRequest r = f.forecast({"FULL:0#RAND| | | | | | | |"});
    r.seed = seed;
    f.run(r);
    return numbers(f.made().at(0));
  };
  EXPECT_EQ(pick(1), pick(1));
  std::set<std::string> seen;
  for (std::uint64_t s = 0; s < 6; ++s) seen.insert(pick(s));
  EXPECT_GE(seen.size(), 4u);
}

TEST(RunnerTest, PassesRunFromNToOneAndTheLastIsChecked) {
  RunnerFixture f;
  const RunOutcome o = f.run(f.test({"FULL:0#FIRST|TSDF1#NUMS:10-30;10#LNO:#SF:0| | | | | |"}, 3));
  EXPECT_TRUE(o.completed);
  ASSERT_EQ(f.reports.size(), 3u);
  EXPECT_EQ(f.reports[0].offset, 3);
  EXPECT_EQ(f.reports[2].offset, 1);
  EXPECT_EQ(f.reports[2].draw, 139);  // the newest draw
  EXPECT_EQ(comments(f.made()),
            (std::vector<std::string>{"01.001: @ FULL#FIRST + TSF#NUMS:10#LNO:#SF:0",
                                      "01.002: @ FULL#FIRST + TSF#NUMS:20#LNO:#SF:0",
                                      "01.003: @ FULL#FIRST + TSF#NUMS:30#LNO:#SF:0",
                                      "01.001: @ FULL#FIRST + TSF#NUMS:10#LNO:#SF:0",
                                      "01.002: @ FULL#FIRST + TSF#NUMS:20#LNO:#SF:0",
                                      "01.003: @ FULL#FIRST + TSF#NUMS:30#LNO:#SF:0",
                                      "01.001: @ FULL#FIRST + TSF#NUMS:10#LNO:#SF:0",
                                      "01.002: @ FULL#FIRST + TSF#NUMS:20#LNO:#SF:0",
                                      "01.003: @ FULL#FIRST + TSF#NUMS:30#LNO:#SF:0"}));
  for (const auto& s : f.made()) EXPECT_TRUE(s.isChecked()) << s.Draw;
  // A separator before each pass's stakes (none before the first: the file was empty).
  const auto all = f.all();
  ASSERT_EQ(all.size(), 11u);
  EXPECT_TRUE(all[3].isSeparator());
  EXPECT_TRUE(all[7].isSeparator());
  // The report carries the checked results.
  std::int64_t hits = 0;
  for (const auto& r : f.reports)
    for (const auto& m : r.stakes) hits += m.record.hits();
  EXPECT_EQ(o.hits, hits);
}

TEST(RunnerTest, AForecastOnTheNextDrawStaysUnchecked) {
  RunnerFixture f;
  f.run(f.forecast({"FULL:0#FIRST| | | | | | | |"}));
  ASSERT_EQ(f.reports.size(), 1u);
  const MadeStake& m = f.reports[0].stakes.at(0);
  EXPECT_EQ(m.record.hits(), -1);
  EXPECT_EQ(m.record.Profit, -moneyFromFloat(1.0));
  EXPECT_EQ(m.variant, 0);
}

TEST(RunnerStakes, NewOnlyPlacesAStakeOnce) {
  RunnerFixture f;
  const std::string line = "FULL:0#FIRST#NEX| | | | | | | |";
  f.run(f.forecast({line}, 2));
  f.run(f.forecast({line}, 2));
  EXPECT_EQ(f.made().size(), 1u);
  f.run(f.forecast({"FULL:0#FIRST| | | | | | | |"}, 2));  // without the flag it goes in again
  EXPECT_EQ(f.made().size(), 2u);
}

TEST(RunnerStakes, ClearStakesChecksWhatIsPendingFirst) {
  // With the check once per pass, the clear flag of line 2 would drop line 1's stake unchecked:
  // the ratings must still see it.
  RunnerFixture f;
  std::vector<std::string> rated;
  f.stakes.ratings.addChecked = [&](std::span<const StakeRecord> checked) {
    for (const auto& s : checked) rated.push_back(s.comment());
  };
  RunRequest r = f.test({"FULL:0#FIRST| | | | | | | |A", "FULL:0#LAST#CLR| | | | | | | |B"}, 1);
  r.checkOnLine = false;
  f.run(r);
  EXPECT_EQ(rated, (std::vector<std::string>{"01.000: A @ FULL#FIRST", "02.000: B @ FULL#LAST"}));
  EXPECT_EQ(comments(f.made()), (std::vector<std::string>{"02.000: B @ FULL#LAST"}));
}

TEST(RunnerLines, CurrentListVariantsEachStartFromTheListTheLineFound) {
  RunnerFixture f;
  // The newest draw's six (of 1..12), the other six, and a mix of both.
  const TDrawData& newest = f.archive.draws().back();
  std::vector<int> drawn(newest.Values, newest.Values + 6), other;
  std::sort(drawn.begin(), drawn.end());
  for (int n = 1; n <= 12; ++n)
    if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) other.push_back(n);
  const auto comb = [](const std::vector<int>& v) {
    TCombData c{};
    for (int i = 0; i < 6; ++i) c.Values[i] = static_cast<std::uint8_t>(v[i]);
    return c;
  };
  f.combs.list.push_back(comb(drawn));
  f.combs.list.push_back(comb(other));
  f.combs.list.push_back(comb({drawn[0], drawn[1], drawn[2], other[0], other[1], other[2]}));
  // Variant 1 keeps what holds a number of the last draw (the other six go), variant 2 what holds
  // a number of the last 40 (everything). Chained, variant 2 would start from two combinations.
  f.run(f.forecast({"CURR:0#ALL|TSDMF1#NUMS:1,40#CMV:1#SF:0| | | | | | |"}));
  std::vector<std::pair<int, int>> variantAndSample;
  for (const auto& m : f.reports.at(0).stakes) variantAndSample.emplace_back(m.variant, m.record.Sample);
  EXPECT_EQ(variantAndSample, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}, {2, 3}, {2, 3}, {2, 3}}));
}

TEST(RunnerLines, EmptiedListIsRestoredAndTheNextPartWorksOnIt) {
  RunnerFixture f;
  RunRequest r = f.forecast({"FULL:0#ALL|TSDF1#NUMS:10#LVA:99#SF:0|TSDM1#NUMS:10#LVA:1#SF:0| | | | |"});
  r.logging = true;
  f.run(r);
  // Keeping value 99 empties the list: undone; the second part then deletes what holds 1.
  EXPECT_EQ(f.made().size(), 462u);  // C(11, 6)
  EXPECT_EQ(f.filterLog.rows().size(), 1u);
}

TEST(RunnerFailures, BadInputStopsTheRunAndKeepsWhatWasMade) {
  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : {Case{"FULL:0#FIRST|TSD1#NUMS:1-10;0#LNO:#SF:0| | | | | | |", "Некорректное описание фильтра: "},
                        Case{"FULL:0#FIRST|TSD1#XYZQ:10#LNO:#SF:0| | | | | | |", "Метод расчета статистики \"XYZQ:10\" на найден!"},
                        Case{"FULL:0#FIRST|TSD1#NUMS:1-1000;1#CMV:1-1001;1#SF:0| | | | | | |",
                             "Вы задали слишком много вариантов фильтров"}}) {
    SCOPED_TRACE(c.line);
    RunnerFixture f;
    const RunOutcome o = f.run(f.test({"FULL:0#FIRST| | | | | | | |", c.line, "FULL:0#LAST| | | | | | | |"}, 2));
    EXPECT_FALSE(o.completed);
    ASSERT_EQ(f.errors().size(), 1u);
    EXPECT_EQ(f.errors()[0].rfind(c.message, 0), 0u) << f.errors()[0];
    EXPECT_EQ(f.made().size(), 1u);  // line 1 of the first pass; nothing after the failure
    EXPECT_EQ(o.passes, 1);
  }
}
