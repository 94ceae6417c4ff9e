// The rating: stakes into rows by comment, the cells of the list in the three E-column modes, the
// file with its torn records and unreadable files, the sort, the recompute from the stakes file
// and the CSV export.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "base/codec.h"
#include "base/files.h"
#include "base/strings.h"
#include "core/stakes/stakes_support.h"
#include "ratings/rating_cells.h"
#include "ratings/rating_commands.h"
#include "ratings/rating_order.h"
#include "ratings_support.h"
#include "support/change_counter.h"

using namespace tombaro;
using test::checkedStake;
using test::ratingRow;

TEST(Ratings, StakesGoToTheRowOfTheirCommentWithoutRegardToCase) {
  Ratings r;
  r.add(checkedStake("Test", 2, moneyFromFloat(-1)));
  r.add(checkedStake("TEST", 6, moneyFromFloat(100)));
  r.add(checkedStake("ТЕСТ ёлка", 0));
  r.add(checkedStake("тест Ёлка", 3, moneyFromFloat(5)));
  r.add(checkedStake("Other", -1));  // not checked: ignored
  ASSERT_EQ(test::comments(r), (std::vector<std::string>{"Test", "ТЕСТ ёлка"}));
  const RatingRecord& first = r.rows()[0];
  EXPECT_EQ(first.Stakes, 2u);
  EXPECT_EQ(first.Hits, 8u);  // a six-hit stake adds 6
  EXPECT_EQ(first.HitCounts[2], 1u);
  EXPECT_EQ(first.HitCounts[6], 1u);
  EXPECT_EQ(first.Profit, moneyFromFloat(99));
  EXPECT_EQ(r.find("tEsT"), &r.rows()[0]);
  EXPECT_EQ(r.find("ТЕСТ ЁЛКА"), &r.rows()[1]);
  EXPECT_EQ(r.find("Other"), nullptr);
  // The index follows the rows when they move.
  r.sort({2, 0});
  EXPECT_EQ(r.find("test"), &r.rows()[1]);
  r.add(checkedStake("test", 1));
  EXPECT_EQ(r.rows()[1].Stakes, 3u);
}

TEST(RatingCells, TenStakesWithoutHitsInTheThreeModes) {
  Ratings r;
  for (int i = 0; i < 10; ++i) r.add(checkedStake("Ноль", 0, moneyFromFloat(-1.005)));
  const RatingRecord& row = r.rows()[0];
  const auto expected = ratingCells(row, RatingsEffMode::Expected);
  const auto absolute = ratingCells(row, RatingsEffMode::Absolute);
  const auto relative = ratingCells(row, RatingsEffMode::Relative);
  EXPECT_EQ(expected[13], "4");
  EXPECT_EQ(absolute[13], "56.404%");
  EXPECT_EQ(relative[13], "229.376%");
  // Nothing hit 6: its expectation rounds to zero and shows no minus.
  EXPECT_EQ(expected[19], "0");
  EXPECT_EQ(absolute[19], "0.000%");
  EXPECT_EQ(relative[19], "0.000%");
  EXPECT_EQ(absolute[14], "-41.302%");
  EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + 13),
            (std::vector<std::string>{"Ноль", "10", "0", "0.000", "-10.05", "-1.01", "10", "0", "0", "0", "0", "0", "0"}));
  // The list's decimal separator.
  setNumberFormat({',', " "});
  EXPECT_EQ(ratingCell(row, 13, RatingsEffMode::Relative), "229,376%");
  EXPECT_EQ(ratingCell(row, 4, RatingsEffMode::Relative), "-10,05");
  setNumberFormat({});
}

TEST(RatingCells, RowsWithoutStakesAndAverages) {
  const RatingRecord empty = ratingRow("Пусто", 0, 0, moneyFromFloat(-3));
  const auto cells = ratingCells(empty, RatingsEffMode::Absolute);
  EXPECT_EQ(cells[3], "");
  EXPECT_EQ(cells[4], "-3.00");
  EXPECT_EQ(cells[5], "");
  for (int c = 13; c < 20; ++c) EXPECT_EQ(cells[static_cast<std::size_t>(c)], "") << c;
  EXPECT_EQ(ratingCell(empty, 20, RatingsEffMode::Absolute), "# bad data #");
  // P/s held as money (1/10000), halves away from zero, then two decimals.
  struct Case {
    Money profit;
    std::uint32_t stakes;
    Money average;
  } cases[] = {{10, 4, 3}, {-10, 4, -3}, {2, 3, 1}, {-2, 3, -1}, {moneyFromFloat(1), 3, 3333}};
  for (const Case& c : cases) {
    RatingRecord row = ratingRow("x", c.stakes, 0, c.profit);
    EXPECT_EQ(averageProfit(row), c.average) << c.profit << "/" << c.stakes;
  }
  EXPECT_EQ(ratingCell(ratingRow("x", 3, 2), 3, RatingsEffMode::Absolute), "0.667");
}

TEST(RatingsFile, RecordsAsStoredAndATornLastRecord) {
  test::TempDir dir;
  test::ScriptedHost host;
  Ratings r(dir / "Tombaro_6r49.lrt");
  r.add(checkedStake("Первая", 3, -12345));
  r.add(checkedStake("B", 6, 10000));
  r.write(host);
  std::string bytes = readFileBytes(r.file()).value();
  ASSERT_EQ(bytes.size(), 608u);
  EXPECT_EQ(bytes[0], 6);
  EXPECT_EQ(bytes.substr(1, 6), utf8ToCp1251("Первая"));
  EXPECT_EQ(bytes.substr(7, 249), std::string(249, '\0'));  // comment bytes past its length
  EXPECT_EQ(bytes.substr(256, 8), std::string("\1\0\0\0\3\0\0\0", 8));
  EXPECT_EQ(bytes.substr(276, 4), std::string("\1\0\0\0", 4));  // category 3
  EXPECT_EQ(bytes.substr(292, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(296, 8), std::string("\xC7\xCF\xFF\xFF\xFF\xFF\xFF\xFF", 8));

  // A torn append: the whole records are read.
  std::ofstream(r.file(), std::ios::binary | std::ios::app) << std::string(100, 'x');
  Ratings again(r.file());
  again.read();
  EXPECT_TRUE(again.loaded());
  ASSERT_EQ(test::comments(again), (std::vector<std::string>{"Первая", "B"}));
  EXPECT_EQ(again.rows()[0].Profit, -12345);
  EXPECT_EQ(again.find("b"), &again.rows()[1]);

  // No file: no rows.
  Ratings none(dir / "missing.lrt");
  none.read();
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(none.loaded());
}

TEST(RatingsFile, LoadSortsAndSavesThroughATemporaryFile) {
  test::StakesFixture f;
  Ratings r(f.paths.ratings());
  r.assign({ratingRow("low", 2, 2), ratingRow("none", 0, 0), ratingRow("high", 2, 8)});
  r.write(f.host);
  Ratings loaded(f.paths.ratings());
  Notifier changes;
  loaded.changes.connect(&changes);
  test::ChangeCounter<RatingsChanged> shown(changes);
  loadRatings(f.host, loaded);
  EXPECT_EQ(test::comments(loaded), (std::vector<std::string>{"high", "low", "none"}));
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(f.host.messages, (std::vector<std::string>{"Загрузка файла рейтинга...", "", "Сортировка рейтинга...", "",
                                                         "Сохранение файла рейтинга...", ""}));
  Ratings reread(f.paths.ratings());
  reread.read();
  EXPECT_EQ(test::comments(reread), test::comments(loaded));
  EXPECT_FALSE(std::filesystem::exists(f.paths.ratings().string() + ".~tmp"));
}

TEST(RatingsFile, AnUnreadableFileIsMovedAsideBeforeTheNextSave) {
  // A folder in the file's place cannot be read (not even by root).
  test::StakesFixture f;
  Ratings r(f.paths.ratings());
  std::filesystem::create_directory(r.file());
  std::ofstream(r.file() / "inside") << "kept";
  loadRatings(f.host, r);
  const auto errors = f.host.texts(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Ошибка чтения файла рейтинга!\r\r")) << errors[0];
  const auto warnings = f.host.texts(BoxKind::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  std::filesystem::path backup;
  for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
    if (e.path().extension() == ".bak") backup = e.path();
  ASSERT_FALSE(backup.empty());
  EXPECT_TRUE(backup.filename().string().starts_with("Tombaro_6r49.lrt.")) << backup;
  EXPECT_NE(warnings[0].find(backup.string()), std::string::npos) << warnings[0];
  EXPECT_TRUE(std::filesystem::exists(backup / "inside"));
  // The rating went to a new file, and the next save writes it again without a word.
  EXPECT_TRUE(std::filesystem::is_regular_file(r.file()));
  r.add(checkedStake("new", 1));
  EXPECT_TRUE(saveRatings(f.host, r));
  EXPECT_EQ(f.host.boxes.size(), 2u);
}

TEST(RatingOrder, ColumnsSortExactlyAndStably) {
  Ratings r;
  // "a" and "b" have the same average 1/3 and 2/6; the old rounded comparison saw "c" (0.334) as
  // equal to them too.
  r.assign({ratingRow("a", 3, 1, 100), ratingRow("zero", 0, 0), ratingRow("c", 1000, 334, -5),
            ratingRow("b", 6, 2, 100), ratingRow("Zero2", 0, 0, 7)});
  r.sort({3, 1});
  EXPECT_EQ(test::comments(r), (std::vector<std::string>{"c", "a", "b", "zero", "Zero2"}));
  r.sort({3, 0});
  EXPECT_EQ(test::comments(r), (std::vector<std::string>{"a", "b", "c", "zero", "Zero2"}));
  r.sort({4, 1});  // equal profits keep their order; empty rows stay last
  EXPECT_EQ(test::comments(r), (std::vector<std::string>{"a", "b", "c", "zero", "Zero2"}));
  r.sort({5, 1});  // 100/3 > 100/6 > -5/1000
  EXPECT_EQ(test::comments(r), (std::vector<std::string>{"a", "b", "c", "zero", "Zero2"}));
  r.sort({1, 1});
  EXPECT_EQ(test::comments(r), (std::vector<std::string>{"c", "b", "a", "zero", "Zero2"}));
  // The E columns and any beyond leave the order as it is.
  for (int column : {13, 16, 19, 25}) {
    const auto before = test::comments(r);
    r.sort({column, 0});
    EXPECT_EQ(test::comments(r), before) << column;
  }
}

TEST(RatingOrder, CommentsAlphabeticallyThenLowerCaseFirst) {
  Ratings r;
  std::vector<RatingRecord> rows;
  for (const char* c : {"ёж", "Банк", "ель", "жук", "Ель", "zeta", "Alpha", "10", "alpha", "!"})
    rows.push_back(ratingRow(c, 1, 0));
  r.assign(rows);
  r.sort({0, 0});
  EXPECT_EQ(test::comments(r),
            (std::vector<std::string>{"!", "10", "alpha", "Alpha", "zeta", "Банк", "ель", "Ель", "ёж", "жук"}));
}

TEST(RatingOrder, ManyEqualAndEmptyRowsSortWithoutHarm) {
  // The rounded comparison with empty rows equal to all is no order; the sort must still finish
  // with every row in place.
  std::mt19937 random(7);
  std::vector<RatingRecord> rows;
  for (int i = 0; i < 5000; ++i) {
    const std::uint32_t s = random() % 4;
    rows.push_back(ratingRow("r" + std::to_string(i), s, s ? random() % (s + 1) : 0, Money(random() % 300) - 150));
  }
  Ratings r;
  r.assign(rows);
  for (int column = 0; column < 13; ++column)
    for (int direction : {0, 1}) {
      r.sort({column, direction});
      ASSERT_EQ(r.size(), rows.size());
      // Empty rows last, and the rest in order.
      bool seenEmpty = false;
      for (std::size_t i = 0; i < r.size(); ++i) {
        if (r.rows()[i].Stakes == 0) seenEmpty = true;
        else ASSERT_FALSE(seenEmpty) << column;
      }
      EXPECT_NE(r.find("r4999"), nullptr);
    }
}

TEST(RatingsRefresh, TheStakesFileAgainAfterTheQuestion) {
  test::StakesFixture f;
  Ratings r(f.paths.ratings());
  connectRatings(f.host, r, f.stakes);
  r.setLoaded(true);
  r.assign({ratingRow("old", 4, 4)});

  // Two stakes checked (3 and 0 hits), one on a draw not in the archive, a separator.
  appendStake(f.host, f.stakes, f.stake(100, {7, 3, 49, 40, 41, 42}, "Одна"), 1);
  appendStake(f.host, f.stakes, f.stake(101, {1, 3, 5, 7, 9, 11}, "одна"), 1);
  appendStake(f.host, f.stakes, f.stake(102, {1, 3, 5, 7, 9, 11}, "Нет"), 1);
  appendStake(f.host, f.stakes, separatorRecord(), 1);
  // The check hands the stakes over, then sorts and saves.
  ASSERT_EQ(checkStakes(f.host, f.stakes), 2);
  // Sorted by the list's sort, hits per stake descending: 3/2 before 4/4.
  ASSERT_EQ(test::comments(r), (std::vector<std::string>{"Одна", "old"}));
  EXPECT_EQ(r.rows()[0].Stakes, 2u);
  EXPECT_EQ(r.rows()[0].Profit, moneyFromFloat(5 - 1 - 1));
  Ratings saved(r.file());
  saved.read();
  EXPECT_EQ(test::comments(saved), test::comments(r));

  // No keeps the rating; Yes computes it from the file alone.
  f.host.answers = {false, true};
  EXPECT_FALSE(refreshRatings(f.host, r, f.stakes));
  EXPECT_EQ(r.size(), 2u);
  EXPECT_TRUE(refreshRatings(f.host, r, f.stakes));
  ASSERT_EQ(f.host.questions.size(), 2u);
  EXPECT_EQ(f.host.questions[1].text,
            "Пересчитать рейтинг только по текущим ставкам?\r\rНакопленные ранее данные по удаленным ставкам будут "
            "потеряны.");
  ASSERT_EQ(test::comments(r), (std::vector<std::string>{"Одна"}));
  EXPECT_EQ(r.rows()[0].HitCounts[3], 1u);
  EXPECT_EQ(r.rows()[0].HitCounts[0], 1u);

  // StakeClear empties the file and recomputes (the question once more): an empty rating.
  f.host.answers = {true};
  ASSERT_TRUE(removeAllStakes(f.host, f.stakes).has_value());
  EXPECT_TRUE(r.empty());
  saved.read();
  EXPECT_TRUE(saved.empty());
  // An empty rating asks nothing.
  EXPECT_TRUE(refreshRatings(f.host, r, f.stakes));
  EXPECT_EQ(f.host.questions.size(), 3u);
}

TEST(RatingsCsv, CaptionsQuotedThirteenFieldsPerRowInWindows1251) {
  test::TempDir dir;
  Ratings r;
  r.assign({ratingRow("Сценарий \"1\"; да", 4, 6, moneyFromFloat(-2.5)), ratingRow("пусто", 0, 0)});
  const auto file = dir / "r.csv";
  test::ScriptedHost host;
  ASSERT_TRUE(exportRatingsCsv(host, r, file));
  const std::string text = cp1251ToUtf8(readFileBytes(file).value());
  EXPECT_EQ(text,
            "\"Комментарий\";\"Ставок\";\"Угадано\";\"Среднее\";\"Профит\";\"Ср. профит\";\"0\";\"1\";\"2\";\"3\";"
            "\"4\";\"5\";\"6\";\"E0\";\"E1\";\"E2\";\"E3\";\"E4\";\"E5\";\"E6\"\r\n"
            "\"Сценарий \"\"1\"\"; да\";4;6;1.500;-2.50;-0.63;0;4;0;0;0;0;0\r\n"
            "\"пусто\";0;0;;0.00;;0;0;0;0;0;0;0\r\n");
  EXPECT_EQ(host.messages.front(), "Экспорт в CSV-файл...");
}
