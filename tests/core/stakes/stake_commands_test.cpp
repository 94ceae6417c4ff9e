// The stake operations: loading with the mend of a damaged file, appending with separators, the
// check with its profit, the deletes, the positioning at recent draws and the logs.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "base/codec.h"
#include "base/error.h"
#include "model/combinatorics.h"

#include "base/strings.h"
#include "stakes/stake_cells.h"
#include "stakes/stake_log.h"
#include "stakes_support.h"

using namespace tombaro;
using test::numbers;
using test::StakesFixture;

namespace {
// Writes the bytes verbatim in binary mode, replacing any existing file, and returns them for
// later comparison.
std::string writeDamaged(const std::filesystem::path& file, std::string bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return bytes;
}
}  // namespace

TEST(StakesLoad, DamagedFilesAreMovedAsideAndAnEmptyOneAccepted) {
  // A record is 312 bytes, and this one has 2 as its first byte. The old version case changes only
  // that byte, to 1.
  std::string good(312, '\0');
  good[0] = 2;
  struct Case {
    const char* what;
    std::string bytes;
    bool damaged;
  };
  // A partial record at the end or a wrong first byte counts as damage. An empty file or whole
  // records are kept as they are.
  const std::vector<Case> cases = {
      {"torn append", good + std::string(100, '\x07'), true},
      {"old version", std::string(1, '\x01') + good.substr(1), true},
      {"empty", "", false},
      {"two records", good + good, false},
  };
  for (const Case& c : cases) {
    StakesFixture f(false);
    writeDamaged(f.lsk(), c.bytes);
    // Damage is not a load failure: loadStakes returns true and keeps an open file in every case.
    ASSERT_TRUE(loadStakes(f.host, f.stakes)) << c.what;
    EXPECT_TRUE(f.file().isOpen());
    EXPECT_EQ(f.host.messages.front(), "Загрузка файла ставок...");
    std::vector<std::filesystem::path> backups;
    for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
      if (e.path().extension() == ".bak") backups.push_back(e.path());
    if (!c.damaged) {
      EXPECT_TRUE(f.host.boxes.empty()) << c.what;
      EXPECT_TRUE(backups.empty()) << c.what;
      EXPECT_EQ(f.bytes(), c.bytes) << c.what;
      continue;
    }
    ASSERT_EQ(backups.size(), 1u) << c.what;
    // The backup name adds a timestamp to the second after the file's own name.
    EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                                 std::regex(R"(Tombaro_6r49\.lsk\.\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.bak)")))
        << backups[0];
    EXPECT_EQ(readFileBytes(backups[0]), c.bytes) << c.what;  // byte for byte
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].kind, BoxKind::Warning);
    EXPECT_EQ(f.host.boxes[0].text, strf(Str::StakesMovedAside, backups[0].string()));
    EXPECT_EQ(f.bytes(), "");
    // The new empty file is the one held.
    StakesFile other(f.lsk());
    // A second StakesFile on the same path can't open what the loader holds, so open throws.
    EXPECT_THROW(other.open(), Error) << c.what;
  }
}

TEST(StakesLoad, AFolderInUseFailsWithTheReadError) {
  StakesFixture first;
  StakesFixture second(false);
  // Built on the first fixture's paths with the second's archive and registry, this Stakes tries
  // to open the file the first already holds.
  Stakes same(first.paths, second.archive, second.registry);
  // The lock failure surfaces as a read error in one message box, and loadStakes returns false.
  EXPECT_FALSE(loadStakes(second.host, same));
  ASSERT_EQ(second.host.boxes.size(), 1u);
  EXPECT_EQ(second.host.boxes[0].text,
            strf(Str::StakesReadError, strf(Str::StakesFileLocked, first.lsk().string())));
}

TEST(StakesAppend, CopiesOnFollowingDrawsWithSeparatorsAfterRealStakes) {
  struct Case {
    const char* what;
    std::vector<StakeRecord> before;
    int draws;
    std::vector<std::int32_t> expected;
  };
  StakesFixture f;
  const StakeRecord s = f.stake(50, {1, 2, 3, 4, 5, 6});
  const StakeRecord sep = separatorRecord();
  // With more than one draw, the copies go on consecutive draws from 50 with a separator (-1)
  // between them. A separator also goes before the run when the file ends in a real stake, but an
  // existing last separator is not doubled. A single draw adds no separator, and 0 draws acts like
  // 1.
  const std::vector<Case> cases = {
      {"after a stake", {s}, 3, {50, -1, 50, -1, 51, -1, 52}},
      {"after a separator", {s, sep}, 3, {50, -1, 50, -1, 51, -1, 52}},
      {"empty file", {}, 2, {50, -1, 51}},
      {"one draw after a stake", {s}, 1, {50, 50}},
      {"no draws after a stake", {s}, 0, {50, 50}},
  };
  for (const Case& c : cases) {
    // truncate empties the file so each case starts from only its own records.
    f.file().truncate();
    for (const auto& r : c.before) f.file().append(r);
    ASSERT_TRUE(appendStake(f.host, f.stakes, s, c.draws)) << c.what;
    EXPECT_EQ(f.draws(), c.expected) << c.what;
  }
  const auto all = f.all();
  // After the last case, index 1 is the appended copy; it keeps the record's kind and comment.
  EXPECT_EQ(all[1].Kind, 1);
  EXPECT_EQ(all[1].comment(), "Тест");
  EXPECT_TRUE(f.host.boxes.empty());

  // A checked stake is refused; so is a run of draws past the largest draw number.
  StakeRecord checked = s;
  checked.Checked = 1;
  StakeRecord last = s;
  // 2147483646 is one below the int32 maximum, so three consecutive draws would pass it.
  last.Draw = 2147483646;
  for (const auto& [record, draws, inner] :
       {std::tuple{checked, 1, str(Str::StakeCheckedAppend)},
        std::tuple{last, 3, strf(Str::StakeDrawsBeyondLast, 3, 2147483646)}}) {
    f.host.boxes.clear();
    const auto count = f.file().count();
    // Both refusals leave the record count unchanged and show one box that wraps the reason.
    EXPECT_FALSE(appendStake(f.host, f.stakes, record, draws));
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].text, strf(Str::StakesAppendError, inner));
    EXPECT_EQ(f.file().count(), count);
  }
}

TEST(StakesCheck, ProfitOfSixSevenAndEightNumbers) {
  // Draw 100 is 7 3 49 1 22 15; cost 1.00; prizes 3 -> 5.00, 4 -> 50.00, 3 again -> 9.00.
  struct Case {
    std::vector<int> numbers;
    int hits;
    double profit;
  };
  const std::vector<Case> cases = {
      {{1, 3, 7, 30, 31, 32}, 3, 4.0},             // 6 numbers: -1 + 5 (the first row for 3)
      {{1, 3, 7, 30, 31, 32, 33}, 3, -2.0},        // 7 numbers: -7 + 5
      {{1, 3, 7, 15, 31, 32, 33, 34}, 4, 22.0},    // 8 numbers: -28 + 50
      {{1, 3, 30, 31, 32, 33, 34, 35}, 2, -28.0},  // no row for 2 hits
      {{40, 41, 42, 43, 44, 45}, 0, -1.0},
  };
  for (const Case& c : cases) {
    StakesFixture f;
    StakeRecord r = f.stake(100, {});
    // Numbers are added one by one, bumping Count, so the same code builds stakes of 6, 7 and 8
    // numbers.
    for (int v : c.numbers) r.Numbers.Values[r.Numbers.Count++] = static_cast<std::uint8_t>(v);
    // Before the check, Profit holds the stake's negative cost from stakeResult with -1 hits. The
    // next check expects minus C(count, 6) money units: 7 for 7 numbers, 28 for 8.
    r.Profit = f.registry.stakeResult(r.Numbers.Count, -1);
    ASSERT_TRUE(appendStake(f.host, f.stakes, r, 1));
    EXPECT_EQ(f.all()[0].Profit, -static_cast<Money>(binomial(r.Numbers.Count, 6)) * kMoneyUnit);
    // Exactly one stake is checked, and its hits and profit are rewritten in place.
    EXPECT_EQ(checkStakes(f.host, f.stakes), 1);
    const StakeRecord checked = f.all()[0];
    EXPECT_EQ(checked.hits(), c.hits);
    EXPECT_EQ(checked.Profit, moneyFromFloat(c.profit)) << c.numbers.size();
  }
}

TEST(StakesCheck, CandidatesResultsAndUntouchedRecords) {
  StakesFixture f;
  // five has only five numbers, future is on a draw not yet in the archive, and damaged has its
  // count set to 9. hit, at index 4 after the separator, is the only one checked here.
  StakeRecord five = f.stake(100, {7, 3, 49, 1, 22});
  StakeRecord future = f.stake(102, {1, 2, 3, 4, 5, 6});
  StakeRecord damaged = f.stake(100, {7, 3, 49, 1, 22, 15});
  damaged.Numbers.Count = 9;
  StakeRecord hit = f.stake(100, {49, 15, 2, 3, 7, 30});
  for (const auto& r : {five, future, separatorRecord(), damaged, hit}) f.file().append(r);
  std::vector<std::vector<StakeRecord>> handed;
  f.stakes.ratings.addChecked = [&](std::span<const StakeRecord> run) {
    // Handed on only once written: the file already holds the checked stake.
    EXPECT_TRUE(f.file().read(StakeOrigin::Start, 4).isChecked());
    handed.emplace_back(run.begin(), run.end());
  };
  int finished = 0;
  f.stakes.ratings.checkFinished = [&] { ++finished; };
  // Flushing first makes the bytes taken before the check include every appended record.
  f.file().flush();
  const std::string before = f.bytes();
  EXPECT_EQ(checkStakes(f.host, f.stakes), 1);
  const std::string after = f.bytes();
  // Records are 312 bytes each, so this compares the first four records byte for byte.
  EXPECT_EQ(after.substr(0, 4 * 312), before.substr(0, 4 * 312));  // the other records untouched

  const StakeRecord r = f.all()[4];
  EXPECT_EQ(r.Checked, 1);
  EXPECT_EQ(std::vector<int>(r.Drawn, r.Drawn + 6), (std::vector<int>{7, 3, 49, 1, 22, 15}));  // draw order
  EXPECT_EQ(r.Matched, numbers({3, 7, 15, 49}));  // ascending
  // Four hits earn the 50.00 prize, and less the 1.00 cost that gives 49.00.
  EXPECT_EQ(r.Profit, moneyFromFloat(49.0));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].size(), 1u);
  EXPECT_EQ(handed[0][0].Draw, 100);
  EXPECT_EQ(finished, 1);

  // The draw arrives: the stake on it is checked; the checked one is left alone.
  f.archive.append(test::makeDraw(102, {1, 2, 3, 40, 41, 42}));
  // Draw 102 now exists, so future at index 1 is checked, with 1, 2 and 3 matching.
  EXPECT_EQ(checkStakes(f.host, f.stakes), 1);
  EXPECT_EQ(f.all()[1].hits(), 3);
  EXPECT_EQ(f.bytes().substr(4 * 312), after.substr(4 * 312));
  EXPECT_EQ(checkStakes(f.host, f.stakes), 0);
  // Three checkStakes calls give two checkFinished calls, so it is not called on every run.
  EXPECT_EQ(finished, 2);
  // five and damaged stay unchecked through all three passes.
  EXPECT_FALSE(f.all()[0].isChecked());
  EXPECT_FALSE(f.all()[3].isChecked());
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST(StakesCheck, ProgressReachesAHundredPercent) {
  StakesFixture f;
  // 350 records make the check report progress in steps; only the last message must read 100 %.
  for (int i = 0; i < 350; ++i) f.file().append(f.stake(101, {2, 4, 6, 1, 3, 5}));
  EXPECT_EQ(checkStakes(f.host, f.stakes), 350);
  std::vector<std::string> progress;
  for (const auto& m : f.host.messages)
    if (m.find("завершено") != std::string::npos) progress.push_back(m);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), "Проверка результатов ставок ( завершено 100 % )...");
  EXPECT_EQ(f.host.messages.front(), "Проверка результатов ставок...");
}

TEST(StakesDelete, ByConditionKeepsSeparatorsAndTakesUncheckedAsMinusOne) {
  // Hits of the stakes in the file: unchecked (-1), 0, 2, 3, 6; a separator between.
  const auto hitsLeft = [](const StakeCondition& c) {
    // A fresh fixture per call keeps the conditions apart. Separators show as 99 in the result
    // because they have no hits.
    StakesFixture f;
    f.archive.append(test::makeDraw(102, {10, 11, 12, 13, 14, 15}));
    f.file().append(f.stake(103, {1, 2, 3, 4, 5, 6}));
    f.file().append(f.stake(102, {20, 21, 22, 23, 24, 25}));
    f.file().append(separatorRecord());
    f.file().append(f.stake(102, {10, 11, 22, 23, 24, 25}));
    f.file().append(f.stake(102, {10, 11, 12, 23, 24, 25}));
    f.file().append(f.stake(102, {10, 11, 12, 13, 14, 15}));
    checkStakes(f.host, f.stakes);
    EXPECT_TRUE(deleteStakesWhere(f.host, f.stakes, c).has_value());
    std::vector<int> left;
    for (const auto& r : f.all()) left.push_back(r.Kind == 0 ? 99 : r.hits());
    return left;
  };
  using V = std::vector<int>;
  // Less 1 and NotGreater 0 also remove the unchecked stake, since its -1 is below any count. The
  // separator survives every condition.
  EXPECT_EQ(hitsLeft({StakeComparison::Equal, 3}), (V{-1, 0, 99, 2, 6}));
  EXPECT_EQ(hitsLeft({StakeComparison::Greater, 2}), (V{-1, 0, 99, 2}));
  EXPECT_EQ(hitsLeft({StakeComparison::NotLess, 2}), (V{-1, 0, 99}));
  EXPECT_EQ(hitsLeft({StakeComparison::Less, 1}), (V{99, 2, 3, 6}));
  EXPECT_EQ(hitsLeft({StakeComparison::NotGreater, 0}), (V{99, 2, 3, 6}));
}

TEST(StakesDelete, RowsWithTheQuestionAndClearWithTheRecompute) {
  StakesFixture f;
  for (int d = 1; d <= 6; ++d) f.file().append(f.stake(d, {1, 2, 3, 4, 5, 6}));
  Notifier notifier;
  f.stakes.changes.connect(&notifier);
  std::vector<std::int64_t> records;  // what the list shows after each change
  notifier.subscribe<StakesChanged>([&](const StakesChanged&) { records.push_back(f.stakes.records()); });
  // The first question is answered no, so nothing is deleted; the second is answered yes.
  f.host.answers = {false, true};
  // From index 1, three records go (draws 2 to 4), leaving 1, 5 and 6.
  EXPECT_FALSE(deleteStakes(f.host, f.stakes, 1, 3));
  EXPECT_EQ(f.file().count(), 6);
  EXPECT_TRUE(deleteStakes(f.host, f.stakes, 1, 3));
  EXPECT_EQ(f.draws(), (std::vector<std::int32_t>{1, 5, 6}));
  ASSERT_EQ(f.host.questions.size(), 2u);
  EXPECT_EQ(f.host.questions[0].kind, QuestionKind::QuestionNoDefault);
  EXPECT_EQ(f.host.questions[0].title, "Предупреждение");
  EXPECT_EQ(f.host.questions[0].text, "Удалить все выделенные записи (всего будет удалено 3 записи(ей))?");
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back(), 3);

  // Deleting 3 records from index 2 of a 3-record file fails on record 3 not found, and the file
  // is left whole.
  EXPECT_FALSE(removeStakes(f.host, f.stakes, 2, 3).has_value());
  EXPECT_EQ(f.host.boxes.back().text, strf(Str::StakesDeleteError, strf(Str::StakesRecordNotFound, 3)));
  EXPECT_EQ(f.file().count(), 3);

  int recomputed = 0;
  f.stakes.ratings.recompute = [&] { ++recomputed; };
  f.host.answers = {true};
  // clear asks the same question over all 3 records, empties the file to zero bytes and triggers
  // one ratings recompute.
  EXPECT_TRUE(clearStakes(f.host, f.stakes));
  EXPECT_EQ(f.host.questions.back().text, "Удалить все выделенные записи (всего будет удалено 3 записи(ей))?");
  EXPECT_EQ(f.file().count(), 0);
  EXPECT_EQ(f.bytes(), "");
  EXPECT_EQ(recomputed, 1);
  EXPECT_EQ(records.back(), 0);
}

TEST(StakesCreate, OneStakeIsCheckedAndSelectedManyFollowTheScrollSwitch) {
  StakesFixture f;
  Notifier notifier;
  f.stakes.changes.connect(&notifier);
  std::vector<StakesChanged::Follow> follows;
  notifier.subscribe<StakesChanged>([&](const StakesChanged& c) { follows.push_back(c.follow); });
  // Draw 101 is in the archive, so the single stake is checked at once and the list selects the
  // new last row.
  ASSERT_TRUE(createStake(f.host, f.stakes, f.stake(101, {2, 4, 6, 1, 3, 5}), 1));
  EXPECT_EQ(follows, std::vector{StakesChanged::Follow::SelectLast});
  EXPECT_TRUE(f.all()[0].isChecked());
  EXPECT_EQ(f.host.messages.front(), "Создание ставки...");

  follows.clear();
  LayoutFile layout(f.paths.layout());
  // Turning scrolling off is written to the layout as 0. After that, createStakes follows with
  // Stay when its last argument is true and with ScrollToLast when it is false.
  f.stakes.setScrollEnabled(layout, false);
  EXPECT_EQ(layout.readString("TFormMain", "StakesScrollEnabled"), "0");
  createStakes(f.host, f.stakes, f.stake(103, {1, 2, 3, 4, 5, 6}), 1, true);
  createStakes(f.host, f.stakes, f.stake(103, {1, 2, 3, 4, 5, 6}), 1, false);
  EXPECT_EQ(follows, (std::vector{StakesChanged::Follow::Stay, StakesChanged::Follow::ScrollToLast}));

  // Many combinations in bulk: one check at the end, the last row selected.
  follows.clear();
  const std::vector<TCombData> combs = {{{2, 4, 6, 8, 10, 12}}, {{1, 2, 3, 4, 5, 6}}};
  const StakeRecord pattern = f.stake(101, {});
  ASSERT_TRUE(createStakesFor(f.host, f.stakes, pattern, std::span<const TCombData>(combs), 1));
  EXPECT_EQ(follows, (std::vector{StakesChanged::Follow::Stay, StakesChanged::Follow::SelectLast}));
  const auto all = f.all();
  // all[3] is 2 4 6 8 10 12, all six drawn. all[4] has 3 hits, and the 5.00 prize less the 1.00
  // cost gives 4.00.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[3].hits(), 6);
  EXPECT_EQ(all[4].hits(), 3);
  EXPECT_EQ(all[4].Profit, moneyFromFloat(4.0));
}

TEST(StakesPosition, RecentDrawsCountedFromTheEnd) {
  StakesFixture f;
  for (int d = 1; d <= 5; ++d) f.archive.append(test::makeDraw(200 + d, {1, 2, 3, 4, 5, 6}));
  // Stakes on 201 201 | 202 | 203 203 | unchecked 209 | 204 | 205, a separator between some.
  for (int d : {201, 201, 202, 203, 203, 209, 204, 205}) f.file().append(f.stake(d, {1, 2, 3, 7, 8, 9}));
  f.file().append(separatorRecord());
  checkStakes(f.host, f.stakes);
  // Walking back from the end, the search counts each new draw number and returns the count with
  // the index of the earliest record inside the limit. The unchecked 209 and the trailing
  // separator are passed over without being counted.
  const auto at = [&](int limit) {
    const auto r = positionAtRecentDraws(f.host, f.stakes, limit);
    return std::pair{r->draws, r->first};
  };
  EXPECT_EQ(at(2), std::pair(2, std::int64_t{5}));  // stops at the 203 of index 4
  EXPECT_EQ(at(3), std::pair(3, std::int64_t{3}));  // stops at the 202
  EXPECT_EQ(at(5), std::pair(5, std::int64_t{0}));
  // A limit above the 5 draws present returns all of them from index 0.
  EXPECT_EQ(at(10), std::pair(5, std::int64_t{0}));
}

TEST(StakeLog, ALineInTheLogOfItsHitCount) {
  StakesFixture f;
  LayoutFile layout(f.paths.layout());
  // Enabling the log is stored in the layout as 1. Each checked stake then adds a line to the log
  // named after its hit count, here -0 and -3.
  f.stakes.setLogEnabled(layout, true);
  EXPECT_EQ(layout.readString("TFormMain", "StakesLogEnabled"), "1");
  f.file().append(f.stake(101, {20, 21, 22, 23, 24, 25}, "Нули"));
  f.file().append(f.stake(101, {2, 4, 6, 21, 22, 23}, "Три"));
  EXPECT_EQ(checkStakes(f.host, f.stakes), 2);
  const auto zero = readFileBytes(f.dir / "Tombaro_6r49-0.log");
  ASSERT_TRUE(zero);
  // The log is written in CP1251 with CRLF line ends.
  const std::string line = cp1251ToUtf8(*zero);
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d: (.*)\r\n)")));
  // substr(21) skips the 19-character date and time plus the colon and space that follow.
  EXPECT_EQ(line.substr(21), "Тираж № 101. Ставка: \"Нули\" [20;21;22;23;24;25] {10}. Результаты тиража: "
                             "[2;4;6;8;10;12]. Совпадений: 0. Профит: -1.00.\r\n");
  EXPECT_TRUE(std::filesystem::exists(f.dir / "Tombaro_6r49-3.log"));
  EXPECT_EQ(stakeLogFiles(f.paths).size(), 2u);

  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0. tm_isdst -1 lets mktime decide daylight time, so
  // the prefix matches the fields as set.
  t.tm_year = 125, t.tm_mon = 0, t.tm_mday = 2, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5, t.tm_isdst = -1;
  EXPECT_TRUE(stakeLogLine(f.all()[1], std::mktime(&t)).starts_with("2025.01.02 03:04:05: Тираж № 101."));
}

TEST(StakeLog, ALogOverTheLimitIsDeletedFirst) {
  StakesFixture f;
  const auto big = f.dir / "Tombaro_6r49-0.log";
  {
    // The file gets a little real content, then grows past kStakeLogLimit without data being
    // written.
    std::ofstream(big) << "old";
  }
  std::filesystem::resize_file(big, kStakeLogLimit + 1);  // sparse
  StakeRecord r = f.stake(101, {20, 21, 22, 23, 24, 25});
  r.Checked = 1;
  r.Matched = numbers({});
  {
    StakeLogWriter log(f.host, f.paths);
    log.write(r);
  }
  const auto size = std::filesystem::file_size(big);
  // The oversized log was deleted before writing, so only the new line remains, between 50 and 200
  // bytes.
  EXPECT_LT(size, 200u);
  EXPECT_GT(size, 50u);
  // At the limit exactly the log stays.
  std::filesystem::resize_file(big, kStakeLogLimit);
  {
    StakeLogWriter log(f.host, f.paths);
    log.write(r);
  }
  // At exactly the limit the log is kept and the line appended, so its size now passes the limit.
  EXPECT_GT(std::filesystem::file_size(big), static_cast<std::uintmax_t>(kStakeLogLimit));
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST(StakeLog, DeletingTheLogs) {
  StakesFixture f;
  // With no logs present, an information box reports that none were found.
  deleteStakeLogs(f.host, f.paths);
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].kind, BoxKind::Information);
  EXPECT_EQ(f.host.boxes[0].text, "Файлы журналов не найдены!");
  // Three of the names match the program's log pattern, -x included. Other-1.log belongs to
  // another name and stays.
  for (const char* name : {"Tombaro_6r49-0.log", "Tombaro_6r49-6.log", "Tombaro_6r49-x.log", "Other-1.log"})
    std::ofstream(f.dir / name) << "x";
  f.host.boxes.clear();
  deleteStakeLogs(f.host, f.paths);
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].kind, BoxKind::Information);
  EXPECT_TRUE(f.host.boxes[0].text.starts_with("Удалено файлов: 3 из 3.\r\r")) << f.host.boxes[0].text;
  EXPECT_TRUE(std::filesystem::exists(f.dir / "Other-1.log"));
  EXPECT_TRUE(stakeLogFiles(f.paths).empty());
  EXPECT_EQ(f.host.messages.front(), "Поиск файлов журналов...");
}

TEST(StakeCells, TheNineCellsAndTheLookOfARow) {
  StakesFixture f;
  StakeRecord r = f.stake(101, {2, 4, 6, 21, 22, 23});
  EXPECT_EQ(stakeCells(r), (std::array<std::string, 9>{"101", "Вручную", "2;4;6;21;22;23", "10", "", "", "", "-1.00",
                                                       "Тест"}));
  // profitable stays unset until the stake is checked.
  EXPECT_FALSE(stakeRowLook(r).profitable.has_value());
  // archive[1] is draw 101, with 2 4 6 8 10 12 drawn, so three staked numbers match.
  checkStake(r, f.archive[1], f.registry);
  EXPECT_EQ(stakeCells(r), (std::array<std::string, 9>{"101", "Вручную", "2;4;6;21;22;23", "10", "2;4;6;8;10;12", "3",
                                                       "2 4 6", "4.00", "Тест"}));
  const StakeRowLook look = stakeRowLook(r);
  EXPECT_EQ(look.tint, (Rgb{234, 255, 234}));
  // profitable is true because the checked profit of 4.00 is above zero.
  EXPECT_EQ(look.profitable, true);
  EXPECT_TRUE(isMatchedNumber(r, 4));
  EXPECT_FALSE(isMatchedNumber(r, 21));
  EXPECT_FALSE(isMatchedNumber(r, 8));  // drawn, not staked

  // Counts a set cannot hold show nothing; a separator shows nothing at all.
  r.Numbers.Count = 40;
  r.Matched.Count = -7;
  const auto odd = stakeCells(r);
  EXPECT_EQ(odd[2], "");
  EXPECT_EQ(odd[4] + odd[5] + odd[6], "");
  EXPECT_EQ(stakeCells(separatorRecord()), (std::array<std::string, 9>{}));
  EXPECT_EQ(stakeRowLook(separatorRecord()).tint, std::nullopt);
  // Kinds 2 to 4 each map to their own tint.
  for (const auto& [kind, tint] : {std::pair{2, Rgb{255, 234, 234}}, {3, Rgb{234, 255, 255}}, {4, Rgb{252, 253, 217}}})
    EXPECT_EQ(stakeKindTint(kind), tint);
  EXPECT_EQ(stakeColumnCaption(0), "№ тиража");
  EXPECT_EQ(stakeColumnCaption(8), "Комментарий");
}
