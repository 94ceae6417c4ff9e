// tombaro-cli library against the project's catalogue server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/strings.h"
#include "scripts/script_file.h"
#include "support/catalogue_server.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tombaro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Three lines with a blank separator in the middle; ivan publishes them, and olga's download at
// 178 must bring back exactly these.
const ScriptText kLines = {"FULL:0#RAND| | | | | | | |первая", "", "CURR:0#ALL| | | | | | | |вторая"};

// An error box as the command line prints it.
std::string errorLine(const std::string& text) {
  // Mirrors how the command line prints an error box: "Ошибка: " is prefixed unless the text
  // already starts with it, a CR LF pair becomes one newline and a lone CR becomes a newline; for
  // example "A\r\rB" comes out as "Ошибка: A\n\nB\n".
  std::string out = text.starts_with("Ошибка") ? "" : "Ошибка: ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\r' ? '\n' : text[i];
  }
  return out + "\n";
}

// A data folder of one user, with its current script.
struct Folder {
  test::TempDir data;
  Folder(const std::string& site, const std::string& name, const std::string& mail) {
    // Writes the settings file that the command line reads for the catalogue site and the user;
    // UsageAndMissingSettings passes an empty site or an empty name here to get the
    // missing-setting errors.
    test::pointAtCatalogue(data / "Tombaro_6r49.ini", site, name, mail);
  }
  test::CliResult cli(const std::string& args) const {
    return test::runCli("--data '" + data.path().string() + "' library " + args);
  }
  // The printed id.
  std::string publish(const std::string& options) const {
    const auto r = cli("publish " + options);
    EXPECT_EQ(r.status, 0) << r.out;
    // A successful publish prints only the new id and a newline, so dropping the last character
    // yields the id.
    EXPECT_THAT(r.out, MatchesRegex("[0-9]+\n"));
    return r.out.substr(0, r.out.size() - 1);
  }
};

class LibraryCliTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Declared after dir so the database path exists, and before both folders, which take
  // server.url() when they are constructed.
  test::CatalogueServer server{dir / "catalogue.db"};
  Folder ivan{server.url(), "Иван", "ivan@example.com"};
  Folder olga{server.url(), "Ольга", "olga@example.com"};
};

TEST_F(LibraryCliTest, PublishListGetRateReplaceDelete) {
  writeScriptFile(ivan.data / "Tombaro_6r49.lss", kLines);
  const std::string id = ivan.publish("--title 'Мой сценарий' --descr 'две\nстроки\tи \\ таб'");
  // The dialog's checks in their order, on standard error, exit 1.
  const struct {
    std::string options;
    std::string message;
  } refusals[] = {
      {"--title ' ' --author ' '", str(Str::LibraryTitleMissing)},
      {"--title 'МОЙ СЦЕНАРИЙ' --author ' '", str(Str::LibraryTitleTaken)},
      {"--title 'Другой' --author ' '", str(Str::LibraryAuthorMissing)},
  };
  // Each refusal must exit non-zero and print exactly its message; the second case shows that a
  // title differing only in letter case counts as taken.
  for (const auto& r : refusals) {
    const auto out = ivan.cli("publish " + r.options);
    EXPECT_NE(out.status, 0) << r.options;
    EXPECT_EQ(out.out, errorLine(r.message)) << r.options;
  }

  // The list prints the description's newline, tab and backslash escaped as \n, \t and \\; each
  // doubled backslash in this regex matches one literal backslash, so the single backslash given
  // shows up as two.
  const std::string row = id + "\tМой\tМой сценарий\tИван\tTombaro_6r49\t" TOMBARO_VERSION
                          "\tRUS\t[0-9-]+ [0-9:]+\t0.000\t0\t\t0\t\tдве\\\\nстроки\\\\tи \\\\\\\\ таб\t";
  EXPECT_THAT(ivan.cli("list").out, MatchesRegex(row + "1\t1\t1\n"));
  const auto listed = olga.cli("list");
  ASSERT_EQ(listed.status, 0) << listed.out;
  // Olga sees the entry as "Общий" where ivan, its author, sees "Мой".
  EXPECT_THAT(listed.out, HasSubstr(id + "\tОбщий\tМой сценарий\t"));
  EXPECT_THAT(listed.out, HasSubstr("\t1\t0\t1\n"));

  // Download: the command is the consent to replace her script.
  writeScriptFile(olga.data / "Tombaro_6r49.lss", {"EXCL:3#LAST| | | | | | | |её"});
  // No question is asked: the printed 3 matches the three lines of kLines, which replace her one
  // line.
  EXPECT_EQ(olga.cli("get " + id).out, "3\n");
  EXPECT_EQ(readScriptFile(olga.data / "Tombaro_6r49.lss"), kLines);

  // Rate, read the ratings, withdraw; withdrawing again is refused without a request.
  EXPECT_EQ(olga.cli("rate " + id + " 4 --notes 'хорошо\tочень'").status, 0);
  EXPECT_THAT(olga.cli("rates " + id).out,
              MatchesRegex("Ольга\t4\t[0-9-]+ [0-9:]+\tTombaro_6r49\t" TOMBARO_VERSION "\tхорошо\\\\tочень\n"));
  EXPECT_THAT(olga.cli("list").out, HasSubstr("\t4.000\t1\t4\t1\t"));
  EXPECT_EQ(olga.cli("rate " + id + " 0").status, 0);
  // Rating 0 withdraws her rating; a second withdrawal is refused with a message naming the title.
  const auto again = olga.cli("rate " + id + " 0");
  EXPECT_NE(again.status, 0);
  EXPECT_THAT(again.out, HasSubstr(strf(Str::LibraryNotRated, std::string("Мой сценарий"))));
  // Hidden: gone from the default list, under "Скрытые" as "Скрытый".
  EXPECT_EQ(olga.cli("rate " + id + " -1").status, 0);
  EXPECT_EQ(olga.cli("list").out, "");
  EXPECT_THAT(olga.cli("list --filter -1").out, HasSubstr("\t0.000\t0\tСкрытый\t1\t"));

  // Not hers: no replace, no delete.
  const auto notHers = olga.cli("delete " + id);
  EXPECT_NE(notHers.status, 0);
  // Deleting someone else's entry wraps the not-editable text in the publish error.
  EXPECT_EQ(notHers.out, errorLine(strf(Str::LibraryPublishError, str(Str::LibraryNotEditable))));

  // Replace takes the entry's values unless given.
  writeScriptFile(ivan.data / "Tombaro_6r49.lss", {"CURR:0#NONE| | | | | | | |одна"});
  // Only the flags are given, so title and description stay as published; the universal flag shows
  // as "Универсальный" in the column that held the program name.
  EXPECT_EQ(ivan.cli("replace " + id + " --private --universal").out, id + "\n");
  EXPECT_THAT(ivan.cli("list").out, MatchesRegex(id + "\tМой\tМой сценарий\tИван\tУниверсальный\t.*\t1\t1\t0\n"));
  EXPECT_EQ(olga.cli("list --filter 0").out, "");  // private now
  // A successful delete prints 0, and the entry is then gone even from ivan's own list.
  EXPECT_EQ(ivan.cli("delete " + id).out, "0\n");
  EXPECT_EQ(ivan.cli("list --filter 0").out, "");
}

TEST_F(LibraryCliTest, UsageAndMissingSettings) {
  Folder nobody(server.url(), "", "");
  writeScriptFile(nobody.data / "Tombaro_6r49.lss", kLines);
  // With no user name or mail, publish stops with the user-missing message.
  const auto noUser = nobody.cli("publish --title X");
  EXPECT_NE(noUser.status, 0);
  EXPECT_EQ(noUser.out, errorLine(str(Str::LibraryUserMissing)));
  // Ivan has no current script in this test, so his publish is refused as empty.
  const auto empty = ivan.cli("publish --title X");
  EXPECT_EQ(empty.out, errorLine(strf(Str::LibraryPublishError, str(Str::LibraryScriptEmpty))));
  const auto unknown = ivan.cli("get 12345");
  EXPECT_EQ(unknown.out, errorLine(strf(Str::LibraryDownloadError, strf(Str::LibraryNoSuchScript, 12345))));
  // status is the raw wait status, so shifting it by 8 gives the exit code; 2 marks a rating of 7
  // and a list filter of 7 as usage errors.
  EXPECT_EQ(ivan.cli("rate 1 7").status >> 8, 2);
  EXPECT_EQ(ivan.cli("list --filter 7").status >> 8, 2);
  Folder unset("", "Иван", "ivan@example.com");
  // With no site configured even listing fails, and the message names the missing setting.
  EXPECT_EQ(unset.cli("list").out, errorLine(strf(Str::LibraryListError, str(Str::CatalogueSiteMissing))));
}

}  // namespace
}  // namespace tombaro
