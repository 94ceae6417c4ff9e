// tombaro-cli stakes: adding, listing, checking, deleting and clearing on the data folder's stakes
// file, and the lock that keeps the command line away while the program has the folder open.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "archive/archive_file.h"
#include "base/codec.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "stakes_support.h"
#include "support/cli_runner.h"

using namespace tombaro;

namespace {
struct Folder {
  test::TempDir dir;
  Folder() {
    TDrawsArray draws = {test::makeDraw(100, {7, 3, 49, 1, 22, 15}), test::makeDraw(101, {2, 4, 6, 8, 10, 12})};
    writeArchiveFile(dir / "Tombaro_6r49.ldr", draws);
    IniFile::update(dir / "Tombaro_6r49.ini", [](IniFile& ini) {
      ini.write("STAKES", "Cost", "0.5");
      ini.write("STAKES", "Profits", "1");
      ini.write("STAKES", "Profit_0_Overlap", "3");
      ini.write("STAKES", "Profit_0_Profit", "10.25");
    });
  }
  // The data path is single-quoted, and the arguments are appended as written, with their own
  // quoting.
  test::CliResult run(const std::string& args) const {
    return test::runCli("--data '" + dir.path().string() + "' stakes " + args);
  }
  std::string out(const std::string& args) const { return run(args).out; }
  int exitCode(const std::string& args) const { return WEXITSTATUS(run(args).status); }
};
}  // namespace

TEST(StakesCli, AddListCheckDeleteClear) {
  Folder f;
  // The default draw follows the newest one; several lists go in bulk with one check.
  EXPECT_EQ(f.out("add --numbers '49;1,23;12;5;34' --comment 'Моя'"), "1\n");
  // With --offset 1 the draw is 101, the newest in the archive, so both stakes are checked at once
  // against 2;4;6;8;10;12. Each add prints the number of records in the file afterwards, here 3.
  EXPECT_EQ(f.out("add --numbers 2,4,6,30,31,32 --numbers '1;2;3;4;5;6' --comment Две --offset 1 --kind 3 --sample 9"),
            "3\n");
  EXPECT_EQ(f.out("add --numbers 1,2,3,4,5,6 --comment Три --draw 200 --draws 2"), "7\n");
  EXPECT_EQ(f.out("list"),
            "102\tВручную\t1;5;12;23;34;49\t0\t\t\t\t-0.50\tМоя\n"
            "101\tСценарий\t2;4;6;30;31;32\t9\t2;4;6;8;10;12\t3\t2 4 6\t9.75\tДве\n"
            "101\tСценарий\t1;2;3;4;5;6\t9\t2;4;6;8;10;12\t3\t2 4 6\t9.75\tДве\n"
            "\t\t\t\t\t\t\t\t\n"
            "200\tВручную\t1;2;3;4;5;6\t0\t\t\t\t-0.50\tТри\n"
            "\t\t\t\t\t\t\t\t\n"
            "201\tВручную\t1;2;3;4;5;6\t0\t\t\t\t-0.50\tТри\n");
  // The stakes on 101 were checked when added and the others have no draw in the archive, so the
  // check reports 0.
  EXPECT_EQ(f.out("check"), "0\n");

  // Deleting by condition (unchecked stakes count as -1) and by rows, each followed by the check.
  EXPECT_EQ(f.out("delete --where '<' 0"), "3\n");
  EXPECT_EQ(f.out("list"),
            "101\tСценарий\t2;4;6;30;31;32\t9\t2;4;6;8;10;12\t3\t2 4 6\t9.75\tДве\n"
            "101\tСценарий\t1;2;3;4;5;6\t9\t2;4;6;8;10;12\t3\t2 4 6\t9.75\tДве\n"
            "\t\t\t\t\t\t\t\t\n"
            "\t\t\t\t\t\t\t\t\n");
  // Rows 2 and 3 are the second stake on 101 and the first separator, which leaves two records.
  EXPECT_EQ(f.out("delete --rows 2-3"), "2\n");
  // The rating's recompute question goes to standard error with its answer (No).
  const std::string cleared = f.out("clear");
  // Only the last line is compared: size() - 2 skips the final newline, so rfind finds the end of
  // the line before it.
  EXPECT_EQ(cleared.substr(cleared.rfind('\n', cleared.size() - 2) + 1), "2\n");
  EXPECT_EQ(f.out("list"), "");
  EXPECT_EQ(std::filesystem::file_size(f.dir / "Tombaro_6r49.lsk"), 0u);
}

TEST(StakesCli, RefusalsAndFailures) {
  Folder f;
  // Usage errors exit with 2. These include a five-number list, a blank comment, --draw together
  // with --offset, an unknown comparison and a reversed row range.
  for (const char* args : {"add --numbers 1,2,3,4,5 --comment x", "add --numbers 1,2,3,4,5,6", "add --comment x",
                           "add --numbers 1,2,3,4,5,6 --comment ' '", "add --numbers 1,2,3,4,5,6 --comment x --kind 5",
                           "add --numbers 1,2,3,4,5,6 --comment x --draw 1 --offset 0",
                           "add --numbers 1,2,3,4,5,6 --comment x --offset 2", "delete --where '!=' 1",
                           "delete --where '>' 7", "delete --rows 3-1", "delete", "frobnicate"})
    EXPECT_EQ(f.exitCode(args), 2) << args;
  EXPECT_EQ(f.out("list"), "");
  // Deleting a row that does not exist is a runtime failure, with exit code 1 and the delete
  // error.
  const auto outside = f.run("delete --rows 1");
  EXPECT_EQ(WEXITSTATUS(outside.status), 1);
  EXPECT_NE(outside.out.find("Ошибка удаления записи из файла ставок!"), std::string::npos) << outside.out;

  // While the program holds the folder the commands fail and change nothing.
  {
    // Loading a Stakes built on the same folder opens and locks its stakes file, so the
    // command-line add must fail and append nothing.
    test::StakesFixture holder(false);
    Stakes held(DataPaths(f.dir.path(), f.dir.path()), holder.archive, holder.registry);
    ASSERT_TRUE(loadStakes(holder.host, held));
    const auto locked = f.run("add --numbers 1,2,3,4,5,6 --comment x");
    EXPECT_EQ(WEXITSTATUS(locked.status), 1);
    EXPECT_NE(locked.out.find("Ошибка чтения файла ставок!"), std::string::npos) << locked.out;
    EXPECT_NE(locked.out.find("открыт другой копией программы"), std::string::npos) << locked.out;
    EXPECT_EQ(held.file().count(), 0);
  }
  // Once held is destroyed at the end of the block the lock is gone, and the same add succeeds.
  EXPECT_EQ(f.out("add --numbers 1,2,3,4,5,6 --comment x"), "1\n");
}

TEST(StakesCli, ADamagedFileIsMovedAsideAndLoggingFollowsTheLayout) {
  Folder f;
  // Four bytes are not a whole record, so the file counts as damaged.
  std::ofstream(f.dir / "Tombaro_6r49.lsk", std::ios::binary) << "torn";
  LayoutFile(f.dir / "Tombaro_6r49.frm").setFlag(layout::StakesLogEnabled, true);
  const auto r = f.run("add --numbers 2,4,6,30,31,32 --comment Лог --offset 1");
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
  EXPECT_NE(r.out.find("Файл ставок повреждён или имеет устаревшую версию."), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("1\n")) << r.out;
  int backups = 0;
  for (const auto& e : std::filesystem::directory_iterator(f.dir.path())) backups += e.path().extension() == ".bak";
  EXPECT_EQ(backups, 1);
  const auto log = readFileBytes(f.dir / "Tombaro_6r49-3.log");
  ASSERT_TRUE(log);
  // The log is kept in cp1251 and ends with CRLF, so it is converted to UTF-8 before comparing.
  EXPECT_TRUE(cp1251ToUtf8(*log).ends_with("Совпадений: 3. Профит: 9.75.\r\n")) << cp1251ToUtf8(*log);
}
