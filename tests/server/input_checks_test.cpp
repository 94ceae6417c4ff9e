// Every input check of the catalogue: a refusal naming the field, and nothing stored.

#include <gtest/gtest.h>

#include "server/catalogue_fixture.h"

namespace tombaro::test {
namespace {

namespace refusals = server::refusals;

// Replaces the value of every field with that name. A name that is absent leaves the fields as
// they were, so such a case would post the valid body unchanged.
Fields with(Fields fields, const std::string& name, const std::string& value) {
  for (auto& f : fields) {
    if (f.first == name) f.second = value;
  }
  return fields;
}

// Drops every field with that name, so the server sees it missing.
Fields without(Fields fields, const std::string& name) {
  std::erase_if(fields, [&](const auto& f) { return f.first == name; });
  return fields;
}

// Repeats s n times. With two-byte letters such as "я", the byte length is twice the letter count,
// which the limit cases rely on.
std::string times(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

struct Case {
  std::string_view path;
  Fields fields;
  std::string refusal;
};

TEST_F(CatalogueTest, EveryMalformedFieldIsRefusedAndNothingIsStored) {
  // Each baseline is a valid request; every case below alters one or two of its fields and names
  // the one refusal it must get.
  const Fields list = Fields{{"fltid", "1"}} + ivan.identity();
  const Fields put = putScriptFields(ivan, -1, {});
  // Script 12345 does not exist, yet the rate cases expect field refusals, so field checks must
  // come before the lookup.
  const Fields rating = rateFields(ivan, 12345, 3, "ok");
  const Fields system = putSystemFields(ivan, 0, {});
  const Fields systemList = Fields{{"comblen", "6"}, {"maxnums", "49"}} + ivan.identity();
  // The title check takes no identity fields, only these two.
  const Fields title = {{"scr_id", "-1"}, {"scr_title", "Сценарий"}};
  // Encodes without C-escaping, so after Base64 decoding the server meets the raw bad escape or
  // bad byte itself.
  auto clist = [](const std::string& text) { return base64Encode(text); };

  // Values are posted as written, with no extra escaping. "a\\x" reaches the server as a\x, a bad
  // escape, while "a\\tb" unescapes to a tab, which a title refuses. Id 2147483648 is one past the
  // largest 32-bit int. "\xc0\xaf" is an overlong UTF-8 form, "\xc2\x85" is the C1 control NEL,
  // and the all-blank title and descr show that blanks are trimmed before lengths are counted. The
  // 255-character address (251 a's plus "@b.c") is one too long.
  const std::vector<Case> cases = {
      // installation key
      {catalogue::kScriptListPath, with(list, "hwdid", times(15, "a")), refusals::badKey()},
      {catalogue::kScriptListPath, with(list, "hwdid", times(129, "a")), refusals::badKey()},
      {catalogue::kScriptListPath, with(list, "hwdid", "0123456789abcdef!"), refusals::badKey()},
      {catalogue::kScriptListPath, without(list, "hwdid"), refusals::missingField("hwdid")},
      {catalogue::kSystemPutPath, with(system, "hwdid", "{0123-4567 89ab-cdef}"), refusals::badKey()},
      // whole numbers in range
      {catalogue::kScriptListPath, with(list, "fltid", "7"), refusals::badValue("fltid")},
      {catalogue::kScriptListPath, with(list, "fltid", "-2"), refusals::badValue("fltid")},
      {catalogue::kScriptListPath, with(list, "fltid", "1a"), refusals::badValue("fltid")},
      {catalogue::kScriptListPath, with(list, "fltid", " 1"), refusals::badValue("fltid")},
      {catalogue::kScriptListPath, with(list, "fltid", "+1"), refusals::badValue("fltid")},
      {catalogue::kScriptListPath, with(list, "fltid", ""), refusals::badValue("fltid")},
      {catalogue::kScriptPutPath, with(put, "del_mode", "2"), refusals::badValue("del_mode")},
      {catalogue::kScriptPutPath, with(put, "scr_id", "0"), refusals::badValue("scr_id")},
      {catalogue::kScriptPutPath, with(put, "scr_id", "-2"), refusals::badValue("scr_id")},
      {catalogue::kScriptPutPath, with(put, "scr_uniapps", "2"), refusals::badValue("scr_uniapps")},
      {catalogue::kScriptPutPath, with(put, "scr_publics", "-1"), refusals::badValue("scr_publics")},
      {catalogue::kScriptPutPath, with(put, "cl_lcid", "-1"), refusals::badValue("cl_lcid")},
      {catalogue::kScriptPutPath, with(with(put, "del_mode", "1"), "scr_id", "-1"), refusals::badValue("scr_id")},
      {catalogue::kScriptRatePath, with(rating, "rate_value", "6"), refusals::badValue("rate_value")},
      {catalogue::kScriptRatePath, with(rating, "rate_value", "-2"), refusals::badValue("rate_value")},
      {catalogue::kScriptGetPath, {{"scr_id", "0"}}, refusals::badValue("scr_id")},
      {catalogue::kScriptRatingsPath, {{"scr_id", "2147483648"}}, refusals::badValue("scr_id")},
      {catalogue::kScriptTitlePath, with(title, "scr_id", "0"), refusals::badValue("scr_id")},
      {catalogue::kSystemGetPath, {{"sys_id", "abc"}}, refusals::badValue("sys_id")},
      {catalogue::kSystemPutPath, with(system, "sys_id", "-1"), refusals::badValue("sys_id")},
      {catalogue::kSystemPutPath, with(system, "nums", "6"), refusals::badValue("nums")},
      {catalogue::kSystemPutPath, with(system, "nums", "50"), refusals::badValue("nums")},
      {catalogue::kSystemPutPath, with(system, "clen", "5"), refusals::badValue("clen")},
      {catalogue::kSystemPutPath, with(system, "olap", "6"), refusals::badValue("olap")},
      {catalogue::kSystemPutPath, with(system, "csize", "0"), refusals::badValue("csize")},
      {catalogue::kSystemPutPath, with(system, "csize", "50001"), refusals::badValue("csize")},
      {catalogue::kSystemListPath, with(systemList, "comblen", "x"), refusals::badValue("comblen")},
      {catalogue::kSystemListPath, without(systemList, "maxnums"), refusals::missingField("maxnums")},
      // programs
      {catalogue::kScriptPutPath, with(put, "appid", "{nope}"), refusals::unknownProgram()},
      {catalogue::kScriptPutPath, with(put, "appid", "{11111111-2222-3333-4444-555555555555}"),
       refusals::unknownProgram()},
      {catalogue::kSystemPutPath, with(system, "appid", "{11111111-2222-3333-4444-555555555555}"),
       refusals::unknownProgram()},
      {catalogue::kScriptPutPath, with(put, "appver", ""), refusals::badLength("appver", 1, 32)},
      {catalogue::kScriptPutPath, with(put, "appver", "1<2"), refusals::markupCharacters("appver")},
      // escapes and UTF-8
      {catalogue::kScriptPutPath, with(put, "scr_title", "a\\x"), refusals::badEscape("scr_title")},
      {catalogue::kScriptPutPath, with(put, "scr_title", "abc\\"), refusals::badEscape("scr_title")},
      {catalogue::kScriptPutPath, with(put, "scr_descr", "\\8"), refusals::badEscape("scr_descr")},
      {catalogue::kScriptListPath, with(list, "cl_name", "\\z"), refusals::badEscape("cl_name")},
      {catalogue::kScriptPutPath, with(put, "scr_title", "\xff\xfe"), refusals::notUtf8("scr_title")},
      {catalogue::kScriptPutPath, with(put, "scr_title", "\xd0"), refusals::notUtf8("scr_title")},
      {catalogue::kScriptPutPath, with(put, "scr_script", "\xc0\xaf"), refusals::notUtf8("scr_script")},
      // control characters: none on one line; tab, CR and LF in descriptions and texts
      {catalogue::kScriptPutPath, with(put, "scr_title", "a\\1b"), refusals::controlCharacters("scr_title")},
      {catalogue::kScriptPutPath, with(put, "scr_title", "a\\tb"), refusals::controlCharacters("scr_title")},
      {catalogue::kScriptPutPath, with(put, "scr_descr", "x\\ay"), refusals::controlCharacters("scr_descr")},
      {catalogue::kScriptPutPath, with(put, "scr_descr", "x\xc2\x85y"), refusals::controlCharacters("scr_descr")},
      {catalogue::kScriptPutPath, with(put, "scr_script", "x\\e"), refusals::controlCharacters("scr_script")},
      {catalogue::kSystemPutPath, with(system, "descr", "x\x7fy"), refusals::controlCharacters("descr")},
      // lengths
      {catalogue::kScriptPutPath, with(put, "scr_title", "   "), refusals::badLength("scr_title", 1, 64)},
      {catalogue::kScriptPutPath, with(put, "scr_title", times(65, "я")), refusals::badLength("scr_title", 1, 64)},
      {catalogue::kScriptTitlePath, with(title, "scr_title", ""), refusals::badLength("scr_title", 1, 64)},
      {catalogue::kSystemPutPath, with(system, "title", times(256, "я")), refusals::badLength("title", 1, 255)},
      {catalogue::kScriptPutPath, with(put, "cl_name", " "), refusals::badLength("cl_name", 1, 64)},
      {catalogue::kScriptPutPath, with(put, "cl_name", times(65, "ж")), refusals::badLength("cl_name", 1, 64)},
      {catalogue::kScriptPutPath, with(put, "scr_descr", times(4001, "д")),
       refusals::badLength("scr_descr", 0, 4000)},
      {catalogue::kSystemPutPath, with(system, "descr", " \\r\\n "), refusals::badLength("descr", 1, 4000)},
      {catalogue::kScriptPutPath, with(put, "scr_script", ""), refusals::badScriptSize()},
      {catalogue::kScriptPutPath, with(put, "scr_script", std::string((1 << 20) + 1, 'a')), refusals::badScriptSize()},
      {catalogue::kScriptRatePath, with(rating, "rate_notes", times(4001, "a")),
       refusals::badLength("rate_notes", 0, 4000)},
      {catalogue::kScriptRatePath, with(rating, "cl_name", ""), refusals::badLength("cl_name", 1, 64)},
      {catalogue::kScriptPutPath, without(put, "scr_script"), refusals::missingField("scr_script")},
      // e-mail addresses
      {catalogue::kScriptPutPath, with(put, "cl_mail", ""), refusals::badMail()},
      {catalogue::kScriptPutPath, with(put, "cl_mail", "ivan"), refusals::badMail()},
      {catalogue::kScriptPutPath, with(put, "cl_mail", "a@b@c"), refusals::badMail()},
      {catalogue::kScriptPutPath, with(put, "cl_mail", "@b"), refusals::badMail()},
      {catalogue::kScriptPutPath, with(put, "cl_mail", "a@"), refusals::badMail()},
      {catalogue::kScriptPutPath, with(put, "cl_mail", "a b@c"), refusals::badMail()},
      {catalogue::kScriptPutPath, with(put, "cl_mail", times(251, "a") + "@b.c"), refusals::badMail()},
      {catalogue::kSystemPutPath, without(system, "cl_mail"), refusals::missingField("cl_mail")},
      // fields written raw into replies
      {catalogue::kScriptPutPath, with(put, "cl_name", "Иван <b>"), refusals::markupCharacters("cl_name")},
      {catalogue::kScriptPutPath, with(put, "cl_name", "Иван \\\"Грозный\\\""), refusals::markupCharacters("cl_name")},
      {catalogue::kScriptPutPath, with(put, "cl_mail", "a>b@c"), refusals::markupCharacters("cl_mail")},
      {catalogue::kScriptRatePath, with(rating, "rate_notes", "</row>"), refusals::markupCharacters("rate_notes")},
      {catalogue::kSystemPutPath, with(system, "url", "http://x/\"y"), refusals::markupCharacters("url")},
      {catalogue::kSystemPutPath, with(system, "url", "http://x/<y>"), refusals::markupCharacters("url")},
      // links
      {catalogue::kSystemPutPath, with(system, "url", "ftp://example.com"), refusals::badLink()},
      {catalogue::kSystemPutPath, with(system, "url", "javascript:alert(1)"), refusals::badLink()},
      {catalogue::kSystemPutPath, with(system, "url", "http://"), refusals::badLink()},
      {catalogue::kSystemPutPath, with(system, "url", "http://a b"), refusals::badLink()},
      {catalogue::kSystemPutPath, with(system, "url", "http://\xff"), refusals::notUtf8("url")},
      // the combination list
      {catalogue::kSystemPutPath, with(system, "clist", "!!!!"), refusals::badBase64("clist")},
      {catalogue::kSystemPutPath, with(system, "clist", "MDE gMDI="), refusals::badBase64("clist")},
      {catalogue::kSystemPutPath, with(system, "clist", clist("01 02\\x")), refusals::badEscape("clist")},
      {catalogue::kSystemPutPath, with(system, "clist", clist("01\xff")), refusals::notUtf8("clist")},
  };
  // A refusal still comes with status 200. If a request were accepted, error() would be empty and
  // the mismatch would print the path and the first 300 bytes of the body.
  for (const Case& c : cases) {
    const Posted r = client.post(c.path, c.fields);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.error(), c.refusal) << c.path << " " << formBody(c.fields).substr(0, 300);
  }

  // Bodies that are no form.
  auto raw = [&](const std::string& body, const std::string& type) {
    // Posts the body unchanged to the script put path and returns only the refusal text.
    return client.postRaw(catalogue::kScriptPutPath, body, type).error();
  };
  // The three bodies are a bad percent escape, a field given twice, and a valid form sent as
  // text/plain; each is refused as no form.
  EXPECT_EQ(raw("scr_id=%zz", "application/x-www-form-urlencoded"), refusals::badForm());
  EXPECT_EQ(raw("scr_id=1&scr_id=2", "application/x-www-form-urlencoded"), refusals::badForm());
  EXPECT_EQ(raw(formBody(put), "text/plain"), refusals::badForm());

  // After every refused request, the four tables are all still empty, including owners: not even
  // the key was recorded.
  CatalogueFile file(server.database());
  EXPECT_EQ(file.count("scripts") + file.count("systems") + file.count("ratings") + file.count("owners"), 0);
}

// Each value sits exactly on its upper bound and must be accepted, in contrast to the one-over
// cases above.
TEST_F(CatalogueTest, LimitsAreInclusive) {
  // The 64 "я" take 128 bytes and are still accepted, so the limits count characters, not bytes.
  // The text is exactly 1<<20 = 1048576 bytes, one byte under the refused size.
  ScriptDraft script{.title = times(64, "я"), .descr = times(4000, "д"), .text = std::string(1 << 20, 's'),
                     .author = times(64, "ж")};
  Installation longMail = ivan;
  // 250 a's plus "@b.c" make a 254-character address, one shorter than the refused one.
  longMail.mail = times(250, "a") + "@b.c";
  EXPECT_GT(publish(longMail, script), 0);
  // A one-letter description and an empty link are both accepted.
  EXPECT_GT(saveSystem(ivan, {.title = times(255, "я"), .descr = "д", .url = ""}), 0);
  // ivan's script is the only one olga's default list holds. She rates it 5 with 4000-character
  // notes, and res_code 0 means it was taken.
  EXPECT_EQ(rate(olga, std::stoll(field(scripts(olga)[0], "id")), 5, times(4000, "n")).single("res_code"), "0");
}

}  // namespace
}  // namespace tombaro::test
