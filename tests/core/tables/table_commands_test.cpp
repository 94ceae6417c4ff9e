// The rule commands: the dialog's checks in their order, adding (one rule, one per selected
// combination, refused list rows), deleting, a stake from a rule, and the test over past draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/strings.h"
#include "tables/advance.h"
#include "tables/tables_file.h"
#include "support/change_counter.h"
#include "tables_support.h"

using namespace tombaro;
using test::comb;
using test::rule;
using test::TablesFixture;

namespace {
// Copies the combinations into a CombList, reserving the full size first so the loop never
// reallocates.
CombList listOf(std::initializer_list<TCombData> combs) {
  CombList list;
  list.reserve(combs.size());
  for (const TCombData& c : combs) list.push_back(c);
  return list;
}

// Gives six consecutive values starting at first, e.g. combData(3) holds 3..8, which is what a
// selection of list position 2 yields below.
TCombData combData(int first) {
  TCombData c;
  for (int i = 0; i < 6; ++i) c.Values[i] = static_cast<std::uint8_t>(first + i);
  return c;
}

// "draw numbers comment hits profit" per stake, "-" per separator.
std::vector<std::string> stakeLines(TablesFixture& f) {
  std::vector<std::string> r;
  for (const StakeRecord& s : f.all()) {
    if (s.isSeparator()) {
      r.push_back("-");
      continue;
    }
    std::string numbers;
    // Puts a semicolon only between values, so a stake on 1..6 prints "1;2;3;4;5;6" with no
    // trailing separator.
    for (int i = 0; i < s.Numbers.Count; ++i) numbers += (i ? ";" : "") + std::to_string(s.Numbers.Values[i]);
    // Profit goes through moneyToFloat and two decimals, so a lost unit stake prints "-1.00", and
    // an unchecked stake shows hits as -1.
    r.push_back(std::to_string(s.Draw) + " " + numbers + " " + s.comment() + " " + std::to_string(s.hits()) + " " +
                formatFixed(moneyToFloat(s.Profit), 2));
  }
  return r;
}
}  // namespace

// Each case runs against one existing rule named "Test" and gives the field the refusal points at,
// or none when the form passes. The first three fail on the combination even when the name is
// empty or a duplicate, so the combination is checked before the name.
TEST(TableForm, ChecksInTheirOrder) {
  const std::vector<RegularTableRecord> existing = {rule("Test", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1)};
  using Field = TableFormRefusal::Field;
  struct Case {
    TableForm form;
    std::optional<Field> field;
    std::string message;
  };
  // The duplicate message separates its two sentences with a carriage return; the command line
  // prints the same text with a newline.
  const std::string bad = "Введена некорректная комбинация!", empty = "Необходимо ввести комментарий!",
                    duplicate = "Запись с таким комментарией уже присутствует в списке!\rВыберите другой комментарий.";
  // A form with useLastDraw set passes with an empty or unparsable start, and with the step at -49
  // or 49.
  const Case cases[] = {
      {{"", false, "1;2;3;4;5", 1, 0}, Field::Start, bad},           // the combination first
      {{"", false, "1;2;3;4;5;50", 1, 1}, Field::Start, bad},
      {{"Test", false, "1;2;2;4;5;6", 1, 0}, Field::Start, bad},
      {{" ", false, "6,5;4,3;2,1", 1, 0}, Field::Name, empty},        // then the name
      {{"TEST", false, "1;2;3;4;5;6", 1, 0}, Field::Name, duplicate},  // in any letter case
      {{"tEsT", true, "", 1, 0}, Field::Name, duplicate},
      {{"Новый ☺", false, "1;2;3;4;5;6", 1, 0}, Field::Name, strf(Str::StakeCommentNotAnsi, "☺")},
      {{"Test (4)", false, "1;2;3;4;5;6", 1, 0}, std::nullopt, ""},
      {{"Новый", true, "мусор", -49, 0}, std::nullopt, ""},                  // a draw start types nothing
      {{"Новый", false, str(Str::TableFormSelected), 49, 3}, std::nullopt, ""},  // several combinations
  };
  for (const Case& c : cases) {
    const auto refusal = checkTableForm(c.form, existing);
    // ASSERT rather than EXPECT, so a mismatch stops the test before *c.field is read for a case
    // that has no expected field.
    ASSERT_EQ(refusal.has_value(), c.field.has_value()) << c.form.name << " " << c.form.start;
    // An accepted form has no message to compare.
    if (!refusal) continue;
    EXPECT_EQ(refusal->field, *c.field) << c.form.name;
    EXPECT_EQ(refusal->message, c.message) << c.form.name;
  }
  // What the dialog shows and enables.
  RegularTableRecord prepared = rule("Регулярная ставка", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1);
  // With one combination selected, the start field shows that combination joined by semicolons and
  // stays editable.
  EXPECT_EQ(tableFormOf(prepared, 1).start, "1;2;3;4;5;6");
  EXPECT_TRUE(startFieldEnabled(tableFormOf(prepared, 1)));
  // With three selected, it shows a placeholder instead of a combination and is disabled.
  EXPECT_EQ(tableFormOf(prepared, 3).start, "{...Выделенные комбинации...}");
  EXPECT_FALSE(startFieldEnabled(tableFormOf(prepared, 3)));
  // A draw start (StartMode 1) disables the field even when nothing is selected.
  prepared.StartMode = 1;
  EXPECT_FALSE(startFieldEnabled(tableFormOf(prepared, 0)));
}

TEST(TableCommands, AddOneRuleOrOneRulePerSelectedCombination) {
  TablesFixture f;
  const CombList list = listOf({combData(1), combData(2), combData(3), combData(4), combData(5), combData(6),
                                combData(7), combData(8), combData(9), combData(10)});
  // Nothing selected: the default rule, its combination typed.
  const std::size_t none[] = {0};
  // A zero-length span over a one-element array stands for an empty selection; a zero-length array
  // is not allowed. With no focus, prepareTable gives the default name and an empty start.
  RegularTableRecord prepared = prepareTable(list, std::span(none, 0), std::nullopt);
  EXPECT_EQ(prepared.name(), "Регулярная ставка");
  EXPECT_TRUE(emptyComb(prepared.Start));
  TableForm form = tableFormOf(prepared, 0);
  form.name = "Test (4)";
  // Commas, semicolons and spaces are all accepted between numbers, and the rule stores them
  // ascending: 49,1,13,7,8,2 becomes 1;2;7;8;13;49.
  form.start = "49,1;13;7 ; 8;2";
  form.step = -3;
  // addTables returns how many rules it added. A new rule's Current equals its Start and its
  // Stakes count is 0.
  EXPECT_EQ(addTables(f.host, f.tables, form, prepared, list, {}), 1);
  EXPECT_EQ(f.tables.at(0).Start, comb({1, 2, 7, 8, 13, 49}));
  EXPECT_EQ(f.tables.at(0).Current, comb({1, 2, 7, 8, 13, 49}));
  EXPECT_EQ(f.tables.at(0).Step, -3);
  EXPECT_EQ(f.tables.at(0).Stakes, 0);
  // The file on disk equals the encoding of the rules in memory, so the addition was saved.
  EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));

  // One selected and focused: its combination; from the draw, kept as the start all the same.
  const std::size_t third[] = {2};
  prepared = prepareTable(list, third, 2);
  EXPECT_EQ(prepared.Start, comb({3, 4, 5, 6, 7, 8}));
  // Focus on position 5 while only position 2 is selected gives no start combination.
  EXPECT_TRUE(emptyComb(prepareTable(list, third, 5).Start));  // selected elsewhere than the focus
  form = tableFormOf(prepared, 1);
  form.name = "От тиража";
  form.useLastDraw = true;
  // Choosing the draw start sets StartMode 1 but keeps the selected combination 3..8 as Start.
  EXPECT_EQ(addTables(f.host, f.tables, form, prepared, list, third), 1);
  EXPECT_EQ(f.tables.at(1).StartMode, 1);
  EXPECT_EQ(f.tables.at(1).Start, comb({3, 4, 5, 6, 7, 8}));

  // Positions 1, 4 and 9: three rules named by position, even beside an existing "Test (4)".
  const std::size_t three[] = {8, 0, 3};
  // The selection {8, 0, 3} arrives unordered. The rules are added in ascending position order and
  // named by the one-based position: indexes 0, 3 and 8 give "Test (1)", "Test (4)" and "Test
  // (9)".
  prepared = prepareTable(list, three, 8);
  form = tableFormOf(prepared, 3);
  form.name = "Test";
  form.step = 7;
  // The form passes because the typed name "Test" matches no existing name. The generated "Test
  // (4)" is then added beside the existing one, so generated names are not checked.
  ASSERT_FALSE(checkTableForm(form, f.tables.rules()));
  EXPECT_EQ(addTables(f.host, f.tables, form, prepared, list, three), 3);
  EXPECT_EQ(f.names(),
            (std::vector<std::string>{"Test (4)", "От тиража", "Test (1)", "Test (4)", "Test (9)"}));
  // Rule 3 comes from index 3, i.e. combData(4) = 4..9. Rule 4 comes from index 8, i.e.
  // combData(9) = 9..14.
  EXPECT_EQ(f.tables.at(3).Start, comb({4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(f.tables.at(4).Current, comb({9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(f.tables.at(4).Step, 7);
  // Saving posts this status message to the host.
  EXPECT_NE(std::find(f.host.messages.begin(), f.host.messages.end(), "Сохранение файла регулярных ставок..."),
            f.host.messages.end());

  // A list read from a file may hold rows that are no combination: the addition is refused whole.
  CombList damaged = listOf({combData(1), combData(2)});
  // A zero makes row 1 no valid combination, although row 0 is still fine.
  damaged[1].Values[3] = 0;
  const std::size_t both[] = {0, 1};
  form = tableFormOf(prepareTable(damaged, both, 0), 2);
  form.name = "Сломанный";
  // Nothing is added for either row: the result is 0, one error box appears, the size stays 5 and
  // the file is unchanged.
  EXPECT_EQ(addTables(f.host, f.tables, form, prepareTable(damaged, both, 0), damaged, both), 0);
  EXPECT_EQ(f.host.texts(BoxKind::Error), (std::vector<std::string>{"Введена некорректная комбинация!"}));
  EXPECT_EQ(f.tables.size(), 5);
  EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));
}

// Both calls pass the indexes unordered as {2, 0}. Once confirmed, the rules at 2 and 0 (C and A)
// go and B and D remain.
TEST(TableCommands, DeleteAfterTheQuestionFromTheLastToTheFirst) {
  TablesFixture f;
  for (const char* name : {"A", "B", "C", "D"})
    f.tables.rules().push_back(rule(name, TableStart::LastDraw, {}, 1));
  // The host's answers are used in order: the first question is declined and nothing is deleted;
  // the second is confirmed.
  f.host.answers = {false, true};
  EXPECT_FALSE(deleteTables(f.host, f.tables, {2, 0}));
  EXPECT_EQ(f.tables.size(), 4);
  EXPECT_TRUE(deleteTables(f.host, f.tables, {2, 0}));
  EXPECT_EQ(f.names(), (std::vector<std::string>{"B", "D"}));
  ASSERT_EQ(f.host.questions.size(), 2u);
  EXPECT_EQ(f.host.questions[1].kind, QuestionKind::QuestionNoDefault);
  // The question gives how many records will be deleted.
  EXPECT_EQ(f.host.questions[1].text, "Удалить все выделенные записи (всего будет удалено 2 записи(ей))?");
  EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));
  // removeTables asks nothing. Index 5 does not exist among two rules, so the call fails, the
  // error names index 5, and index 1 is not removed either.
  EXPECT_FALSE(removeTables(f.host, f.tables, {1, 5}));
  EXPECT_EQ(f.host.texts(BoxKind::Error), (std::vector<std::string>{"Запись со индексом 5 в файле данных не найдена!"}));
  EXPECT_EQ(f.tables.size(), 2);
}

TEST(TableCommands, AStakeFromARuleOnThreeDraws) {
  TablesFixture f;  // newest draw 101
  f.tables.rules() = {rule("Плюс один", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1)};
  ASSERT_TRUE(saveTables(f.host, f.tables));
  // A stake on draw 100 comes first, so the rule's stakes follow it in the file.
  ASSERT_TRUE(createStake(f.host, f.stakes, f.stake(100, {1, 2, 3, 4, 5, 6}), 1));
  const std::string before = f.tableBytes();

  // Cancelled: the rule stays as it was.
  auto proposal = proposeTableStake(f.host, f.tables, 0, f.stakes, f.archive, 77);
  ASSERT_TRUE(proposal);
  EXPECT_EQ(proposal->stake.Numbers, test::numbers({2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(proposal->stake.Draw, 102);
  EXPECT_EQ(f.tables.at(0).Current, comb({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.tableBytes(), before);

  // OK with numbers of the user's own: the rule keeps its advanced combination, the stake the
  // dialog's numbers, on three draws after separators.
  StakeRecord chosen = proposal->stake;
  // The user's numbers replace the proposed ones only in the stake.
  chosen.Numbers = test::numbers({10, 11, 12, 13, 14, 15});
  // Placing on 3 draws writes stakes for 102, 103 and 104, each after a separator. The rule takes
  // the proposal's advanced combination 2..7, not the user's numbers, and its Stakes count rises
  // by one, not three.
  ASSERT_TRUE(placeTableStake(f.host, f.tables, f.stakes, *proposal, chosen, 3));
  EXPECT_EQ(f.tables.at(0).Current, comb({2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(f.tables.at(0).Stakes, 1);
  EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));
  EXPECT_EQ(stakeLines(f), (std::vector<std::string>{"100 1;2;3;4;5;6 Тест 2 -1.00", "-",
                                                     "102 10;11;12;13;14;15 Плюс один -1 -1.00", "-",
                                                     "103 10;11;12;13;14;15 Плюс один -1 -1.00", "-",
                                                     "104 10;11;12;13;14;15 Плюс один -1 -1.00"}));
  // Index 2 is the first placed stake: index 0 is the draw-100 stake and index 1 a separator.
  EXPECT_EQ(f.all()[2].Kind, static_cast<std::uint8_t>(StakeKind::Regular));
  EXPECT_EQ(f.all()[2].Sample, 77);

  // A rule from the draw with no draw to start from makes no stake.
  TablesFixture empty;
  // With an empty archive, a draw-start rule has nothing to advance from; the proposal fails with
  // the no-draw error for rule 0.
  empty.archive.clear();
  empty.tables.rules() = {rule("Тираж", TableStart::LastDraw, {}, 0)};
  EXPECT_FALSE(proposeTableStake(empty.host, empty.tables, 0, empty.stakes, empty.archive, 0));
  EXPECT_EQ(empty.host.texts(BoxKind::Error), (std::vector<std::string>{strf(Str::TablesNoDraw, 0)}));
}

namespace {
// Thirty draws: draw d holds d+1 .. d+6, drawn in the order d+6, d+1, d+5, d+2, d+4, d+3.
void thirtyDraws(DrawArchive& archive) {
  archive.clear();
  // The numbers are appended out of order, so draw-start rules must sort them to get an ascending
  // combination.
  for (int d = 1; d <= 30; ++d) archive.append(test::makeDraw(d, {d + 6, d + 1, d + 5, d + 2, d + 4, d + 3}));
}
}  // namespace

TEST(TableCommands, TestOverThirtyDraws) {
  TablesFixture f;
  thirtyDraws(f.archive);
  // The offset starts at 2 so the test can show it restored afterwards.
  f.archive.setOffset(2);
  f.tables.rules() = {rule("Константа", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 5,
                           comb({44, 45, 46, 47, 48, 49}), 2),
                      rule("Не выбран", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1),
                      rule("Тираж", TableStart::LastDraw, comb({7, 8, 9, 10, 11, 12}), 0),
                      rule("Назад", TableStart::LastDraw, {}, -2)};
  // A copy of the unselected rule is kept so its bytes can be compared after the run.
  const RegularTableRecord untouched = f.tables.at(1);
  test::ChangeCounter<OffsetChanged> offsets(f.notifier);
  f.archive.changes.connect(&f.notifier);

  // The selection {3, 0, 2} is run in list order 0, 2, 3 over 4 draws with sample 500. Offsets 4
  // down to 1 each make one stake per rule: 3 × 4 = 12 stakes on draws 27..30.
  const TableTestResult result = testTables(f.host, f.tables, f.stakes, f.archive, {3, 0, 2}, 4, 500);
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(result.stakes, 12);
  EXPECT_EQ(f.archive.offset(), 2);
  // Each step to a new offset, and the final restore, notifies once.
  EXPECT_EQ(offsets.count(), 5);  // 4, 3, 2, 1 and back to 2
  // Offsets 4..1 in turn, the selected rules in list order; one check at the end.
  EXPECT_EQ(stakeLines(f), (std::vector<std::string>{
                               "27 1;2;3;4;5;49 Константа 0 -1.00",
                               "27 27;28;29;30;31;32 Тираж 5 -1.00",
                               "27 25;26;27;28;29;30 Назад 3 4.00",
                               "28 5;6;7;8;9;10 Константа 0 -1.00",
                               "28 28;29;30;31;32;33 Тираж 5 -1.00",
                               "28 26;27;28;29;30;31 Назад 3 4.00",
                               "29 10;11;12;13;14;15 Константа 0 -1.00",
                               "29 29;30;31;32;33;34 Тираж 5 -1.00",
                               "29 27;28;29;30;31;32 Назад 3 4.00",
                               "30 15;16;17;18;19;20 Константа 0 -1.00",
                               "30 30;31;32;33;34;35 Тираж 5 -1.00",
                               "30 28;29;30;31;32;33 Назад 3 4.00",
                           }));
  EXPECT_EQ(f.all()[0].Sample, 500);
  // The rules keep the state the test left, and are saved.
  EXPECT_EQ(f.tables.at(0).Current, comb({15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(f.tables.at(0).Stakes, 6);
  // memcmp shows the unselected rule is unchanged byte for byte.
  EXPECT_EQ(std::memcmp(&f.tables.at(1), &untouched, sizeof untouched), 0);
  // The draw rule keeps its unused Start. Its Current is draw 29's numbers, 30..35, from the last
  // offset, 1.
  EXPECT_EQ(f.tables.at(2).Start, comb({7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(f.tables.at(2).Current, comb({30, 31, 32, 33, 34, 35}));
  EXPECT_EQ(f.tables.at(3).Stakes, 4);
  EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));
  // All stakes are checked in a single pass at the end, so the check message appears once.
  EXPECT_EQ(std::count(f.host.messages.begin(), f.host.messages.end(), "Проверка результатов ставок..."), 1);
  EXPECT_NE(std::find(f.host.messages.begin(), f.host.messages.end(),
                      "Создание ставок по регулярным табличным ставкам..."),
            f.host.messages.end());
  // A full successful run shows no message boxes.
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST(TableCommands, ATestStopsAtTheFirstStakeThatFailsAndStillRestoresAndSaves) {
  TablesFixture f;
  thirtyDraws(f.archive);
  f.tables.rules() = {rule("A", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1),
                      rule("B", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 2)};
  // With the stakes file closed, the first append fails. The run stops there with 0 stakes,
  // restores offset 0 and reports the append error.
  f.file().close();  // every append fails
  const TableTestResult result = testTables(f.host, f.tables, f.stakes, f.archive, {0, 1}, 5, 0);
  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.stakes, 0);
  EXPECT_EQ(f.archive.offset(), 0);
  EXPECT_EQ(f.host.texts(BoxKind::Error),
            (std::vector<std::string>{strf(Str::StakesAppendError, str(Str::StakesNotOpen))}));
  // The first rule was advanced before its stake failed; the second never.
  EXPECT_EQ(f.tables.at(0).Stakes, 1);
  EXPECT_EQ(f.tables.at(1).Stakes, 0);
  EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));
  EXPECT_EQ(std::count(f.host.messages.begin(), f.host.messages.end(), "Проверка результатов ставок..."), 0);
}
