// The points of the rating tab's graphs, and rating rows turned back into script lines.

#include <gtest/gtest.h>

#include "base/strings.h"
#include "core/stakes/stakes_support.h"
#include "ratings/rating_graphs.h"
#include "ratings_support.h"
#include "scripts/script.h"
#include "shell/ratings_to_script.h"

using namespace tombaro;
using test::checkedStake;

namespace {
// The error each graph shows when its data spans fewer than two draws.
const std::string kTooLittle =
    "Для построения графиков необходимо, чтобы в выделенном диапазоне данных было более одного тиража!";

// Renders each point as series, whole x and the first five characters of std::to_string(y), which
// prints six decimals: 3.0 becomes "3.000" and -1.0 becomes "-1.00".
std::vector<std::string> pointTexts(const StakeGraph& g) {
  std::vector<std::string> r;
  for (const GraphPoint& p : g.points)
    r.push_back(p.series + " " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(p.y).substr(0, 5));
  return r;
}

// Appends to the fixture's stakes file; the tests call flush() before building a graph so the
// graph code sees every record.
void put(test::StakesFixture& f, const StakeRecord& s) { f.file().append(s); }
}  // namespace

TEST(ProfitDraws, EntriesInTheOrderTheirDrawsFirstAppear) {
  ProfitDraws d;
  // Draw 102 gets 5 and then -2, summing to 3. It keeps the first slot although 100 and 101 are
  // smaller numbers.
  d.add(102, 5);
  d.add(100, 1);
  d.add(102, -2);
  d.add(101, 0);
  ASSERT_EQ(d.entries().size(), 3u);
  EXPECT_EQ(d.entries()[0].draw, 102);
  EXPECT_EQ(d.entries()[0].sum, 3);
  EXPECT_EQ(d.entries()[1].draw, 100);
  EXPECT_EQ(d.entries()[2].draw, 101);
}

TEST(StakeGraphs, ProfitPerDrawWithAverageAndRunningSum) {
  test::StakesFixture f;
  // Draw 101 met again after 100; a separator and an unchecked stake count too (its price).
  put(f, checkedStake("a", 3, moneyFromFloat(4), 101));
  put(f, checkedStake("b", 0, moneyFromFloat(-1), 100));
  put(f, separatorRecord());
  put(f, checkedStake("c", 0, moneyFromFloat(-1), 101));
  put(f, f.stake(102, {1, 2, 3, 4, 5, 6}));
  f.file().flush();
  // Per draw: 101 sums 4 and -1 to 3, 100 gives -1, and 102 gives the unchecked stake's -1. The
  // average (3 - 1 - 1) / 3 = 0.333 repeats on every draw, and the running sum goes 3, 2, 1. There
  // are three points per draw in first-appearance order.
  const auto g = profitByDrawGraph(f.host, f.stakes);
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->title, "График суммарного профита ставок по тиражам");
  EXPECT_EQ(pointTexts(*g), (std::vector<std::string>{
                                "Суммарный профит ставок по тиражу 101 3.000", "Среднее значение 101 0.333",
                                "Накопленное значение 101 3.000", "Суммарный профит ставок по тиражу 100 -1.00",
                                "Среднее значение 100 0.333", "Накопленное значение 100 2.000",
                                "Суммарный профит ставок по тиражу 102 -1.00", "Среднее значение 102 0.333",
                                "Накопленное значение 102 1.000"}));
  // Only the sum series carries pointers and labels; the sum, average and running series are
  // green, red and blue.
  EXPECT_TRUE(g->points[0].pointer && g->points[0].labels);
  EXPECT_EQ(g->points[0].colour, 0x008000u);
  EXPECT_FALSE(g->points[1].pointer || g->points[1].labels);
  EXPECT_EQ(g->points[1].colour, 0xFF0000u);
  EXPECT_EQ(g->points[2].colour, 0x0000FFu);

  // Only separators: no draw, the error.
  test::StakesFixture empty;
  put(empty, separatorRecord());
  EXPECT_FALSE(profitByDrawGraph(empty.host, empty.stakes).has_value());
  EXPECT_EQ(empty.host.texts(BoxKind::Error), std::vector<std::string>{kTooLittle});
}

TEST(StakeGraphs, HitsAndProfitsOfTheSelectedCommentsPerDraw) {
  test::StakesFixture f;
  put(f, checkedStake("Test", 2, moneyFromFloat(-1), 100));
  put(f, checkedStake("other", 5, 0, 100));
  put(f, checkedStake("TEST", 3, moneyFromFloat(4), 101));
  put(f, f.stake(102, {1, 2, 3, 4, 5, 6}, "test"));  // not checked
  f.file().flush();
  // The selection matches "Test" and "TEST" regardless of case, while "other" and the unchecked
  // stake drop out. Each point is named by its stake's own comment.
  const std::vector<std::string> selected = {"test"};
  const auto hits = stakesByDrawGraph(f.host, f.stakes, selected, StakeMeasure::Hits);
  ASSERT_TRUE(hits.has_value());
  EXPECT_EQ(hits->title, "График количества совпадений для всех ставок по тиражам");
  EXPECT_EQ(pointTexts(*hits), (std::vector<std::string>{"Test 100 2.000", "TEST 101 3.000"}));
  const auto profits = stakesByDrawGraph(f.host, f.stakes, selected, StakeMeasure::Profit);
  ASSERT_TRUE(profits.has_value());
  EXPECT_EQ(profits->title, "График профита для всех ставок по тиражам");
  EXPECT_EQ(pointTexts(*profits), (std::vector<std::string>{"Test 100 -1.00", "TEST 101 4.000"}));
  EXPECT_TRUE(f.host.boxes.empty());

  // Fewer than two checked draws, or no comment: the error.
  test::StakesFixture one;
  put(one, checkedStake("Test", 2, 0, 100));
  put(one, checkedStake("Test", 1, 0, 100));
  one.file().flush();
  EXPECT_FALSE(stakesByDrawGraph(one.host, one.stakes, selected, StakeMeasure::Hits).has_value());
  // This call has no comments selected and reports on f's host, which had shown no box before.
  EXPECT_FALSE(stakesByDrawGraph(f.host, f.stakes, {}, StakeMeasure::Hits).has_value());
  EXPECT_EQ(one.host.texts(BoxKind::Error), std::vector<std::string>{kTooLittle});
  EXPECT_EQ(f.host.texts(BoxKind::Error), std::vector<std::string>{kTooLittle});
}

TEST(StakeGraphs, HitDistributionAgainstTheExpectedOne) {
  Ratings r;
  // A gets three stakes with 0, 1 and 2 hits; B gets one stake with 1 hit.
  for (int i = 0; i < 3; ++i) r.add(checkedStake("A", i));
  r.add(checkedStake("B", 1));
  // Rows follow the order given: seven expected points for categories 0 to 6, then seven for row 1
  // (B), then seven for row 0 (A).
  const std::vector<std::size_t> rows = {1, 0};
  const StakeGraph g = hitDistributionGraph(r, rows);
  EXPECT_EQ(g.title, "График количества совпадений для выделенных строк рейтинга");
  ASSERT_EQ(g.points.size(), 21u);
  EXPECT_EQ(g.points[0].series, "Нормальные значения");
  EXPECT_EQ(g.points[0].colour, 0x808080u);
  EXPECT_TRUE(g.points[0].pointer);
  EXPECT_FALSE(g.points[0].labels);
  EXPECT_DOUBLE_EQ(g.points[1].y, 5775588.0 * 3 / 13983816);  // m = 3, the most stakes of a row
  EXPECT_EQ(g.points[7].series, "B");
  // B's single stake hit once, so its category 1 point is 1.
  EXPECT_EQ(g.points[8].y, 1);
  EXPECT_EQ(g.points[14].series, "A");
  EXPECT_EQ(g.points[20].x, 6);
}

TEST(RatingsToScript, AScriptStakeCommentBecomesItsLineAndAManualOneIsRefused) {
  struct Case {
    const char* comment;
    const char* line;  // nullptr: refused
  } cases[] = {
      {"01.002: Моя строка @ EXCL:5#FIRST#NEX + TSD1#NUMS:10#CMV:5#SF:1 + SUM:100#LEQ:3",
       "EXCL:5#FIRST#NEX|TSD1#NUMS:10#CMV:5#SF:1|SUM:100#LEQ:3| | | | | |01.002: Моя строка"},
      {"@ FULL:0#RAND + NUMS:10", "FULL:0#RAND|NUMS:10| | | | | | |"},
      {"FULL:0#ALL + NUMS:10", "FULL:0#ALL|NUMS:10| | | | | | |"},
      {"Ставка \"вручную\"", nullptr},
      {"Только комментарий @ FULL:0#RAND", nullptr},
      {"Пусто @ ", nullptr},
  };
  for (const Case& c : cases) {
    // Every accepted case has at least two parts split at " + ". The parts fill the first fields
    // joined by '|', the rest of eight fields hold a space, and the text before "@" comes last,
    // empty when there is none.
    const auto line = ratingScriptLine(c.comment);
    if (c.line) {
      ASSERT_TRUE(line.has_value()) << c.comment;
      EXPECT_EQ(*line, c.line);
    } else {
      EXPECT_FALSE(line.has_value()) << c.comment << " -> " << line.value_or("");
    }
  }

  test::TempDir dir;
  Script script(dir / "Tombaro_6r49.lss");
  script.append("FULL:0#RAND|NUMS:10| | | | | | |");
  test::ScriptedHost host;
  const std::vector<std::string> comments = {"Ставка \"вручную\"", cases[0].comment};
  const auto added = ratingsToScript(host, script, comments);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_FALSE(added[0].has_value());
  EXPECT_EQ(added[1], 1);
  EXPECT_EQ(script.line(1), cases[0].line);
  EXPECT_EQ(host.texts(BoxKind::Error),
            std::vector<std::string>{"Строку\r\rСтавка \"вручную\"\r\rневозможно добавить в сценарий!"});
  // The script file holds both lines, each ended with CRLF.
  EXPECT_EQ(readTextFile(script.file()).value(), std::string("FULL:0#RAND|NUMS:10| | | | | | |\r\n") + cases[0].line + "\r\n");
}
