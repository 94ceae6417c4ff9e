/*
 * Builds the form fields of the catalogue's script requests (list, text, rating, title check,
 * publishing and the ratings list) and sends them through net::catalogueRequest. Reply rows become
 * tScriptInfo entries, script lines, ratings or result codes. A malformed field, a missing row or
 * an unusable script text raises Error with the matching message.
 */
#include "scripts/library_requests.h"

#include <charconv>

#include "base/codec.h"
#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "util/c_escape.h"
#include "util/catalogue_protocol.h"

namespace tombaro {

namespace {

// "4.500": digits with an optional decimal point.
double decimalField(const net::CatalogueRow& row, std::string_view tag) {
  const std::string value = row.field(tag);
  double v = 0;
  const char* end = value.data() + value.size();
  // Only digits and dots are accepted, so a sign or exponent is refused, and the whole text must
  // be read: "4.500" gives 4.5, while "" and "4.5x" throw.
  const bool digitsOnly = !value.empty() && value.find_first_not_of("0123456789.") == std::string::npos;
  const auto [ptr, ec] = std::from_chars(value.data(), end, v);
  if (!digitsOnly || ec != std::errc() || ptr != end) throw Error(strf(Str::CatalogueBadField, std::string(tag), value));
  return v;
}

// The first row of a reply that must have one.
const net::CatalogueRow& firstRow(const std::vector<net::CatalogueRow>& rows, std::string_view tag) {
  // An empty reply reports the expected tag with an empty value.
  if (rows.empty()) throw Error(strf(Str::CatalogueBadField, std::string(tag), std::string()));
  return rows.front();
}

tScriptInfo scriptOfRow(const net::CatalogueRow& row, const net::CatalogueIdentity& identity) {
  tScriptInfo s;
  s.id = row.int32("id");
  s.appName = row.field("app_name");
  s.appVersion = row.field("app_ver");
  s.author = row.field("key_cl_name");
  s.authorMail = row.field("key_cl_mail");
  // A row without a language takes the identity's language id.
  s.language = row.field("key_cl_lcid").empty() ? identity.languageId : row.int32("key_cl_lcid");
  s.universal = row.number("uniapps") > 0;
  s.isPublic = row.number("publics") > 0;
  s.created = row.utcTime("created");
  s.rating = decimalField(row, "rating_avg");
  s.ratings = row.int32("rating_cnt");
  s.yourRating = row.int32("rating_you");
  s.downloads = row.int32("downloads");
  s.lastDownload = row.utcTime("last_download");
  s.title = row.base64Text("title");
  s.description = row.base64Text("descr");
  // appGuid is kept only for non-universal scripts; markScriptInfo counts universal ones as
  // compatible anyway.
  if (!s.universal) s.appGuid = row.field("app_guid");
  markScriptInfo(s, identity.userMail, identity.appId);
  return s;
}

net::FormFields idField(int id) { return {{"scr_id", std::to_string(id)}}; }

}  // namespace

net::FormFields scriptListFields(const net::CatalogueIdentity& identity, int fltid) {
  net::FormFields fields{{"fltid", std::to_string(fltid)}};
  net::appendIdentity(fields, identity, identity.userName, identity.userMail);
  return fields;
}

std::vector<tScriptInfo> requestScriptList(const net::CatalogueAccess& access, int fltid) {
  std::vector<tScriptInfo> scripts;
  for (const auto& row :
       net::catalogueRequest(access, catalogue::kScriptListPath, scriptListFields(access.identity, fltid)))
    scripts.push_back(scriptOfRow(row, access.identity));
  return scripts;
}

ScriptText receivedScriptLines(std::string_view text) {
  // The text is refused if it holds NUL, if it has characters missing from Windows-1251 (they are
  // named in the message), or if it splits into no lines.
  if (text.find('\0') != std::string_view::npos) throw Error(str(Str::LibraryTextNul));
  if (const std::string missing = charactersWithoutCp1251(text); !missing.empty())
    throw Error(strf(Str::LibraryTextNotAnsi, missing));
  ScriptText lines = splitScriptText(text);
  if (lines.empty()) throw Error(str(Str::LibraryNoText));
  return lines;
}

ScriptText requestScriptText(const net::CatalogueAccess& access, int id) {
  const auto rows = net::catalogueRequest(access, catalogue::kScriptGetPath, idField(id));
  if (rows.empty()) throw Error(str(Str::LibraryNoText));
  return receivedScriptLines(rows.front().base64Text("script"));
}

net::FormFields scriptRateFields(const net::CatalogueIdentity& identity, int id, int value, const std::string& notes) {
  net::FormFields fields = idField(id);
  fields.emplace_back("rate_value", std::to_string(value));
  fields.emplace_back("rate_notes", cEscape(notes));
  net::appendIdentity(fields, identity, identity.userName, identity.userMail);
  return fields;
}

void requestScriptRate(const net::CatalogueAccess& access, int id, int value, const std::string& notes) {
  const auto rows =
      net::catalogueRequest(access, catalogue::kScriptRatePath, scriptRateFields(access.identity, id, value, notes));
  // A negative res_code is a failure; zero and positive codes are accepted.
  const long long code = firstRow(rows, "res_code").number("res_code");
  if (code < 0) throw Error(strf(Str::LibraryReturnCode, code));
}

bool requestTitleTaken(const net::CatalogueAccess& access, int id, const std::string& title) {
  net::FormFields fields = idField(id);
  fields.emplace_back("scr_title", cEscape(title));
  const auto rows = net::catalogueRequest(access, catalogue::kScriptTitlePath, fields);
  // A nonzero ret_code means another script already has the title.
  return firstRow(rows, "ret_code").number("ret_code") != 0;
}

net::FormFields scriptPutFields(const net::CatalogueIdentity& identity, const tScriptData& data,
                                const ScriptText& lines, bool remove) {
  net::FormFields fields{{"del_mode", remove ? "1" : "0"},
                         {"scr_id", std::to_string(data.id)},
                         {"scr_uniapps", data.universal ? "1" : "0"},
                         {"scr_publics", data.isPublic ? "1" : "0"},
                         {"scr_title", cEscape(data.title)},
                         {"scr_descr", cEscape(data.description)},
                         {"scr_script", cEscape(joinScriptText(lines))}};
  // A copy of the identity carries the script's language, so the script's author name and language
  // are sent while the mail stays the user's.
  net::CatalogueIdentity author = identity;
  author.languageId = data.language;
  net::appendIdentity(fields, author, data.author, identity.userMail);
  return fields;
}

long long requestScriptPut(const net::CatalogueAccess& access, const tScriptData& data, const ScriptText& lines,
                           bool remove) {
  const auto rows = net::catalogueRequest(access, catalogue::kScriptPutPath,
                                          scriptPutFields(access.identity, data, lines, remove));
  // The reply's id_scripts is returned, the id the catalogue keeps for the script.
  return firstRow(rows, "id_scripts").number("id_scripts");
}

std::vector<tScriptRating> requestScriptRatings(const net::CatalogueAccess& access, int id) {
  std::vector<tScriptRating> ratings;
  for (const auto& row : net::catalogueRequest(access, catalogue::kScriptRatingsPath, idField(id))) {
    tScriptRating r;
    r.name = row.field("key_cl_name");
    r.rate = row.int32("rate");
    r.created = row.utcTime("created");
    r.appName = row.field("app_name");
    r.appVersion = row.field("app_ver");
    r.notes = row.field("notes");
    ratings.push_back(std::move(r));
  }
  return ratings;
}

}  // namespace tombaro
