// tombaro-cli systems against the project's catalogue server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/ini_file.h"
#include "base/strings.h"
#include "base/text.h"
#include "support/catalogue_server.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tombaro {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Members are built in the order declared: dir must exist before server opens its database inside
// it, and data is a second directory, the one --data points the program at, so the program's files
// and the server's database stay apart.
class SystemsCliTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::CatalogueServer server{dir / "catalogue.db"};
  test::TempDir data;

  void SetUp() override {
    // Every cli call depends on this: it writes the program's ini in data with the server's URL
    // and the user's name and e-mail, and that name is what the listing below shows as the author.
    test::pointAtCatalogue(data / "Tombaro_6r49.ini", server.url(), "Иван", "ivan@example.com");
  }
  test::CliResult cli(const std::string& args) {
    // The data path is quoted like the other quoted arguments so that a path with blanks stays one
    // argument.
    return test::runCli("--data '" + data.path().string() + "' systems " + args);
  }
  // Writes the text into data and returns its path already quoted, ready to splice into an
  // argument string.
  std::string file(const std::string& name, const std::string& text) {
    writeFileAtomic(data / name, text);
    return "'" + (data / name).string() + "'";
  }
};

TEST_F(SystemsCliTest, AddListDownloadExpandDelete) {
  EXPECT_EQ(cli("list").out, "");
  // The lines are separated by ';', '-' and blanks, and one ends in CRLF. The description holds a
  // real newline and tab, which the listing shows escaped, so the regex there needs four
  // backslashes: two for C++ and two for the regex.
  const auto added = cli("add " + file("w.txt", "1;2;3;4;5\n1-2-3-4-5-7\r\n7 6 5 4 3 2\n") +
                         " --title 'Семь чисел' --descr 'две\nстроки\tи таб' --url https://x.org/w");
  ASSERT_EQ(added.status, 0) << added.out;
  // add prints the new id and one newline, so the last character is dropped.
  const std::string id = added.out.substr(0, added.out.size() - 1);
  ASSERT_THAT(id, MatchesRegex("[0-9]+"));

  const auto listed = cli("list");
  ASSERT_EQ(listed.status, 0) << listed.out;
  EXPECT_THAT(listed.out, MatchesRegex(id +
                                       "\tСемь чисел\tИван\t07\t0\t2\t[0-9-]+ [0-9:]+\t\t0\t\tдве\\\\nстроки\\\\tи таб\t"
                                       "https://x.org/w\t1\n"));

  const auto downloaded = cli("download " + id);
  ASSERT_EQ(downloaded.status, 0) << downloaded.out;
  // The downloaded file's name ends in the id padded to four digits; for example, id 12 gives
  // "6-07-0_0012".
  const std::string name = fmt("6-07-0_%.4d", std::stoi(id));
  EXPECT_EQ(downloaded.out, id + "\t" + name + ".dat\n");
  EXPECT_THAT(cli("list").out, HasSubstr("\tЗагружена\t1\t"));

  // Number k of the system stands for the k-th number given, so 1-2-3-4-5-7 becomes 5;17;3;44;9;30
  // and 7 6 5 4 3 2 becomes 30;21;9;44;3;17. The file's first line has only five numbers and
  // yields no combination.
  EXPECT_EQ(cli("expand 5,17,3,44,9,21,30").out, "file\t" + name + "\n5;17;3;44;9;30\n30;21;9;44;3;17\n");

  // Play over the stored generation (only these seven numbers: 3, 5, 9, ... in order of first
  // appearance) on the draw after the newest.
  IniFile::update(data / "Tombaro_6r49.ini", [&](IniFile& ini) {
    ini.write("GLOBAL", "CombsGenerateMode", "2");
    ini.write("GLOBAL", "CombsGenerateParameters", "5,17,3,44,9,21,30");
  });
  // Importing the sample draws gives play a newest draw to stake on.
  ASSERT_EQ(test::runCli("--data '" + data.path().string() + "' draws import --sample").status, 0);
  const auto all = cli("play --all --comment 'Вся'");
  ASSERT_EQ(all.status, 0) << all.out;
  // Here the seven numbers are sorted first (3,5,9,17,21,30,44) before k maps to the k-th of them,
  // so 1-2-3-4-5-7 gives 3;5;9;17;21;44 and 7 6 5 4 3 2 gives 5;9;17;21;30;44.
  EXPECT_EQ(all.out, "stake\t3623\t3;5;9;17;21;44\t2\t-1\t0.00\tВся\nstake\t3623\t5;9;17;21;30;44\t2\t-1\t0.00\tВся\n");
  const auto filtered = cli("play --filter --offset 1 --draws 2");
  ASSERT_EQ(filtered.status, 0) << filtered.out;
  // Two draws of two combinations each give exactly the four lines the full-string regex demands,
  // each on draw 3622 or 3623.
  EXPECT_THAT(filtered.out, MatchesRegex("(stake\t362[23]\t[0-9;]+\t7\t[-0-9]+\t[-0-9.]+\tСистемная игра для 7 чисел "
                                         "\\[комбинации\\]: " + name + "\n){4}"));

  const auto deleted = cli("delete " + id);
  // delete prints 0, and it also removes the file that download put under Systems.
  EXPECT_EQ(deleted.out, "0\n");
  EXPECT_FALSE(std::filesystem::exists(data / "Systems" / (name + ".dat")));
  EXPECT_EQ(cli("list").out, "");
}

TEST_F(SystemsCliTest, FailuresPrintTheMessageAndExitOne) {
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"add " + file("a.txt", "3 4 5 6 7 8\n4 5 6 7 8 9\n") + " --title T --descr D",
       strf(Str::WheelsFormBadLine, 1, 7)},
      {"add " + file("b.txt", "1 2 3 4 5 6\n") + " --title T --descr D", str(Str::WheelsNumsBad)},
      {"add " + file("c.txt", "1 2 3 4 5 7\n") + " --descr D", str(Str::WheelsTitleMissing)},
      {"download 12345", strf(Str::WheelsDownloadError, 12345, strf(Str::WheelsNoSuchSystem, 12345))},
      {"delete 12345", strf(Str::WheelsDelError, strf(Str::WheelsNoSuchSystem, 12345))},
      {"expand 1,2,3,4,5,6,7", strf(Str::WheelsNotFoundHint, 7)},
  };
  for (const auto& c : cases) {
    const auto r = cli(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    // A message's CR characters come out as LF in the CLI's output, so the expected text is
    // converted the same way before matching.
    EXPECT_THAT(r.out, HasSubstr(replaceAll(c.message, "\r", "\n"))) << c.args;
  }
  // With CatalogueSite emptied, list fails without reaching the server; only the first 30 bytes of
  // the message are compared.
  IniFile::update(data / "Tombaro_6r49.ini", [&](IniFile& ini) { ini.write("NETWORK", "CatalogueSite", ""); });
  const auto r = cli("list");
  EXPECT_NE(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr(str(Str::CatalogueSiteMissing).substr(0, 30)));
}

}  // namespace
}  // namespace tombaro
