// The online script library's six requests against the real server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "server/catalogue_fixture.h"

namespace tombaro::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks only the "YYYY-MM-DD hh:mm:ss" shape, not the values or the time zone.
bool isUtcTime(const std::string& s) { return std::regex_match(s, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")); }

TEST_F(CatalogueTest, PublishedScriptIsListedAndDownloadedAsSent) {
  ScriptDraft draft;
  // The outer blanks test trimming, and the quotes and question mark test escaping on the way and
  // back.
  draft.title = "  Сценарий \"на всё\" ?  ";
  draft.descr = "Строка 1\r\nтаб\tкавычки \" ' ? и \\ обратная черта";
  draft.text = "NUMS;1;2\r\nSUM;\"x\";\\y\r\n";
  draft.universal = true;
  const std::int64_t id = publish(ivan, draft);
  EXPECT_GT(id, 0);

  const auto rows = scripts(ivan);
  ASSERT_EQ(rows.size(), 1u);
  const Row& row = rows[0];
  // ElementsAre fixes both the count and the order of the reply's fields.
  EXPECT_THAT(tags(row), ElementsAre("id", "app_name", "app_ver", "key_cl_name", "key_cl_mail", "key_cl_lcid",
                                     "uniapps", "publics", "created", "rating_avg", "rating_cnt", "rating_you",
                                     "downloads", "last_download", "title", "descr", "app_guid"));
  EXPECT_EQ(field(row, "id"), std::to_string(id));
  EXPECT_EQ(field(row, "app_name"), "Tombaro_6r49");
  EXPECT_EQ(field(row, "app_ver"), "1.0.0");
  EXPECT_EQ(field(row, "key_cl_name"), "Иван Петров");
  EXPECT_EQ(field(row, "key_cl_mail"), "ivan@example.com");
  EXPECT_EQ(field(row, "key_cl_lcid"), "1049");
  EXPECT_EQ(field(row, "uniapps"), "1");
  EXPECT_EQ(field(row, "publics"), "1");
  EXPECT_TRUE(isUtcTime(field(row, "created")));
  // With no ratings, the average still prints with three decimals.
  EXPECT_EQ(field(row, "rating_avg"), "0.000");
  EXPECT_EQ(field(row, "rating_cnt"), "0");
  EXPECT_EQ(field(row, "rating_you"), "0");
  EXPECT_EQ(field(row, "downloads"), "0");
  EXPECT_EQ(field(row, "last_download"), "");
  // Lists send the title in Base64; it comes back with the outer blanks trimmed.
  EXPECT_EQ(decoded(field(row, "title")), "Сценарий \"на всё\" ?");  // trimmed
  // The description is returned byte for byte, with its CRLF, tab, quotes and backslash kept.
  EXPECT_EQ(decoded(field(row, "descr")), draft.descr);
  EXPECT_EQ(field(row, "app_guid"), catalogue::kProgramAppId);

  // Another user sees the entry without its author's address.
  EXPECT_EQ(field(scriptRow(olga, id), "key_cl_mail"), "*");

  // Download: the text as sent; the download is counted and timed.
  const Posted got = client.post(catalogue::kScriptGetPath, {{"scr_id", std::to_string(id)}});
  // The download request carries no identity fields.
  ASSERT_EQ(got.rows().size(), 1u);
  EXPECT_TRUE(got.rows()[0].size() == 1 && got.rows()[0][0].first == "script");
  EXPECT_EQ(decoded(got.single("script")), draft.text);
  // Looked up as olga, the download count has risen to 1 and the time of the last download is set.
  const Row after = scriptRow(olga, id);
  EXPECT_EQ(field(after, "downloads"), "1");
  EXPECT_TRUE(isUtcTime(field(after, "last_download")));
}

TEST_F(CatalogueTest, EveryListFilterSelectsItsScripts) {
  ScriptDraft d;
  auto make = [&](const Installation& who, const std::string& title, bool isPublic) {
    d.title = title;
    d.isPublic = isPublic;
    return publish(who, d);
  };
  // pd is used because d is already the draft.
  const auto a = make(ivan, "A", true), b = make(ivan, "B", false), c = make(olga, "C", true);
  const auto pd = make(olga, "D", false), e = make(olga, "E", true), f = make(olga, "F", true);
  // Distinct ages, newest first A B C D E; F two days old.
  CatalogueFile file(server.database());
  // Ages are in seconds; F's 2 * 86400 = 172800 seconds is two days.
  const std::pair<std::int64_t, int> ages[] = {{a, 10}, {b, 20}, {c, 30}, {pd, 35}, {e, 40}, {f, 2 * 86400}};
  for (const auto& [id, age] : ages) {
    file.execute("UPDATE scripts SET created = created - " + std::to_string(age) + " WHERE id = " + std::to_string(id));
  }
  // ivan rates C and hides E with -1; the filters below depend on both.
  ASSERT_EQ(rate(ivan, c, 4).single("res_code"), "0");
  ASSERT_EQ(rate(ivan, e, -1).single("res_code"), "0");

  auto titles = [&](const Installation& who, int fltid) {
    std::vector<std::string> t;
    for (const Row& row : scripts(who, fltid)) t.push_back(decoded(field(row, "title")));
    return t;
  };
  // Titles ivan sees under each filter, newest first. olga's private D never appears, and the
  // hidden E appears only under -1 and 0.
  const std::vector<std::pair<int, std::vector<std::string>>> forIvan = {
      {-1, {"E"}},
      {0, {"A", "B", "C", "E", "F"}},  // olga's private D never
      {1, {"A", "B", "C", "F"}},
      {2, {"A", "B"}},
      {3, {"A", "C", "F"}},
      {4, {"C"}},
      {5, {"A", "B", "F"}},
      {6, {"A", "B", "C"}},
  };
  for (const auto& [fltid, expected] : forIvan) EXPECT_THAT(titles(ivan, fltid), ElementsAreArray(expected)) << fltid;
  // olga's filter 2 lists her own four scripts, private D included. Her filter 1 keeps E, since
  // only ivan hid it, and leaves out ivan's private B.
  EXPECT_THAT(titles(olga, 2), ElementsAre("C", "D", "E", "F"));
  EXPECT_THAT(titles(olga, 1), ElementsAre("A", "C", "D", "E", "F"));
}

TEST_F(CatalogueTest, RatingsAreReplacedWithdrawnAndHiddenPerKey) {
  const std::int64_t id = publish(olga);
  const Installation petr = Installation::make("Пётр", "petr@example.com");
  auto summary = [&](const Installation& who) {
    const Row row = scriptRow(who, id);
    // Gives "average count own rating" as the given key sees it.
    return field(row, "rating_avg") + " " + field(row, "rating_cnt") + " " + field(row, "rating_you");
  };

  EXPECT_EQ(rate(ivan, id, 5, "Отлично!\r\nВторая строка").single("res_code"), "0");
  EXPECT_EQ(rate(ivan, id, 3, "Так себе").single("res_code"), "0");  // replaces the 5
  EXPECT_EQ(rate(petr, id, 4).single("res_code"), "0");
  // Ratings 3 and 4 make two, not three, since ivan's second rating replaced his first, so the
  // average is (3+4)/2 = 3.500.
  EXPECT_EQ(summary(ivan), "3.500 2 3");
  EXPECT_EQ(summary(petr), "3.500 2 4");
  // olga has not rated the script, so her own rating shows as 0.
  EXPECT_EQ(summary(olga), "3.500 2 0");

  // The ratings request carries no identity fields. Rows are sorted afterwards because the test
  // does not rely on their order.
  const Posted rates = client.post(catalogue::kScriptRatingsPath, {{"scr_id", std::to_string(id)}});
  const auto rows = rates.rows();
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::string> seen;
  for (const Row& row : rows) {
    EXPECT_THAT(tags(row), ElementsAre("key_cl_name", "rate", "created", "app_name", "app_ver", "notes"));
    EXPECT_TRUE(isUtcTime(field(row, "created")));
    EXPECT_EQ(field(row, "app_name"), "Tombaro_6r49");
    EXPECT_EQ(field(row, "app_ver"), "1.0.0");
    seen.push_back(field(row, "key_cl_name") + "|" + field(row, "rate") + "|" + field(row, "notes"));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_THAT(seen, ElementsAre("Иван Петров|3|Так себе", "Пётр|4|"));

  // Withdrawn: the rating goes; hidden: out of the default list, into "hidden", no rating.
  EXPECT_EQ(rate(ivan, id, 0).single("res_code"), "0");
  // After ivan withdraws, only petr's 4 remains: 4.000 over one rating.
  EXPECT_EQ(summary(ivan), "4.000 1 0");
  EXPECT_EQ(rate(ivan, id, 5).single("res_code"), "0");
  EXPECT_EQ(rate(ivan, id, -1).single("res_code"), "0");
  // Hiding replaces ivan's new 5: the count stays 1 and his own rating shows -1.
  EXPECT_EQ(summary(ivan), "4.000 1 -1");
  EXPECT_TRUE(scripts(ivan, 1).empty());
  EXPECT_EQ(scripts(ivan, -1).size(), 1u);
  EXPECT_EQ(scripts(petr, 1).size(), 1u);  // hidden for ivan's key only
  EXPECT_EQ(client.post(catalogue::kScriptRatingsPath, {{"scr_id", std::to_string(id)}}).rows().size(), 1u);
  // A rating of 0 also takes the hide away.
  EXPECT_EQ(rate(ivan, id, 0).single("res_code"), "0");  // shown again
  EXPECT_EQ(scripts(ivan, 1).size(), 1u);

  // One's own script: no rating, but it may be hidden.
  EXPECT_EQ(rate(olga, id, 5).error(), server::refusals::ownScriptRating());
  // Hiding one's own script is allowed, even though rating it is refused.
  EXPECT_EQ(rate(olga, id, -1).single("res_code"), "0");
}

TEST_F(CatalogueTest, TitleCheckIgnoresCaseBlanksAndTheScriptItself) {
  const std::int64_t id = publish(ivan, {.title = "Сценарий Ёлка"});
  auto check = [&](std::int64_t scrId, const std::string& title) {
    return client.post(catalogue::kScriptTitlePath, {{"scr_id", std::to_string(scrId)}, {"scr_title", cEscape(title)}});
  };
  // Case is ignored, Ё against ё included, and so are the outer blanks; ret_code 1 means the title
  // is taken.
  EXPECT_EQ(check(-1, "  сценарий ёЛКА ").single("ret_code"), "1");
  // Passing the script's own id leaves it out of the comparison, so its own title counts as free.
  EXPECT_EQ(check(id, "СЦЕНАРИЙ ЁЛКА").single("ret_code"), "0");
  EXPECT_EQ(check(-1, "Другой").single("ret_code"), "0");
  // An unknown id gets a refusal instead of a ret_code.
  EXPECT_EQ(check(12345, "Другой").error(), server::refusals::scriptNotFound(12345));
  // Publishing under a taken title is refused as well.
  const Posted taken = client.post(catalogue::kScriptPutPath, putScriptFields(olga, -1, {.title = "СЦЕНАРИЙ ёлка"}));
  EXPECT_EQ(taken.error(), server::refusals::titleTaken());
}

TEST_F(CatalogueTest, OnlyTheAuthorsKeyReplacesAndDeletes) {
  const std::int64_t id = publish(ivan, {.title = "Старое", .text = "old\r\n"});
  ASSERT_EQ(rate(olga, id, 4).single("res_code"), "0");
  // Zeroing created lets the replace below show a new time, different from the 1970 epoch.
  CatalogueFile(server.database()).execute("UPDATE scripts SET created = 0");

  // Another user, the author's e-mail with another key, the right key with another e-mail.
  Installation impostor = olga;
  impostor.mail = ivan.mail;
  Installation ivanElsewhere = ivan;
  ivanElsewhere.mail = "ivan@other.example";
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(olga, id, {})).error(),
            server::refusals::notYourScript());
  // olga's key sending ivan's address is refused for the address itself.
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(impostor, id, {})).error(),
            server::refusals::mailOfAnotherKey());
  // The right address alone is not enough: ivan's key is needed, and here a changed address also
  // fails, for delete as for replace.
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivanElsewhere, id, {}, true)).error(),
            server::refusals::notYourScript());
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(olga, id, {}, true)).error(),
            server::refusals::notYourScript());

  // The author replaces (letter case of the e-mail ignored): same id, new time, ratings kept.
  Installation ivanUpper = ivan;
  ivanUpper.mail = "IVAN@EXAMPLE.COM";
  const Posted replaced = client.post(
      catalogue::kScriptPutPath, putScriptFields(ivanUpper, id, {.title = "Новое", .text = "new\r\n", .isPublic = false}));
  // Replacing keeps the id; the change to private and olga's earlier rating both survive it.
  EXPECT_EQ(replaced.single("id_scripts"), std::to_string(id));
  const Row row = scriptRow(ivan, id);
  EXPECT_EQ(decoded(field(row, "title")), "Новое");
  EXPECT_EQ(field(row, "publics"), "0");
  EXPECT_NE(field(row, "created"), "1970-01-01 00:00:00");
  EXPECT_EQ(field(row, "rating_cnt"), "1");
  EXPECT_EQ(decoded(client.post(catalogue::kScriptGetPath, {{"scr_id", std::to_string(id)}}).single("script")),
            "new\r\n");

  // A delete answers with id 0, and the script's ratings and stored text go with it.
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivan, id, {}, true)).single("id_scripts"), "0");
  EXPECT_TRUE(scripts(ivan, 0).empty());
  EXPECT_EQ(client.post(catalogue::kScriptGetPath, {{"scr_id", std::to_string(id)}}).error(),
            server::refusals::scriptNotFound(id));
  CatalogueFile file(server.database());
  EXPECT_EQ(file.count("ratings") + file.count("script_texts"), 0);
}

TEST_F(CatalogueTest, PrivateScriptsAreTheOwnersOnly) {
  const std::int64_t id = publish(ivan, {.isPublic = false});
  EXPECT_EQ(scripts(ivan, 0).size(), 1u);
  EXPECT_TRUE(scripts(olga, 0).empty());
  // To another user a private script is refused as not found, for rating and for hiding alike.
  EXPECT_EQ(rate(olga, id, 5).error(), server::refusals::scriptNotFound(id));
  EXPECT_EQ(rate(olga, id, -1).error(), server::refusals::scriptNotFound(id));
}

TEST_F(CatalogueTest, ScriptsOfAnotherProgramCarryItsIdAndName) {
  const std::string otherId = "{0A1B2C3D-0000-4000-8000-00000000ABCD}";
  // Registers a second program in the database through the catalogue tool before publishing under
  // it.
  ASSERT_EQ(runCatalogue({"app-add", "--db", server.database().string(), otherId, "Tombaro_5r36"}).status, 0);
  Installation olgaElsewhere = olga;
  olgaElsewhere.appid = "{0a1b2c3d-0000-4000-8000-00000000abcd}";  // letter case of the id ignored
  const std::int64_t id = publish(olgaElsewhere);
  const Row row = scriptRow(ivan, id);
  EXPECT_EQ(field(row, "app_name"), "Tombaro_5r36");
  // The id comes back in the registered spelling, not the lower case that was sent.
  EXPECT_EQ(field(row, "app_guid"), otherId);
  EXPECT_EQ(field(row, "uniapps"), "0");

  Installation unknown = olga;
  unknown.appid = "{FFFFFFFF-0000-4000-8000-00000000ABCD}";
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(unknown, -1, {.title = "X"})).error(),
            server::refusals::unknownProgram());
  // A rating from an unregistered program is refused for the program as well, even though the
  // script exists.
  EXPECT_EQ(rate(unknown, id, 3).error(), server::refusals::unknownProgram());
}

}  // namespace
}  // namespace tombaro::test
