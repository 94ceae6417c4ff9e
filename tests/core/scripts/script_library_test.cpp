// The online script catalogue client against the project's catalogue server on 127.0.0.1, and
// against a loopback server for replies no sound catalogue gives.

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/files.h"
#include "base/strings.h"
#include "model/settings.h"
#include "net/catalogue_request.h"
#include "scripts/library_requests.h"
#include "scripts/script_commands.h"
#include "scripts/script_library.h"
#include "support/catalogue_server.h"
#include "support/change_counter.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"
#include "support/trusted_ca.h"
#include "util/base64.h"
#include "util/catalogue_protocol.h"
#include "util/utc_time.h"

namespace tombaro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A filter value, a separator and a comment with quotes and a backslash, so upload and download
// must keep every character.
const ScriptText kLines = {"FULL:0#RAND|NUMS:10=1 | | | | | | |Первая строка", "",
                           "EXCL:5#FIRST#NEX| | | | | | | |с \"кавычками\" и \\ чертой"};

// A data folder whose settings point at a catalogue site, for one user, with its current script.
struct Installation {
  test::TempDir dir;
  // Settings and current script share one temporary folder; the constructor writes the catalogue
  // site and the user into the settings file.
  AnalysisSettings settings{dir / "Tombaro_6r49.ini"};
  Script script{dir / "Tombaro_6r49.lss"};
  ScriptLibrary library;
  test::ScriptedHost host;
  Notifier notifier;

  Installation(const std::string& site, const std::string& name, const std::string& mail) {
    test::pointAtCatalogue(settings.file(), site, name, mail);
    // Library notifications go to notifier so that a ChangeCounter can count LibraryChanged.
    library.changes.connect(&notifier);
  }
  // Rebuilt from the settings on every call, so each request carries the settings as they are at
  // that moment.
  net::CatalogueAccess access() const { return net::catalogueAccess(settings, 1049, nullptr); }
  std::vector<std::string> errors() const { return host.texts(BoxKind::Error); }
  // Replaces the current script with lines and publishes it as a new entry under title; the result
  // is the server's id, or empty after an error box.
  std::optional<int> publish(const std::string& title, ScriptText lines = kLines) {
    script.assign(std::move(lines));
    tScriptData data = newScriptData(access().identity.userName, 1049);
    data.title = title;
    data.description = "Описание\r\nв две строки\tс табуляцией";
    return library.publish(host, access(), data, script);
  }
  // Filter 1 is the default list, from which hidden entries drop out.
  bool refresh(int fltid = 1) { return library.refresh(host, access(), fltid); }
};

class ScriptLibraryTest : public ::testing::Test {
 protected:
  test::TempDir serverDir;
  // Declared after serverDir for its database path and before both installations, which take
  // server.url().
  test::CatalogueServer server{serverDir / "catalogue.db"};
  Installation ivan{server.url(), "Иван Петров", "ivan@example.com"};
  Installation olga{server.url(), "Ольга", "olga@example.com"};
};

TEST_F(ScriptLibraryTest, PublishListDownloadRateHideReplaceDelete) {
  // Quotes, an apostrophe, a question mark and a backslash: characters the request bodies escape,
  // as BodiesByteForByte shows.
  const std::string title = "Мой \"сценарий\" 'один'? \\ да";
  tScriptData draft = newScriptData("Иван Петров", 1049);
  draft.title = title;
  // An empty result means the title is free.
  EXPECT_FALSE(checkScriptData(ivan.access(), draft));
  const auto id = ivan.publish(title);
  ASSERT_TRUE(id) << ::testing::PrintToString(ivan.errors());
  // Publishing focuses the new entry, which is the author's own, compatible with this program and
  // editable.
  EXPECT_EQ(ivan.library.focusedId(), *id);
  const tScriptInfo& added = *ivan.library.focused();
  EXPECT_TRUE(added.own && added.compatible && added.editable);
  EXPECT_EQ(added.appName, "Tombaro_6r49");
  EXPECT_EQ(added.appVersion, TOMBARO_VERSION);
  EXPECT_THAT(ivan.host.messages, ::testing::Contains(str(Str::LibrarySaving)));

  // The title is taken for any other script, letter case and blanks aside.
  draft.title = "  МОЙ \"СЦЕНАРИЙ\" 'ОДИН'? \\ ДА ";
  // Upper case and surrounding blanks do not make a different title, so the check answers olga
  // with a Title problem.
  const auto taken = checkScriptData(olga.access(), draft);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->field, ScriptDataField::Title);
  EXPECT_EQ(taken->message, "Сценарий с таким названием уже существует!\rВыберите другое название.");
  // With the entry's own id set, its title no longer counts as taken.
  draft.id = *id;  // its own title is free for the script itself
  EXPECT_FALSE(checkScriptData(ivan.access(), draft));

  // Another user sees it as not his own; texts arrive as they were sent.
  test::ChangeCounter<LibraryChanged> changes(olga.notifier);
  ASSERT_TRUE(olga.refresh());
  // One refresh raises exactly one LibraryChanged.
  EXPECT_EQ(changes.count(), 1);
  ASSERT_EQ(olga.library.rows().size(), 1u);
  tScriptInfo row = olga.library.rows()[0];
  EXPECT_EQ(row.id, *id);
  EXPECT_EQ(row.title, title);
  EXPECT_EQ(row.description, "Описание\r\nв две строки\tс табуляцией");
  EXPECT_EQ(row.author, "Иван Петров");
  // Another user gets "*" instead of the author's mail address.
  EXPECT_EQ(row.authorMail, "*");
  EXPECT_EQ(row.language, 1049);
  EXPECT_TRUE(row.isPublic);
  EXPECT_FALSE(row.universal);
  // Only checks that a real creation time arrived.
  EXPECT_GT(row.created, 1700000000);
  EXPECT_TRUE(row.compatible);
  EXPECT_FALSE(row.own);
  EXPECT_FALSE(row.editable);
  EXPECT_EQ(olga.host.messages.front(), str(Str::LibraryListLoading));

  // Download into an empty script; then over lines only after a Yes.
  ASSERT_TRUE(olga.library.download(olga.host, olga.access(), *id, olga.script, true));
  EXPECT_EQ(olga.script.lines(), kLines);
  EXPECT_EQ(readScriptFile(olga.script.file()), kLines);
  olga.script.assign({"CURR:0#ALL| | | | | | | |своя"});
  // With the last argument true and lines present, a question with No as default comes first; its
  // text names the title and the 1 current line, and No leaves the script as it was.
  olga.host.answers = {false};
  EXPECT_FALSE(olga.library.download(olga.host, olga.access(), *id, olga.script, true));
  EXPECT_EQ(olga.script.size(), 1);
  EXPECT_EQ(olga.host.questions.back().kind, QuestionKind::QuestionNoDefault);
  EXPECT_EQ(olga.host.questions.back().text, strf(Str::LibraryReplaceCurrentAsk, title, 1));

  // Rate with a comment, read the ratings, withdraw.
  olga.host.inputs = {std::string("хорошо\tочень")};
  ASSERT_TRUE(olga.library.rate(olga.host, olga.access(), *id, 4, std::nullopt, 1));
  EXPECT_EQ(olga.host.inputBoxes.back().title, "Комментарий");
  EXPECT_EQ(olga.host.inputBoxes.back().text, "Вы можете оставить свой комментарий:");
  // The row is updated right after rating; downloads is 1 because only the first download went
  // through.
  row = olga.library.rows()[0];
  EXPECT_EQ(row.yourRating, 4);
  EXPECT_EQ(row.ratings, 1);
  EXPECT_DOUBLE_EQ(row.rating, 4.0);
  EXPECT_EQ(row.downloads, 1);
  EXPECT_GT(row.lastDownload, 0);
  EXPECT_TRUE(canWithdrawRating(&row));
  const auto rates = olga.library.ratings(olga.host, olga.access(), *id);
  ASSERT_TRUE(rates);
  ASSERT_EQ(rates->size(), 1u);
  EXPECT_EQ((*rates)[0].name, "Ольга");
  EXPECT_EQ((*rates)[0].rate, 4);
  EXPECT_EQ((*rates)[0].notes, "хорошо\tочень");
  EXPECT_EQ((*rates)[0].appName, "Tombaro_6r49");
  EXPECT_EQ((*rates)[0].appVersion, TOMBARO_VERSION);
  olga.host.inputs = {std::nullopt};  // cancelling the comment sends nothing
  EXPECT_FALSE(olga.library.rate(olga.host, olga.access(), *id, 5, std::nullopt, 1));
  // kRateWithdraw clears her rating back to 0.
  ASSERT_TRUE(olga.library.rate(olga.host, olga.access(), *id, kRateWithdraw, std::nullopt, 1));
  EXPECT_EQ(olga.library.rows()[0].yourRating, 0);

  // Hide: gone from the default list, listed under "Скрытые" as "Скрытый"; the command shows it again.
  EXPECT_EQ(hideCommandValue(olga.library.rows()[0]), kRateHide);
  ASSERT_TRUE(olga.library.rate(olga.host, olga.access(), *id, kRateHide, std::nullopt, 1));
  EXPECT_TRUE(olga.library.rows().empty());
  // The list for libraryFilterId(0) does hold hidden entries; column 9 of the row texts shows
  // "Скрытый".
  ASSERT_TRUE(olga.refresh(libraryFilterId(0)));
  ASSERT_EQ(olga.library.rows().size(), 1u);
  EXPECT_EQ(libraryRowTexts(olga.library.rows()[0], "RUS", '.')[9], "Скрытый");
  EXPECT_EQ(hideCommandValue(olga.library.rows()[0]), kRateWithdraw);
  // Withdrawing unhides the entry, so it leaves this list of hidden entries.
  ASSERT_TRUE(olga.library.rate(olga.host, olga.access(), *id, kRateWithdraw, std::nullopt, -1));
  EXPECT_TRUE(olga.library.rows().empty());

  // Replace: the author's new values; the others see them.
  ASSERT_TRUE(ivan.refresh());
  // scriptDataOf starts from the entry's current values; publishing them with the entry's id
  // replaces that entry and returns the same id.
  tScriptData data = scriptDataOf(*ivan.library.find(*id));
  data.title = "Новое название";
  data.isPublic = false;
  data.universal = true;
  ivan.script.assign({"CURR:0#NONE| | | | | | | |одна"});
  ASSERT_EQ(ivan.library.publish(ivan.host, ivan.access(), data, ivan.script), *id);
  EXPECT_EQ(ivan.library.find(*id)->title, "Новое название");
  EXPECT_TRUE(ivan.library.find(*id)->universal);
  // Filter 0 no longer shows the entry to olga once it is private.
  ASSERT_TRUE(olga.refresh(0));
  EXPECT_TRUE(olga.library.rows().empty());  // private now

  // Only the author deletes, and only after a Yes.
  EXPECT_FALSE(olga.library.remove(olga.host, olga.access(), *id, false));
  // The first remove gets No and keeps the entry; the second gets Yes, deletes it on the server
  // and drops it from the local rows.
  ivan.host.answers = {false, true};
  EXPECT_FALSE(ivan.library.remove(ivan.host, ivan.access(), *id, true));
  EXPECT_TRUE(ivan.library.find(*id));
  EXPECT_TRUE(ivan.library.remove(ivan.host, ivan.access(), *id, true));
  EXPECT_EQ(ivan.host.questions.back().text, "Вы действительно хотите удалить сценарий \"Новое название\"?");
  EXPECT_FALSE(ivan.library.find(*id));
  ASSERT_TRUE(ivan.refresh(0));
  EXPECT_TRUE(ivan.library.rows().empty());
  // None of ivan's steps showed an error box.
  EXPECT_TRUE(ivan.errors().empty()) << ::testing::PrintToString(ivan.errors());
}

TEST_F(ScriptLibraryTest, ScriptsOfAnotherProgramAreListedButNotDownloaded) {
  const std::string otherApp = "{11111111-2222-3333-4444-555555555555}";
  // Registers a second program in the server's database so entries can be published under its app
  // id.
  ASSERT_EQ(test::runCatalogue({"app-add", "--db", server.database().string(), otherApp, "Other_6r45"}).status, 0);
  net::CatalogueAccess other = ivan.access();
  // Same user and settings, but the requests name the other program and its version.
  other.identity.appId = otherApp;
  other.identity.appVersion = "2.1";
  ivan.script.assign(kLines);
  tScriptData data = newScriptData("Иван", 1033);
  data.title = "Чужой";
  ASSERT_TRUE(ivan.library.publish(ivan.host, other, data, ivan.script));
  data.title = "Чужой универсальный";
  data.universal = true;
  ASSERT_TRUE(ivan.library.publish(ivan.host, other, data, ivan.script));

  ASSERT_TRUE(ivan.refresh());
  ASSERT_EQ(ivan.library.rows().size(), 2u);
  // Both were published within one second, so the list may hold them in either order.
  const auto byTitle = [&](const std::string& title) {
    const auto& rows = ivan.library.rows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const tScriptInfo& row) { return row.title == title; });
    // A missing row is recorded as a failure and an empty info is returned instead of
    // dereferencing the end iterator.
    EXPECT_NE(it, rows.end()) << title;
    return it == rows.end() ? tScriptInfo{} : *it;
  };
  const tScriptInfo universal = byTitle("Чужой универсальный");
  const tScriptInfo foreign = byTitle("Чужой");
  EXPECT_EQ(foreign.appName, "Other_6r45");
  EXPECT_EQ(foreign.appVersion, "2.1");
  EXPECT_EQ(foreign.language, 1033);
  // Own, because the same user published it, but not compatible with this program and so not
  // editable.
  EXPECT_TRUE(foreign.own);
  EXPECT_FALSE(foreign.compatible);
  EXPECT_FALSE(foreign.editable);  // own, but not for this program
  EXPECT_TRUE(universal.compatible && universal.editable);
  // Column 0 says "Мой" for own entries, column 3 names the program or says "Универсальный" for a
  // universal entry, and column 7 is the rating written with the given decimal separator.
  const auto texts = libraryRowTexts(foreign, "ENU", ',');
  EXPECT_EQ(texts[0], "Мой");
  EXPECT_EQ(texts[3], "Other_6r45");
  EXPECT_EQ(texts[7], "0,000");
  EXPECT_EQ(libraryRowTexts(universal, "ENU", '.')[3], "Универсальный");

  EXPECT_FALSE(canDownloadScript(&foreign));
  // Olga has not refreshed yet, so the id is not in her list and the download fails.
  EXPECT_FALSE(olga.library.download(olga.host, olga.access(), foreign.id, olga.script, true));  // not in her list
  ASSERT_TRUE(olga.refresh());
  const std::string logBefore = server.log();
  // Once listed, the foreign entry is still refused with its title and program, and the unchanged
  // server log shows that nothing was sent.
  EXPECT_FALSE(olga.library.download(olga.host, olga.access(), foreign.id, olga.script, true));
  EXPECT_EQ(olga.errors().back(),
            strf(Str::LibraryDownloadError, strf(Str::LibraryNotCompatible, std::string("Чужой"), std::string("Other_6r45"))));
  EXPECT_EQ(server.log(), logBefore);  // no request
  // A universal entry of another program downloads normally.
  ASSERT_TRUE(olga.library.download(olga.host, olga.access(), universal.id, olga.script, true));
  EXPECT_EQ(olga.script.lines(), kLines);
}

TEST_F(ScriptLibraryTest, RefusalsAndAnAbsentServerChangeNothing) {
  const auto id = ivan.publish("Первый");
  ASSERT_TRUE(id);
  // A rating of one's own script: the server's refusal text in the message.
  ivan.host.inputs = {std::string()};
  EXPECT_FALSE(ivan.library.rate(ivan.host, ivan.access(), *id, 5, std::nullopt, 1));
  EXPECT_EQ(ivan.errors().back(),
            strf(Str::LibraryRateError, strf(Str::CatalogueRefused, std::string("Свой сценарий оценить нельзя."))));
  // Publishing with the title taken is refused by the server too.
  const std::size_t rows = ivan.library.rows().size();
  // publish sends no title check of its own, so the server refuses the taken title, and neither
  // user's rows change.
  EXPECT_FALSE(olga.publish("ПЕРВЫЙ"));
  EXPECT_EQ(olga.errors().back(),
            strf(Str::LibrarySaveError,
                 strf(Str::CatalogueRefused, std::string("Сценарий с таким названием уже существует."))));
  EXPECT_TRUE(olga.library.rows().empty());
  EXPECT_EQ(ivan.library.rows().size(), rows);

  // A server that does not answer.
  Installation nobody("http://127.0.0.1:1", "Никто", "nobody@example.com");
  nobody.script.assign(kLines);
  EXPECT_FALSE(nobody.refresh());
  EXPECT_TRUE(nobody.library.rows().empty());
  ASSERT_EQ(nobody.errors().size(), 1u);
  EXPECT_THAT(nobody.errors()[0], HasSubstr("Ошибка загрузки каталога online-сценариев!\r\r"));
  tScriptData data = newScriptData("Никто", 1049);
  data.title = "x";
  // A failed uniqueness check is reported as a problem, not as a free title.
  const auto problem = checkScriptData(nobody.access(), data);
  ASSERT_TRUE(problem);
  EXPECT_THAT(problem->message, HasSubstr("Ошибка проверки уникальности online-сценария!\r\r"));
  // No site at all: the message names the setting, nothing is sent.
  Installation unset("", "Никто", "nobody@example.com");
  EXPECT_FALSE(unset.refresh());
  // Exactly one error, and it names the missing site setting.
  EXPECT_THAT(unset.errors(), ElementsAre(strf(Str::LibraryListError, str(Str::CatalogueSiteMissing))));
}

TEST(CatalogueUser, AskedOnceAndWrittenAtOnce) {
  test::TempDir dir;
  AnalysisSettings settings(dir / "x.ini");
  test::ScriptedHost host;
  // The name is trimmed and saved at once, although the e-mail box is then cancelled.
  host.inputs = {std::string("  Пётр "), std::nullopt};
  EXPECT_FALSE(ensureCatalogueUser(host, settings));  // the e-mail was not given
  EXPECT_EQ(settings.loadCatalogueUser().name, "Пётр");
  host.inputs = {std::string("petr@example.com")};
  // The second call asks only for the e-mail: three input boxes in all, for the name, the
  // cancelled mail and the mail.
  EXPECT_TRUE(ensureCatalogueUser(host, settings));
  EXPECT_EQ(host.inputBoxes.size(), 3u);  // the name was not asked again
  EXPECT_EQ(settings.loadCatalogueUser().mail, "petr@example.com");
  // With both values set, nothing is asked.
  EXPECT_TRUE(ensureCatalogueUser(host, settings));
  EXPECT_EQ(host.inputBoxes.size(), 3u);
}

// Replies of a server that is not (or not quite) the catalogue, and the bodies the client sends.
class OddLibraryServerTest : public ::testing::Test {
 protected:
  // The list reply defaults to a result with no rows; each test sets the other replies it needs.
  std::string listReply = "<result></result>";
  std::string dataReply;
  std::string putReply;
  std::string titleReply;
  std::string rateReply;
  std::string redirectTo;  // every request is sent on there (307) when set
  // Answers each request with the redirect when one is set, otherwise with the reply for the
  // catalogue path requested, and 404 for any other target.
  test::HttpTestServer server{[this](const test::TestRequest& r) {
    if (!redirectTo.empty()) return test::TestResponse{307, "Temporary Redirect", {{"Location", redirectTo}}, ""};
    if (r.target == catalogue::kScriptListPath) return test::TestResponse::ok(listReply);
    if (r.target == catalogue::kScriptGetPath) return test::TestResponse::ok(dataReply);
    if (r.target == catalogue::kScriptPutPath) return test::TestResponse::ok(putReply);
    if (r.target == catalogue::kScriptTitlePath) return test::TestResponse::ok(titleReply);
    if (r.target == catalogue::kScriptRatePath) return test::TestResponse::ok(rateReply);
    return test::TestResponse::status404();
  }};
  // Declared after server so its url exists.
  Installation user{server.url(), "Иван", "ivan@example.com"};

  // Builds one list row: extra defaults to the language field and "" leaves it out, title and
  // description go base64-encoded, and rating_you is -1.
  static std::string row(const std::string& id, const std::string& extra = "<key_cl_lcid>1033</key_cl_lcid>",
                         const std::string& created = "2025-01-02 03:04:05") {
    return "<row>\n<id>" + id + "</id>\n<app_name>Tombaro_6r49</app_name>\n<app_ver>1.0</app_ver>\n" +
           "<key_cl_name>Автор</key_cl_name>\n<key_cl_mail>*</key_cl_mail>\n" + extra +
           "\n<uniapps>0</uniapps>\n<publics>1</publics>\n<created>" + created +
           "</created>\n<rating_avg>3.500</rating_avg>\n<rating_cnt>2</rating_cnt>\n<rating_you>-1</rating_you>\n"
           "<downloads>7</downloads>\n<last_download></last_download>\n<title>" +
           base64Encode("Сценарий " + id) + "</title>\n<descr>" + base64Encode("о\tписание") +
           "</descr>\n<app_guid>" + std::string(catalogue::kProgramAppId) + "</app_guid>\n</row>\n";
  }
  // Clears earlier boxes so errors() covers only this attempt; with the last argument false no
  // question is asked, so each reply meets the existing script directly.
  std::string downloadFailure(const std::string& reply) {
    dataReply = reply;
    user.host.boxes.clear();
    EXPECT_FALSE(user.library.download(user.host, user.access(), 5, user.script, false)) << reply;
    return user.errors().empty() ? "" : user.errors().back();
  }
};

TEST_F(OddLibraryServerTest, BrokenListsLeaveTheListEmpty) {
  const struct {
    std::string reply;
    std::string failure;
  } cases[] = {
      {"<html>Bad gateway</html>", strf(Str::CatalogueNoResult, std::string("<html>Bad gateway</html>"))},
      {"<result><row><error>Нет доступа.</error></row></result>", strf(Str::CatalogueRefused, std::string("Нет доступа."))},
      {"<result>" + row("x") + "</result>", strf(Str::CatalogueBadField, std::string("id"), std::string("x"))},
      {"<result>" + row("5", "<key_cl_lcid>RU</key_cl_lcid>") + "</result>",
       strf(Str::CatalogueBadField, std::string("key_cl_lcid"), std::string("RU"))},
      {"<result><row><id>5</id><title>abc</row></result>", ""},
      {"<result><row><id>5</id>", ""},
  };
  // Each case first loads a sound one-row list, so the empty rows after the broken reply show that
  // a failed refresh clears the previous list.
  for (const auto& c : cases) {
    listReply = "<result>" + row("9") + "</result>";
    ASSERT_TRUE(user.refresh(1));
    listReply = c.reply;
    EXPECT_FALSE(user.refresh(1)) << c.reply;
    EXPECT_TRUE(user.library.rows().empty()) << c.reply;
    ASSERT_FALSE(user.errors().empty()) << c.reply;
    EXPECT_THAT(user.errors().back(), HasSubstr("Ошибка загрузки каталога online-сценариев!\r\r")) << c.reply;
    // The truncated replies have no expected failure; only the common prefix is checked for them.
    if (!c.failure.empty()) {
      EXPECT_EQ(user.errors().back(), strf(Str::LibraryListError, c.failure));
    }
  }
}

TEST_F(OddLibraryServerTest, RowsReadInLocalTimeAndARowWithoutLanguageTakesTheInterfaceOne) {
  // Under POSIX TZ rules "XYZ-3" is three hours east of UTC, so the server time 03:04:05 appears
  // as 06:04:05 in the row texts.
  setenv("TZ", "XYZ-3", 1);
  tzset();
  listReply = "<result>" + row("5") + row("6", "") + "</result>";
  net::CatalogueAccess english = user.access();
  english.identity.languageId = 1033;
  ASSERT_TRUE(user.library.refresh(user.host, user.access(), 1));
  const tScriptInfo& s = user.library.rows()[0];
  EXPECT_EQ(s.language, 1033);
  // Row 6 has no language, so it takes the interface language of the access used: 1049 from the
  // default access, 1033 from english.
  EXPECT_EQ(user.library.rows()[1].language, 1049);
  ASSERT_TRUE(user.library.refresh(user.host, english, 1));
  EXPECT_EQ(user.library.rows()[1].language, 1033);
  // rating_you -1 shows as "Скрытый" in column 9, and the description's tab is kept.
  EXPECT_THAT(libraryRowTexts(user.library.rows()[0], "ENU", '.'),
              ElementsAre("Общий", "Сценарий 5", "Автор", "Tombaro_6r49", "1.0", "ENU", "2025-01-02 06:04:05",
                          "3.500", "2", "Скрытый", "7", "", "о\tписание"));
  // Restores the process's own time zone for later tests.
  unsetenv("TZ");
  tzset();
}

TEST_F(OddLibraryServerTest, DownloadsThatCannotBeScriptsKeepTheCurrentScript) {
  listReply = "<result>" + row("5") + "</result>";
  ASSERT_TRUE(user.refresh(1));
  user.script.assign({"CURR:0#ALL| | | | | | | |своя"});
  // Wraps base64 text as the script field of a download reply.
  const auto reply = [](const std::string& base64) { return "<result><row><script>" + base64 + "</script></row></result>"; };
  const struct {
    std::string reply;
    std::string failure;
  } cases[] = {
      {reply("AB=CD"), strf(Str::CatalogueBadField, std::string("script"), std::string("AB=CD"))},
      {reply(base64Encode("\xff\xfe")), strf(Str::CatalogueBadField, std::string("script"), base64Encode("\xff\xfe"))},
      {reply(base64Encode("FULL:0#RAND| | | | | | | |中文\r\n")), strf(Str::LibraryTextNotAnsi, std::string("中文"))},
      {reply(base64Encode(std::string("a\0b", 3))), str(Str::LibraryTextNul)},
      {reply(""), str(Str::LibraryNoText)},
      {"<result></result>", str(Str::LibraryNoText)},
      {"<result><row><script>QUJD</row></result>", ""},
  };
  // Every reply must fail with the download-error prefix and leave the one current line in place.
  for (const auto& c : cases) {
    const std::string failure = downloadFailure(c.reply);
    EXPECT_THAT(failure, HasSubstr("Ошибка загрузки online-сценария!\r\r")) << c.reply;
    if (!c.failure.empty()) {
      EXPECT_EQ(failure, strf(Str::LibraryDownloadError, c.failure)) << c.reply;
    }
    EXPECT_THAT(user.script.lines(), ElementsAre("CURR:0#ALL| | | | | | | |своя"));
  }
  // A sound text: CR LF, LF and CR all break lines, a last line break adds none.
  dataReply = reply(base64Encode("a\r\nb\nc\rd\r\n"));
  // With the last argument false, the current line is replaced without a question.
  ASSERT_TRUE(user.library.download(user.host, user.access(), 5, user.script, false));
  EXPECT_THAT(user.script.lines(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(OddLibraryServerTest, ResultsThatAreNoSuccessAreFailures) {
  listReply = "<result>" + row("5") + "</result>";
  ASSERT_TRUE(user.refresh(1));
  user.script.assign(kLines);
  tScriptData data = newScriptData("Иван", 1049);
  data.title = "T";
  const struct {
    std::string reply;
    std::string message;
  } publishCases[] = {
      {"<result><row><id_scripts>0</id_scripts></row></result>", strf(Str::LibraryPublishError, strf(Str::LibraryBadId, 0))},
      {"<result><row><id_scripts>-3</id_scripts></row></result>", strf(Str::LibraryPublishError, strf(Str::LibraryBadId, -3))},
      {"<result><row></row></result>",
       strf(Str::LibrarySaveError, strf(Str::CatalogueBadField, std::string("id_scripts"), std::string()))},
      {"<result><row><id_scripts>12a</id_scripts></row></result>",
       strf(Str::LibrarySaveError, strf(Str::CatalogueBadField, std::string("id_scripts"), std::string("12a")))},
  };
  // Ids of 0 or below are reported as bad ids, a missing or non-numeric id_scripts as a bad field,
  // and the list keeps its one row each time.
  for (const auto& c : publishCases) {
    putReply = c.reply;
    EXPECT_FALSE(user.library.publish(user.host, user.access(), data, user.script)) << c.reply;
    EXPECT_EQ(user.errors().back(), c.message);
    EXPECT_EQ(user.library.rows().size(), 1u);
  }
  // A delete that answers anything but 0 keeps the row.
  user.library = ScriptLibrary();
  // Replaces the 14 characters of "<key_cl_mail>*" (13 for the tag plus the star) with ivan's mail
  // in upper case; the row still counts as editable, so the mail is matched regardless of case.
  listReply = "<result>" + row("5").replace(row("5").find("<key_cl_mail>*"), 14, "<key_cl_mail>IVAN@example.com") +
              "</result>";
  ASSERT_TRUE(user.refresh(1));
  ASSERT_TRUE(user.library.rows()[0].editable);
  putReply = "<result><row><id_scripts>5</id_scripts></row></result>";
  // The delete's reply carries 5 instead of 0, which counts as a failed delete, so the row stays.
  EXPECT_FALSE(user.library.remove(user.host, user.access(), 5, false));
  EXPECT_EQ(user.errors().back(), strf(Str::LibraryPublishError, strf(Str::LibraryNotDeleted, 5)));
  EXPECT_TRUE(user.library.find(5));

  // A title check without its code is a failure of the check, not a free title.
  titleReply = "<result><row></row></result>";
  // A reply without ret_code is a failed check, not a free title, while ret_code 0 below is free.
  const auto problem = checkScriptData(user.access(), data);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->message,
            strf(Str::LibraryTitleCheckError, strf(Str::CatalogueBadField, std::string("ret_code"), std::string())));
  titleReply = "<result><row><ret_code>0</ret_code></row></result>";
  EXPECT_FALSE(checkScriptData(user.access(), data));

  rateReply = "<result><row><res_code>-2</res_code></row></result>";
  // A non-zero res_code fails the rating, and the message quotes the code.
  EXPECT_FALSE(user.library.rate(user.host, user.access(), 5, kRateHide, std::nullopt, 1));
  EXPECT_EQ(user.errors().back(), strf(Str::LibraryRateError, "Код возврата: -2"));
}

// The installation key and the e-mail address go in the clear to this computer only: a catalogue
// on 127.0.0.1 that sends the request on to a plain http address is not followed, to https it is.
TEST_F(OddLibraryServerTest, RedirectsAreFollowedToHttpsOnly) {
  listReply = "<result>" + row("5") + "</result>";
  ASSERT_TRUE(user.refresh(1));
  user.script.assign(kLines);
  test::TempDir dir;
  // A certificate made for the test and trusted through TrustedCa lets the https server be
  // accepted.
  const test::TestCertificate own = test::makeTestCertificate(dir.path());
  const test::TrustedCa trusted(own.cert);
  const auto answer = [this](const test::TestRequest&) { return test::TestResponse::ok("<result>" + row("6") + "</result>"); };
  test::HttpTestServer plain(answer);
  test::HttpTestServer secure(answer, own);

  // Redirects to plain http are refused for the publish and the list alike, and the plain server
  // never receives a request.
  redirectTo = plain.url(std::string(catalogue::kScriptPutPath));
  tScriptData data = newScriptData("Иван", 1049);
  data.title = "T";
  EXPECT_FALSE(user.library.publish(user.host, user.access(), data, user.script));
  EXPECT_EQ(user.errors().back(), strf(Str::LibrarySaveError, strf(Str::NetRedirectRefused, redirectTo)));
  EXPECT_EQ(user.library.rows().size(), 1u);
  redirectTo = plain.url(std::string(catalogue::kScriptListPath));
  EXPECT_FALSE(user.refresh(1));
  EXPECT_EQ(user.errors().back(), strf(Str::LibraryListError, strf(Str::NetRedirectRefused, redirectTo)));
  EXPECT_TRUE(plain.requests().empty());

  // To https the redirect is followed: the secure server's single row 6 replaces the list.
  redirectTo = secure.url(std::string(catalogue::kScriptListPath));
  ASSERT_TRUE(user.refresh(1));
  ASSERT_EQ(user.library.rows().size(), 1u);
  EXPECT_EQ(user.library.rows()[0].id, 6);
  ASSERT_EQ(secure.requests().size(), 1u);
  // The forwarded body still carries the device key.
  EXPECT_THAT(secure.requests()[0].body, HasSubstr("&hwdid=" + user.access().identity.deviceKey));
}

TEST_F(OddLibraryServerTest, BodiesByteForByte) {
  user.script.assign({"a|b\\c", "д"});
  // An apostrophe in the author name and a data language of 1058; the publish body uses these,
  // while the rate and list bodies use the user and language from the settings.
  tScriptData data = newScriptData("Ив'ан", 1058);
  data.title = "Т+\"1\"";
  data.description = "a?b\r\n";
  data.universal = true;
  putReply = "<result><row><id_scripts>77</id_scripts></row></result>";
  titleReply = "<result><row><ret_code>0</ret_code></row></result>";
  rateReply = "<result><row><res_code>0</res_code></row></result>";
  ASSERT_FALSE(checkScriptData(user.access(), data));
  ASSERT_EQ(user.library.publish(user.host, user.access(), data, user.script), 77);
  ASSERT_TRUE(user.library.rate(user.host, user.access(), 77, 3, std::string("ok \"x\""), 2));
  const auto requests = server.requests();
  // The title check, the publish and the rating make three requests; the fourth is the list
  // refresh that rate triggers, with fltid taken from rate's last argument, 2.
  ASSERT_EQ(requests.size(), 4u);
  const std::string key = user.access().identity.deviceKey;
  const std::string identity = "&appid=%7B7D2D3351-D760-4434-A9DA-0BF912603D9B%7D&appver=" TOMBARO_VERSION "&hwdid=" + key;
  EXPECT_EQ(requests[0].target, "/scripts/scr_chktitle.php");
  // Quotes, apostrophes and backslashes get a backslash first, then everything is percent-encoded:
  // '+' becomes %2B and a space in the notes becomes '+'; the title check carries no identity.
  EXPECT_EQ(requests[0].body, "scr_id=-1&scr_title=%D0%A2%2B%5C%221%5C%22");
  EXPECT_EQ(requests[1].target, "/scripts/scr_putscript.php");
  // A new entry goes with scr_id=-1; the description's CR LF and the script's line breaks, one
  // after each line including the last, travel as the two-character escapes \r and \n, and '?' is
  // escaped too.
  EXPECT_EQ(requests[1].body,
            "del_mode=0&scr_id=-1&scr_uniapps=1&scr_publics=1&scr_title=%D0%A2%2B%5C%221%5C%22&scr_descr=a%5C%3Fb%5Cr%5Cn"
            "&scr_script=a%7Cb%5C%5Cc%5Cr%5Cn%D0%B4%5Cr%5Cn" +
                identity + "&cl_name=%D0%98%D0%B2%5C%27%D0%B0%D0%BD&cl_mail=ivan%40example.com&cl_lcid=1058");
  EXPECT_EQ(requests[2].target, "/scripts/scr_setrate.php");
  EXPECT_EQ(requests[2].body, "scr_id=77&rate_value=3&rate_notes=ok+%5C%22x%5C%22" + identity +
                                  "&cl_name=%D0%98%D0%B2%D0%B0%D0%BD&cl_mail=ivan%40example.com&cl_lcid=1049");
  EXPECT_EQ(requests[3].target, "/scripts/scr_getlist.php");
  EXPECT_EQ(requests[3].body,
            "fltid=2" + identity + "&cl_name=%D0%98%D0%B2%D0%B0%D0%BD&cl_mail=ivan%40example.com&cl_lcid=1049");
}

}  // namespace
}  // namespace tombaro
