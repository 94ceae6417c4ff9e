// The rule record and its file: the advance around the ring, the stake a rule makes, the file byte
// for byte, and a damaged file that is kept rather than written over.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>

#include "base/codec.h"
#include "base/text.h"
#include "base/strings.h"
#include "tables/advance.h"
#include "tables/tables_file.h"
#include "support/change_counter.h"
#include "tables_support.h"

using namespace tombaro;
using test::comb;
using test::rule;
using test::TablesFixture;

// Numbers wrap within 1..49: 45+5 gives 1 and 2-3 gives 48. A step of ±49 returns the same number,
// and step 0 leaves it.
TEST(TableAdvance, NumbersMoveAroundTheRing) {
  struct Case {
    int n, step, expected;
  };
  const Case cases[] = {
      {1, 1, 2},   {48, 1, 49},  {49, 1, 1},    {2, -1, 1},   {1, -1, 49},  {45, 5, 1},   {44, 5, 49},
      {2, -3, 48}, {3, -3, 49},  {4, -3, 1},    {7, 49, 7},   {49, 49, 49}, {7, -49, 7},  {1, -49, 1},
      {10, 0, 10}, {1, 48, 49},  {2, 48, 1},    {49, -48, 1}, {1, -48, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(advanceNumber(static_cast<std::uint8_t>(c.n), c.step), c.expected) << c.n << " by " << c.step;
}

TEST(TableAdvance, ConstantRulesFollowTheirLastStakeAndDrawRulesTheDraw) {
  TablesFixture f;  // newest draw 101: 2 4 6 8 10 12; before it 100: 7 3 49 1 22 15
  // Step 5 takes 41,42,45,46,47,49 to 46,47,1,2,3,5, stored ascending. Stakes rises from 3 to 4
  // and Start is untouched.
  RegularTableRecord five = rule("Пять", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 5,
                                 comb({41, 42, 45, 46, 47, 49}), 3);
  ASSERT_TRUE(advanceTable(five, f.archive, 0));
  EXPECT_EQ(five.Current, comb({1, 2, 3, 5, 46, 47}));
  EXPECT_EQ(five.Stakes, 4);
  EXPECT_EQ(five.Start, comb({1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(advanceTable(five, f.archive, 1));  // the offset means nothing to a constant start
  EXPECT_EQ(five.Current, comb({2, 3, 6, 7, 8, 10}));

  // Step 0 from the draw stakes the draw itself, ascending; the start combination is never used.
  RegularTableRecord same = rule("Тираж", TableStart::LastDraw, comb({11, 12, 13, 14, 15, 16}), 0);
  // Step 0 from draw 100 at offset 1 stakes 7 3 49 1 22 15 sorted ascending. Each advance counts
  // one stake, so two give 2.
  ASSERT_TRUE(advanceTable(same, f.archive, 1));
  EXPECT_EQ(same.Current, comb({1, 3, 7, 15, 22, 49}));
  ASSERT_TRUE(advanceTable(same, f.archive, 0));
  EXPECT_EQ(same.Current, comb({2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(same.Stakes, 2);

  RegularTableRecord back = rule("Назад", TableStart::LastDraw, {}, -3);
  ASSERT_TRUE(advanceTable(back, f.archive, 1));
  EXPECT_EQ(back.Current, comb({4, 12, 19, 46, 47, 49}));  // 7 3 49 1 22 15 less 3

  // No draw at the offset: nothing changes.
  const RegularTableRecord before = back;
  // The fixture holds draws only at offsets 0 and 1, so offset 2 returns false and leaves every
  // byte of the rule as it was.
  EXPECT_FALSE(advanceTable(back, f.archive, 2));
  EXPECT_EQ(std::memcmp(&back, &before, sizeof back), 0);
}

TEST(TableAdvance, TheStakeOfARule) {
  TablesFixture f;
  const RegularTableRecord r = rule("Регуляр один", TableStart::Constant, comb({1, 2, 3, 5, 46, 47}), 5);
  // The stake takes the rule's Current unchanged, for the draw after the one at the offset. It
  // starts unchecked: hits -1 and profit -1.00.
  const StakeRecord s = regularStake(r, f.registry, f.archive, 1, 13983816);
  EXPECT_EQ(s.Kind, static_cast<std::uint8_t>(StakeKind::Regular));
  EXPECT_EQ(s.Draw, 101);  // after draw 100 at offset 1
  EXPECT_EQ(s.comment(), "Регуляр один");
  EXPECT_EQ(s.Sample, 13983816);
  EXPECT_EQ(s.Numbers, test::numbers({1, 2, 3, 5, 46, 47}));
  EXPECT_EQ(s.hits(), -1);
  EXPECT_FALSE(s.isChecked());
  EXPECT_EQ(s.Profit, moneyFromFloat(-1.0));
  EXPECT_EQ(regularStake(r, f.registry, f.archive, 0, 0).Draw, 102);
}

// Each record is 280 bytes. Byte 0 holds the name length, then the Windows-1251 name; byte 256 is
// the start mode, 257..262 the start, 263..268 the current, 272..275 the step and 276..279 the
// stake count, both little-endian 32-bit. All other bytes are zero.
TEST(TablesFile, ByteForByteWithACyrillicName) {
  TablesFixture f;
  f.tables.rules() = {rule("Шаг минус три", TableStart::Constant, comb({2, 3, 10, 20, 30, 49}), -3,
                           comb({1, 7, 17, 27, 46, 48}), 7),
                      rule("Ё", TableStart::LastDraw, {}, 49, comb({1, 2, 3, 4, 5, 6}), 1)};
  ASSERT_TRUE(saveTables(f.host, f.tables));
  EXPECT_EQ(f.host.messages.front(), "Сохранение файла регулярных ставок...");

  std::string expected(560, '\0');
  const std::string name = utf8ToCp1251("Шаг минус три");
  ASSERT_EQ(name.size(), 13u);
  expected[0] = 13;
  expected.replace(1, 13, name);
  expected[256] = 0;
  const char start[] = {2, 3, 10, 20, 30, 49}, current[] = {1, 7, 17, 27, 46, 48};
  expected.replace(257, 6, start, 6);
  expected.replace(263, 6, current, 6);
  expected.replace(272, 4, "\xFD\xFF\xFF\xFF", 4);  // -3
  expected.replace(276, 4, "\x07\0\0\0", 4);
  expected[280] = 1;
  expected[281] = '\xA8';  // "Ё" in Windows-1251
  expected[280 + 256] = 1;
  const char first[] = {1, 2, 3, 4, 5, 6};
  expected.replace(280 + 263, 6, first, 6);
  // The second record's step 49 is 0x31. Its start stays all zeros because the rule was given
  // none.
  expected.replace(280 + 272, 4, "\x31\0\0\0", 4);
  expected.replace(280 + 276, 4, "\x01\0\0\0", 4);
  EXPECT_EQ(f.tableBytes(), expected);
  // Saving leaves no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "Tombaro_6r49.ltb.~tmp"));

  Tables again(f.ltb());
  loadTables(f.host, again);
  ASSERT_EQ(again.size(), 2);
  EXPECT_EQ(again.at(0).name(), "Шаг минус три");
  EXPECT_EQ(encodeTables(again.rules()), expected);
  EXPECT_TRUE(f.host.texts(BoxKind::Error).empty());
}

TEST(TablesFile, AFileNotReadWholeKeepsWhatWasReadAndIsMovedAsideBeforeTheNextSave) {
  const std::string good = encodeTables({rule("A", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1),
                                         rule("B", TableStart::LastDraw, {}, -2)});
  // Builds good + one bad record + good, so the damaged record is record number 3 and only A and B
  // before it are kept.
  const auto damaged = [&](std::size_t at, char value) {
    std::string bad = encodeTables({rule("C", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1)});
    bad[at] = value;
    return good + bad + good;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;  // the end of the error text
  };
  // Each case damages one field of record C: the torn case adds 100 stray bytes, giving 660, and
  // the others overwrite the start mode, the step, or one value of the start or current
  // combination.
  const Case cases[] = {
      {"torn", good + std::string(100, '\x05'), "(660 байт) не кратен длине записи (280 байт)."},
      {"number 50", damaged(257 + 2, 50), "Запись № 3 файла \"%s\" повреждена: недопустимая стартовая комбинация."},
      {"repeated", damaged(263 + 1, 1), "Запись № 3 файла \"%s\" повреждена: недопустимая текущая комбинация."},
      {"zero start", damaged(257, 0), "Запись № 3 файла \"%s\" повреждена: недопустимая стартовая комбинация."},
      {"step 50", damaged(272, 50), "Запись № 3 файла \"%s\" повреждена: недопустимый шаг 50."},
      {"mode 2", damaged(256, 2), "Запись № 3 файла \"%s\" повреждена: недопустимый режим старта 2."},
  };
  for (const Case& c : cases) {
    TablesFixture f;
    std::ofstream(f.ltb(), std::ios::binary) << c.bytes;
    loadTables(f.host, f.tables);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"A", "B"})) << c.what;
    const auto errors = f.host.texts(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_TRUE(errors[0].starts_with("Ошибка чтения файла регулярных ставок!\r\r")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(replaceAll(c.fault, "%s", f.ltb().string()))) << errors[0];
    EXPECT_EQ(f.tableBytes(), c.bytes) << c.what;  // loading never writes

    // The next change keeps the unread file as a backup, says where, then writes what is held.
    f.tables.rules().push_back(rule("D", TableStart::Constant, comb({7, 8, 9, 10, 11, 12}), 3));
    // The first save after a failed load moves the unread file aside to a timestamped .bak, warns
    // once with both paths, then writes the rules held.
    ASSERT_TRUE(saveTables(f.host, f.tables));
    std::vector<std::filesystem::path> backups;
    for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
      if (e.path().extension() == ".bak") backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u) << c.what;
    EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                                 std::regex(R"(Tombaro_6r49\.ltb\.\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.bak)")));
    EXPECT_EQ(readFileBytes(backups[0]), c.bytes) << c.what;
    EXPECT_EQ(f.host.texts(BoxKind::Warning), (std::vector<std::string>{strf(Str::FileMovedAside, f.ltb().string(), backups[0].string())}));
    EXPECT_EQ(f.tableBytes(), encodeTables(f.tables.rules()));
    // Only once: the file now written is the program's own.
    ASSERT_TRUE(saveTables(f.host, f.tables));
    EXPECT_EQ(f.host.texts(BoxKind::Warning).size(), 1u);
  }
}

TEST(TablesFile, HiddenTheRulesAreDroppedAndTheFileLeftAloneShownAgainItIsReloaded) {
  TablesFixture f;
  f.tables.rules() = {rule("A", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1)};
  ASSERT_TRUE(saveTables(f.host, f.tables));
  test::ChangeCounter<TablesChanged> changed(f.notifier);
  // Hiding drops the rules held and notifies once. While hidden, save writes nothing and load
  // reads nothing, so the file keeps A.
  showTables(f.host, f.tables, false);
  EXPECT_EQ(f.tables.size(), 0);
  EXPECT_EQ(changed.count(), 1);
  // Hidden: neither written nor read.
  ASSERT_TRUE(saveTables(f.host, f.tables));
  loadTables(f.host, f.tables);
  EXPECT_EQ(f.tables.size(), 0);
  EXPECT_EQ(f.tableBytes(), encodeTables({rule("A", TableStart::Constant, comb({1, 2, 3, 4, 5, 6}), 1)}));
  // Changed on disk meanwhile, and read again when shown.
  std::ofstream(f.ltb(), std::ios::binary)
      << encodeTables({rule("X", TableStart::LastDraw, {}, 2), rule("Y", TableStart::LastDraw, {}, 3)});
  // Showing again reads the file as it is now, X and Y, and notifies a second time.
  showTables(f.host, f.tables, true);
  EXPECT_EQ(f.names(), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(changed.count(), 2);
  // A folder without the file shows no rules and makes none.
  TablesFixture empty;
  // With no rules file, loading holds nothing, creates no file and posts no messages.
  loadTables(empty.host, empty.tables);
  EXPECT_EQ(empty.tables.size(), 0);
  EXPECT_FALSE(std::filesystem::exists(empty.ltb()));
  EXPECT_TRUE(empty.host.messages.empty());
}
