/*
 * Tests the draw archive in memory, its binary file and the commands that change it. The
 * DrawArchive tests cover search by draw number, positions counted back from the newest draw, and
 * the offset. The ArchiveFile tests write real files in a temporary folder through loadArchive and
 * saveArchive, checking the stored bytes, whole-file replacement, modes, links and the moving
 * aside of an archive that failed to load. The command tests run through a ScriptedHost, which
 * records messages, boxes and questions and answers questions from its answers list.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "archive/archive_commands.h"
#include "archive/archive_file.h"
#include "archive/draw_list.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "core/archive/archive_support.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

using namespace tombaro;
using test::makeDraw;
using test::numberedArchive;
using test::ScriptedHost;
using test::TempDir;

TEST(DrawArchive, FindsNumbersInOrderedAndUnorderedArchives) {
  DrawArchive a = numberedArchive(101, 110);
  // numberedArchive(101, 110) rises by one from 101, so draw n sits at index n - 101.
  for (int n = 101; n <= 110; ++n) EXPECT_EQ(a.find(n), n - 101);
  EXPECT_EQ(a.find(100), -1);
  EXPECT_EQ(a.find(111), -1);

  // Gaps, a number typed out of order and a repeated number: the guess misses, the walk or the
  // full scan still finds them.
  DrawArchive b;
  // The number 10 sits at indexes 1 and 7, and 3 comes after 40, so this archive is neither rising
  // nor free of repeats.
  for (int n : {5, 10, 20, 40, 3, 80, 160, 10}) b.append(makeDraw(n, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(b.find(3), 4);
  EXPECT_EQ(b.find(160), 6);
  EXPECT_EQ(b.find(5), 0);
  // With two records numbered 10, only the found record's number is checked, not which of the two
  // indexes came back.
  EXPECT_EQ(b[b.find(10)].Number, 10);
  EXPECT_EQ(b.find(7), -1);
  // An empty archive finds nothing.
  EXPECT_EQ(DrawArchive().find(1), -1);
}

// A rising archive is searched by halves; every change that breaks or restores the order must
// switch the search, or numbers would be missed.
TEST(DrawArchive, FindFollowsEveryChangeOfTheOrder) {
  const TDrawData six = makeDraw(0, {1, 2, 3, 4, 5, 6});
  auto numbered = [&](int n) {
    TDrawData d = six;
    d.Number = n;
    return d;
  };
  DrawArchive a = numberedArchive(1, 50);
  // Replacing index 10 keeps every other position, so 30 stays at index 29 and 11 is gone.
  a.replace(10, numbered(70));  // 1..10, 70, 12..50
  EXPECT_EQ(a.find(70), 10);
  EXPECT_EQ(a.find(30), 29);
  EXPECT_EQ(a.find(11), -1);
  a.remove(10);  // rising again
  // Removing index 10 shifts 12 down into it.
  EXPECT_EQ(a.find(12), 10);
  EXPECT_EQ(a.find(70), -1);
  a.append(numbered(5));  // a repeated number at the end
  EXPECT_EQ(a[a.find(5)].Number, 5);
  // After the removal 1..10, 12..50 is 49 draws, so 50 is at index 48, and the repeated 5 is at
  // index 49.
  EXPECT_EQ(a.find(50), 48);
  a.remove(a.size() - 1);
  a.append(numbered(51));
  // Dropping the repeat and appending 51 makes the archive rise again, with 51 at size() - 1.
  EXPECT_EQ(a.find(51), a.size() - 1);
  // assign replaces the whole content with an unordered list.
  a.assign({numbered(9), numbered(4), numbered(7)});
  EXPECT_EQ(a.find(4), 1);
  EXPECT_EQ(a.find(7), 2);
  a.clear();
  a.append(numbered(3));
  EXPECT_EQ(a.find(3), 0);
}

TEST(DrawArchive, PositionsCountBackFromTheNewest) {
  DrawArchive a;
  // With no draws, any position gives 1 as the next number, 19980101 as the date and six zeros as
  // the numbers.
  EXPECT_EQ(a.nextDrawNumber(0), 1);
  EXPECT_EQ(a.nextDrawNumber(5), 1);
  EXPECT_EQ(a.dateAt(0, 1), 19980101);
  EXPECT_EQ(a.numbersAt(0), (std::array<std::uint8_t, 6>{}));

  a.append(makeDraw(2499, {1, 2, 3, 4, 5, 6}, 7, "30/12/2019"));
  a.append(makeDraw(2500, {7, 3, 49, 1, 22, 15}, 5, "31/12/2019"));
  // Position 0 is the newest draw, and nextDrawNumber gives one more than the number at that
  // position: 2500 + 1 at position 0, and 2499 + 1 at position 1. Position 2 is past the oldest
  // draw, and negative positions give -1.
  EXPECT_EQ(a.nextDrawNumber(0), 2501);
  EXPECT_EQ(a.nextDrawNumber(1), 2500);
  EXPECT_EQ(a.nextDrawNumber(2), -1);
  EXPECT_EQ(a.nextDrawNumber(-1), -1);
  EXPECT_EQ(a.numbersAt(0), (std::array<std::uint8_t, 6>{7, 3, 49, 1, 22, 15}));
  EXPECT_EQ(a.numbersAt(2), (std::array<std::uint8_t, 6>{}));
  // The second argument moves the date on by that many days, so 31/12/2019 plus 1 is 20200101. A
  // position with no draw still gives 19980101.
  EXPECT_EQ(a.dateAt(0, 1), 20200101);
  EXPECT_EQ(a.dateAt(1, 0), 20191230);
  EXPECT_EQ(a.dateAt(2, 1), 19980101);

  a.append(makeDraw(2501, {1, 2, 3, 4, 5, 6}, 7, "31/02/2020"));
  // 31/02/2020 is no real day, so dateAt throws instead of rolling the date over.
  EXPECT_THROW(a.dateAt(0, 1), ConvertError);
  a.replace(2, makeDraw(2501, {1, 2, 3, 4, 5, 6}, 7, ""));
  // An empty date falls back to 19980101, like a missing draw.
  EXPECT_EQ(a.dateAt(0, 1), 19980101);
}

TEST(DrawArchive, OffsetThreeOfTenDraws) {
  DrawArchive a = numberedArchive(101, 110);
  // With offset 0 no draw in the archive follows the used ones, so the third text is empty and the
  // next-draw set has no bits.
  EXPECT_EQ(drawStatusTexts(a), (std::array<std::string, 3>{"Архив тиражей: 10", "Следующий тираж: 111", ""}));
  EXPECT_TRUE(a.nextDrawNumberSet().none());

  // setOffset returns true only when the offset really changes.
  EXPECT_TRUE(a.setOffset(3));
  EXPECT_FALSE(a.setOffset(3));
  // Position 3 counting back from 110 is 107.
  EXPECT_EQ(a.atPosition(a.offset())->Number, 107);  // the highlighted fourth row from the top
  EXPECT_EQ(a.nextDrawNumber(), 108);
  EXPECT_EQ(a.analysisLength(), 7);                 // draws 101..107
  // Position 2 is the draw just after the offset draw, so its numbers become the next-draw numbers
  // and set.
  const TDrawData& next = *a.atPosition(2);
  EXPECT_EQ(next.Number, 108);
  EXPECT_EQ(drawStatusTexts(a)[1], "Следующий тираж: 108");
  EXPECT_EQ(drawStatusTexts(a)[2], "23;24;25;26;27;28");  // 108 % 43 = 22
  std::bitset<256> expected;
  for (int v : {23, 24, 25, 26, 27, 28}) expected.set(v);
  EXPECT_EQ(a.nextDrawNumberSet(), expected);

  // Out of range: no next-draw numbers.
  a.setOffset(10);
  EXPECT_TRUE(a.nextDrawNumberSet().none());
  EXPECT_EQ(drawStatusTexts(a)[2], "");
  // Offset 10 is past the oldest of ten draws, which leaves 10 - 10 = 0 draws for analysis.
  EXPECT_EQ(a.analysisLength(), 0);
  // A negative offset is clamped to 0.
  a.setOffset(-4);
  EXPECT_EQ(a.offset(), 0);

  EXPECT_EQ(drawStatusTexts(DrawArchive()),
            (std::array<std::string, 3>{"Архив тиражей: 0", "Следующий тираж: 1", ""}));
}

TEST(DrawArchive, OutOfRangeIndexIsReportedWithItsIndex) {
  DrawArchive a = numberedArchive(1, 3);
  try {
    // Index 3 is one past the last of three, and the message carries that index.
    a.remove(3);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Запись со индексом 3 в файле данных не найдена!");
  }
  // A negative index is refused as well.
  EXPECT_THROW(a.replace(-1, TDrawData{}), Error);
  a.remove(0);
  EXPECT_EQ(a[0].Number, 2);
  EXPECT_EQ(a.size(), 2);
}

TEST(ArchiveFile, RecordsAreStoredByteForByteAndPartialRecordsIgnored) {
  TempDir dir;
  const auto file = dir / "Tombaro_6r49.ldr";
  // The expected bytes fix the record layout on disk, so any change to how a draw is encoded fails
  // here first.
  const TDrawData d = makeDraw(1234, {7, 3, 49, 1, 22, 15}, 5, "31/01/2019");
  const std::string expected = std::string("\xD2\x04\x00\x00", 4) + "\x07\x03\x31\x01\x16\x0F" + "\x05" + "\x0A" +
                               "31/01/2019" + std::string(2, '\0');
  ASSERT_EQ(encodeDraws({d}), expected);

  // 100 bytes: four records and four stray bytes.
  std::string bytes;
  // 100 - 4 = 96 bytes belong to the four whole records that are expected to load.
  for (int i = 0; i < 4; ++i) bytes += encodeDraws({makeDraw(i + 1, {1, 2, 3, 4, 5, 6}, 7, "01/01/2000")});
  bytes += "junk";
  writeFileAtomic(file, bytes);
  DrawArchive a(file);
  ScriptedHost host;
  // loadArchive reads only whole records and drops the four trailing bytes.
  ASSERT_TRUE(loadArchive(host, a));
  EXPECT_EQ(a.size(), 4);
  EXPECT_EQ(a[3].Number, 4);
  EXPECT_EQ(a[3].date(), "01/01/2000");
  // The busy message is shown and then cleared with an empty one.
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Загрузка файла тиражей...", ""}));

  ASSERT_TRUE(saveArchive(host, a));
  // Saving writes back only the four whole records, not the stray bytes.
  EXPECT_EQ(*readFileBytes(file), bytes.substr(0, 96));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.busyCount(), 0);
}

TEST(ArchiveFile, AbsentFileLeavesTheArchiveAloneAndUnreadableFileIsReported) {
  TempDir dir;
  DrawArchive a = numberedArchive(1, 2, dir / "Tombaro_6r49.ldr");
  ScriptedHost host;
  Notifier changes;
  int refreshes = 0;
  changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) { ++refreshes; });
  a.changes.connect(&changes);
  // A missing file counts as success: the two draws in memory stay and no change is announced.
  ASSERT_TRUE(loadArchive(host, a));
  EXPECT_EQ(a.size(), 2);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(refreshes, 0);

  // A folder at the archive's path makes the next read fail.
  std::filesystem::create_directory(a.file());  // reading a folder fails
  EXPECT_FALSE(loadArchive(host, a));
  // The failed read empties the archive and announces that once.
  EXPECT_EQ(a.size(), 0);
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, BoxKind::Error);
  EXPECT_TRUE(host.boxes[0].text.starts_with("Ошибка чтения файла тиражей!\r\r")) << host.boxes[0].text;
  EXPECT_EQ(host.busyCount(), 0);
}

// The archive is written to a temporary file renamed over the old one: a write that fails half way
// (here the file size limit) leaves the previous archive whole.
TEST(ArchiveFile, SaveThatFailsHalfWayKeepsThePreviousFile) {
  TempDir dir;
  const auto file = dir / "Tombaro_6r49.ldr";
  DrawArchive small = numberedArchive(1, 50, file);
  ScriptedHost host;
  ASSERT_TRUE(saveArchive(host, small));
  const std::string before = *readFileBytes(file);

  DrawArchive big = numberedArchive(1, 200, file);
  Notifier changes;
  int announced = 0;
  changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) { ++announced; });
  big.changes.connect(&changes);
  // The file size limit is lowered for this one save, and SIGXFSZ is ignored so the over-limit
  // write comes back as an error. Both are restored straight after the save, so the checks below
  // run under the normal limit.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  // 200 records do not fit under a limit of 100 records, while the 50 saved before do.
  limit.rlim_cur = 100 * kDrawRecordSize;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool ok = saveArchive(host, big);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(*readFileBytes(file), before);
  // The temporary file named with ".~tmp" must be gone after the failure.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".~tmp"));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].text.starts_with("Ошибка записи в файл тиражей!\r\r")) << host.boxes[0].text;
  EXPECT_EQ(big.size(), 200);  // the archive in memory is unchanged
  EXPECT_EQ(announced, 1);     // and the list still follows it
  EXPECT_EQ(host.busyCount(), 0);
  EXPECT_EQ(host.messages.back(), "");
}

TEST(ArchiveCommands, AddAndEditSaveTheArchive) {
  TempDir dir;
  DrawArchive a(dir / "Tombaro_6r49.ldr");
  ScriptedHost host;
  // With no draws the template gets number 1; otherwise it gets one more than the newest draw and
  // zero numbers.
  EXPECT_EQ(newDrawTemplate(a).Number, 1);
  a = numberedArchive(2499, 2500, dir / "Tombaro_6r49.ldr");
  TDrawData d = newDrawTemplate(a);
  EXPECT_EQ(d.Number, 2501);
  EXPECT_EQ(d.Values[0], 0);
  d.Number = 2500;  // the user may type a number already present; the draw goes to the end
  ASSERT_TRUE(addDraw(host, a, d));
  EXPECT_EQ(a.size(), 3);
  EXPECT_EQ(a[2].Number, 2500);

  // Rows count from the newest, so row 2 of three is index 0, draw 2499.
  TDrawData edited = *drawAtRow(a, 2);
  EXPECT_EQ(edited.Number, 2499);
  edited.Number = 2400;
  // The edit is saved: the file on disk holds the changed number at index 0.
  ASSERT_TRUE(editDraw(host, a, 2, edited));
  EXPECT_EQ(a[0].Number, 2400);
  TDrawsArray onDisk;
  readArchiveFile(a.file(), onDisk);
  ASSERT_EQ(onDisk.size(), 3u);
  EXPECT_EQ(onDisk[0].Number, 2400);
  EXPECT_EQ(onDisk[2].Number, 2500);
  // Row 3 of three maps to index -1, and the error box names that index.
  EXPECT_FALSE(editDraw(host, a, 3, edited));
  EXPECT_EQ(host.texts(BoxKind::Error), (std::vector<std::string>{"Запись со индексом -1 в файле данных не найдена!"}));
}

TEST(ArchiveCommands, DeleteAsksAndRemovesTheSelectedRowsOwnRecords) {
  TempDir dir;
  DrawArchive a = numberedArchive(101, 110, dir / "Tombaro_6r49.ldr");
  // The appended 110 is the newest row, 0, while the older 110 stays at row 1.
  a.append(makeDraw(110, {1, 2, 3, 4, 5, 6}, 7));  // a repeated number, as the newest row
  ScriptedHost host;

  host.answers = {false};
  // A declined question removes nothing and writes no file.
  EXPECT_FALSE(deleteDrawRows(host, a, {0, 3, 5}));
  EXPECT_EQ(a.size(), 11);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].kind, QuestionKind::QuestionNoDefault);
  EXPECT_EQ(host.questions[0].title, "Предупреждение");
  EXPECT_EQ(host.questions[0].text, "Удалить все выделенные записи (всего будет удалено 3 записи(ей))?");
  EXPECT_FALSE(std::filesystem::exists(a.file()));

  // Rows 0 (the repeated 110), 3 (108) and 5 (106).
  host.answers = {true};
  // The rows come unsorted and with 3 twice, yet exactly three records go: 11 - 3 = 8 remain.
  EXPECT_TRUE(deleteDrawRows(host, a, {3, 0, 5, 3}));
  std::vector<int> numbers;
  for (const auto& d : a.draws()) numbers.push_back(d.Number);
  EXPECT_EQ(numbers, (std::vector<int>{101, 102, 103, 104, 105, 107, 109, 110}));
  EXPECT_EQ(a[7].Values[0], 110 % 43 + 1);  // the selected repeat went, the older 110 stays
  EXPECT_EQ(host.messages.front(), "Удаление выделенных тиражей....");
  TDrawsArray onDisk;
  readArchiveFile(a.file(), onDisk);
  EXPECT_EQ(onDisk.size(), 8u);

  host.answers = {true};
  // A single selected row gets its own question, and row 7 of eight is the oldest, 101.
  EXPECT_TRUE(deleteDrawRows(host, a, {7}));
  EXPECT_EQ(host.questions.back().text, "Удалить выделенную запись?");
  EXPECT_EQ(a[0].Number, 102);
  // An empty selection returns false without asking, so the question count stays at 3.
  EXPECT_FALSE(deleteDrawRows(host, a, {}));
  EXPECT_EQ(host.questions.size(), 3u);
  EXPECT_EQ(host.busyCount(), 0);
}

// An archive that failed to load at start-up is never saved over: the next change moves the old
// file aside under a dated name first and says where it went (today a 1-draw archive replaced the
// 3,622 draws).
TEST(ArchiveFile, AnArchiveThatFailedToLoadIsMovedAsideBeforeTheNextSave) {
  TempDir dir;
  test::openToEveryone(dir.path());
  const auto file = dir / "Tombaro_6r49.ldr";
  writeArchiveFile(file, numberedArchive(1, 3622).draws());
  const std::string original = *readFileBytes(file);
  test::makeUnreadable(file);
  // The load and the save run in a child process without privileges, where the archive file cannot
  // be read, so loadArchive truly fails.
  const std::string failure = test::runWithoutPrivileges([&]() -> std::string {
    DrawArchive a(file);
    ScriptedHost host;
    if (loadArchive(host, a)) return "an unreadable archive loaded";
    // Adding a draw must still succeed and give exactly one warning that names the moved file.
    if (!addDraw(host, a, makeDraw(1, {1, 2, 3, 4, 5, 6}, 7, "01/01/2000"))) return "the draw was not saved";
    const auto warnings = host.texts(BoxKind::Warning);
    if (warnings.size() != 1 || warnings[0].find("Tombaro_6r49.ldr.") == std::string::npos)
      return "the user was not told where the archive went";
    return "";
  });
  EXPECT_EQ(failure, "");
  std::vector<std::filesystem::path> backups;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".bak") backups.push_back(e.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(backups[0].filename().string().starts_with("Tombaro_6r49.ldr.20"));
  ::chmod(backups[0].c_str(), 0644);
  EXPECT_EQ(*readFileBytes(backups[0]), original);
  // After the move the archive holds only the one draw just added.
  EXPECT_EQ(std::filesystem::file_size(file), kDrawRecordSize);  // the one draw added
}

// The archive keeps its mode, is written through a link to its target, and a read-only archive is
// refused with the write-error message (today it turned writable).
TEST(ArchiveFile, ModeLinksAndReadOnlyArchives) {
  TempDir dir;
  ScriptedHost host;
  std::filesystem::create_directory(dir / "shared");
  const auto target = dir / "shared" / "draws.ldr";
  writeArchiveFile(target, numberedArchive(1, 2).draws());
  ::chmod(target.c_str(), 0640);
  // The archive path is a link to a file with mode 0640 in another folder.
  std::filesystem::create_symlink(target, dir / "Tombaro_6r49.ldr");
  DrawArchive a(dir / "Tombaro_6r49.ldr");
  ASSERT_TRUE(loadArchive(host, a));
  // Saving through the link keeps the link, grows its target to three records and keeps the
  // target's mode.
  ASSERT_TRUE(addDraw(host, a, makeDraw(3, {1, 2, 3, 4, 5, 6}, 7, "01/01/2000")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "Tombaro_6r49.ldr"));
  EXPECT_EQ(std::filesystem::file_size(target), 3 * kDrawRecordSize);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  ::chmod(target.c_str(), 0444);
  // A read-only target refuses the add and keeps both its size and its mode 0444.
  EXPECT_FALSE(addDraw(host, a, makeDraw(4, {1, 2, 3, 4, 5, 6}, 7, "01/01/2000")));
  EXPECT_EQ(std::filesystem::file_size(target), 3 * kDrawRecordSize);
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  const auto errors = host.texts(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Ошибка записи в файл тиражей!\r\r")) << errors[0];
  // The error text includes the read-only reason as well as the write-error heading.
  EXPECT_NE(errors[0].find(str(Str::FileReadOnly)), std::string::npos);
}

// Draw numbers at the ends of their range: no overflow past the largest one.
TEST(DrawArchive, TheLargestDrawNumberHasNoNumberAfterIt) {
  DrawArchive a;
  a.append(makeDraw(2147483647, {1, 2, 3, 4, 5, 6}, 7, "01/01/2000"));
  // One more than the largest int would overflow, so the largest number is its own next number.
  EXPECT_EQ(a.nextDrawNumber(0), 2147483647);
  EXPECT_EQ(a.find(2147483647), 0);
  a.append(makeDraw(-2147483647 - 1, {1, 2, 3, 4, 5, 6}, 7, "01/01/2000"));
  EXPECT_EQ(a.find(-2147483647 - 1), 1);
  // The newest draw is now the smallest int, and one more than it is -2147483647.
  EXPECT_EQ(a.nextDrawNumber(0), -2147483647);
}
