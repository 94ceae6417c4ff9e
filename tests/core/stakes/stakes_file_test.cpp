// The stakes file: the record layout, reading through the cache, buffered appends, the index of
// stakes, the rewrite through a locked temporary file, and the lock itself.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

#include "base/error.h"
#include "base/strings.h"
#include "stakes_support.h"

using namespace tombaro;
using test::numbers;
using test::StakesFixture;

TEST(StakeRecord, BytesOfASeparatorAndOfAManualStake) {
  const StakeRecord sep = separatorRecord();
  unsigned char expected[312] = {};
  expected[0] = 2;
  std::memset(expected + 4, 0xFF, 4);   // draw -1
  std::memset(expected + 36, 0xFF, 4);  // matched count -1
  EXPECT_EQ(std::memcmp(&sep, expected, sizeof expected), 0);

  StakesFixture f(false);
  StakeRecord r = f.stake(123, {5, 1, 49});
  r.setComment("Ставка");
  const auto* b = reinterpret_cast<const unsigned char*>(&r);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(r.Numbers.Count, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 20), 8), std::string("\x05\x01\x31\0\0\0\0\0", 8));
  EXPECT_EQ(r.Profit, -10000);
  EXPECT_EQ(b[56], 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 57), 6), "\xD1\xF2\xE0\xE2\xEA\xE0");
  // A shorter comment leaves no trace of the longer one.
  r.setComment("ab");
  for (int i = 59; i < 312; ++i) ASSERT_EQ(b[i], 0) << i;
  r.setComment(std::string(300, 'x'));
  EXPECT_EQ(r.CommentLength, 255);
  EXPECT_EQ(r.comment(), std::string(255, 'x'));
}

TEST(StakesFile, RecordsByIndexFromEitherEndThroughTheCache) {
  StakesFixture f;
  EXPECT_FALSE(f.file().hasStakes());
  for (int d = 1; d <= 3; ++d) f.file().append(f.stake(d, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.file().count(), 3);
  EXPECT_EQ(f.bytes().size(), 0u);  // still in the append buffer
  EXPECT_EQ(f.file().read(StakeOrigin::End, -1).Draw, 3);
  EXPECT_EQ(f.bytes().size(), 3 * 312u);
  EXPECT_EQ(f.file().read(StakeOrigin::Start, 0).Draw, 1);

  // A second read of the same record comes from the cache, until a write empties it.
  const int fd = ::open(f.lsk().c_str(), O_WRONLY);
  const std::int32_t changed = 77;
  ASSERT_EQ(::pwrite(fd, &changed, 4, 4), 4);
  ::close(fd);
  EXPECT_EQ(f.file().read(StakeOrigin::Start, 0).Draw, 1);
  f.file().write(StakeOrigin::Start, 2, f.stake(9, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.file().read(StakeOrigin::Start, 0).Draw, 77);
  EXPECT_EQ(f.file().read(StakeOrigin::End, -1).Draw, 9);

  // Writing at the end appends; past it, and reading outside, fail with the record's index.
  f.file().write(StakeOrigin::Start, 3, f.stake(10, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.file().count(), 4);
  for (auto fails : {std::function<void()>([&] { f.file().write(StakeOrigin::Start, 5, separatorRecord()); }),
                     std::function<void()>([&] { f.file().read(StakeOrigin::Start, 4); }),
                     std::function<void()>([&] { f.file().read(StakeOrigin::End, -5); })}) {
    try {
      fails();
      ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Запись со индексом ")) << e.what();
    }
  }
  f.file().close();
  try {
    f.file().read(StakeOrigin::Start, 0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Файл ставок не открыт!");
  }
}

TEST(StakesFile, ContainsThroughTheIndexKeptCurrent) {
  StakesFixture f;
  f.file().append(f.stake(5, {1, 2, 3, 4, 5, 6}));
  f.file().append(f.stake(5, {10, 11, 12, 13, 14, 15, 16}));
  f.file().append(separatorRecord());
  EXPECT_TRUE(f.file().contains(5, numbers({6, 5, 4, 3, 2, 1})));      // any order
  EXPECT_FALSE(f.file().contains(6, numbers({1, 2, 3, 4, 5, 6})));     // another draw
  EXPECT_FALSE(f.file().contains(5, numbers({10, 11, 12, 13, 14, 15})));  // another count
  EXPECT_TRUE(f.file().contains(5, numbers({16, 10, 11, 12, 13, 14, 15})));
  // Appends after the index is built are found; a rewrite drops the stakes it removes.
  f.file().append(f.stake(7, {7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(f.file().contains(7, numbers({7, 8, 9, 10, 11, 12})));
  f.file().rewrite([](std::int64_t index, const StakeRecord&) { return index != 0; });
  EXPECT_FALSE(f.file().contains(5, numbers({1, 2, 3, 4, 5, 6})));
  EXPECT_TRUE(f.file().contains(7, numbers({12, 11, 10, 9, 8, 7})));
  // A stake written over another one: the old one is no longer found.
  f.file().write(StakeOrigin::Start, 0, f.stake(8, {1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(f.file().contains(5, numbers({10, 11, 12, 13, 14, 15, 16})));
  EXPECT_TRUE(f.file().contains(8, numbers({1, 2, 3, 4, 5, 6})));
  // A damaged count never reads past the eight number bytes.
  StakeRecord odd = f.stake(9, {1, 2, 3, 4, 5, 6});
  odd.Numbers.Count = 1000;
  f.file().append(odd);
  EXPECT_TRUE(f.file().contains(9, odd.Numbers));
  EXPECT_FALSE(f.file().contains(9, numbers({1, 2, 3, 4, 5, 6})));
}

TEST(StakesFile, RewriteReplacesTheFileByALockedOne) {
  StakesFixture f;
  for (int d = 1; d <= 500; ++d) f.file().append(f.stake(d, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.file().rewrite([](std::int64_t, const StakeRecord& r) { return r.Draw % 3 == 0; }), 334);
  EXPECT_EQ(f.file().count(), 166);
  EXPECT_EQ(f.file().read(StakeOrigin::Start, 0).Draw, 3);
  EXPECT_EQ(f.file().lastDraw(), 498);
  EXPECT_EQ(f.bytes().size(), 166 * 312u);
  EXPECT_FALSE(std::filesystem::exists(f.file().tempFile()));
  EXPECT_EQ(f.file().tempFile().filename(), "Tombaro_6r49.lsk.~tmp");
  // The new file under the name is the locked one.
  StakesFile other(f.lsk());
  EXPECT_THROW(other.open(), Error);
  f.file().close();
  EXPECT_NO_THROW(other.open());
  EXPECT_EQ(other.count(), 166);
}

TEST(StakesFile, RewriteKeepsTheModeAndWritesThroughALink) {
  StakesFixture f(false);
  // The stakes live elsewhere; the data folder holds a link to them.
  const std::filesystem::path real = f.dir / "elsewhere" / "mine.lsk";
  std::filesystem::create_directories(real.parent_path());
  std::filesystem::create_symlink(real, f.lsk());
  f.file().open();
  for (int d = 1; d <= 4; ++d) f.file().append(f.stake(d, {1, 2, 3, 4, 5, 6}));
  f.file().flush();
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(f.file().tempFile(), real.string() + ".~tmp");
  EXPECT_EQ(f.file().rewrite([](std::int64_t index, const StakeRecord&) { return index % 2 == 0; }), 2);
  EXPECT_TRUE(std::filesystem::is_symlink(f.lsk()));
  EXPECT_EQ(std::filesystem::file_size(real), 2 * sizeof(StakeRecord));
  EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A damaged file behind the link is moved aside there, and the link gets a new empty file.
  f.file().close();
  std::ofstream(real, std::ios::binary | std::ios::app) << "torn";
  StakesFile again(f.lsk());
  again.open();
  ASSERT_FALSE(again.wellFormed());
  const std::filesystem::path backup = again.replaceWithEmpty();
  EXPECT_EQ(backup.parent_path(), real.parent_path());
  EXPECT_EQ(std::filesystem::file_size(backup), 2 * sizeof(StakeRecord) + 4);
  EXPECT_TRUE(std::filesystem::is_symlink(f.lsk()));
  EXPECT_EQ(std::filesystem::file_size(real), 0u);
}

TEST(StakesFile, AFailedRenameKeepsTheOldFile) {
  StakesFixture f;
  for (int d = 1; d <= 5; ++d) f.file().append(f.stake(d, {1, 2, 3, 4, 5, 6}));
  f.file().flush();
  const std::string before = f.bytes();
  // The name now belongs to a folder that cannot be replaced by a file.
  std::filesystem::rename(f.lsk(), f.dir / "held.lsk");
  std::filesystem::create_directories(f.lsk() / "inside");
  try {
    f.file().rewrite([](std::int64_t index, const StakeRecord&) { return index > 1; });
    ADD_FAILURE() << "the rename did not fail";
  } catch (const Error& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Ошибка переименования / удаления временного файла ставок " +
                                                  f.file().tempFile().string() + "!\r\r"))
        << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(f.file().tempFile()));
  EXPECT_EQ(f.file().count(), 5);
  EXPECT_EQ(f.file().read(StakeOrigin::Start, 0).Draw, 1);
  EXPECT_EQ(readFileBytes(f.dir / "held.lsk"), before);
}

TEST(StakesFile, OneHolderAtATime) {
  StakesFixture f;
  StakesFile second(f.lsk());
  try {
    second.open();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), strf(Str::StakesFileLocked, f.lsk().string()));
  }
  EXPECT_FALSE(second.isOpen());
}
