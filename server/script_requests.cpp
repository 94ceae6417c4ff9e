/*
 * Answers the script library's requests: listing, downloading, rating, checking a title,
 * publishing, replacing or deleting, and listing one script's ratings. Each request first reads
 * and checks its fields through RequestFields and the field checks, so a malformed request is
 * refused before any query runs. Then it queries the Database and builds a Reply. The requester is
 * known by the hash of its installation key, which owners binds to mail addresses and which keys
 * the ratings rows. Whole-script writes go through putEntry with an EntryWrite holding the SQL,
 * the binder, the body and a title check.
 */
#include "script_requests.h"

#include <array>

#include "entry_store.h"
#include "field_checks.h"
#include "identity.h"
#include "refusal.h"
#include "reply.h"
#include "util/base64.h"

namespace tombaro::server {

namespace {

// Seconds in a day. Filter 6 binds now - kDay, so with now = 1000000 only scripts created after
// 913600 are listed.
constexpr std::int64_t kDay = 24 * 60 * 60;

// The list in one query. ?1 is the requester's key hash, ?2 (fltid 6) the start of "the last 24 hours";
// "mine" are the addresses bound to the requester's key, "marks" the requester's ratings and
// hidden marks (taken once, rather than looked up in all ratings for every row). The ratings' sum
// and count are kept on the script row by triggers, so no row needs a look at all its ratings.
constexpr std::string_view kListHead = R"SQL(
WITH mine(mail_key) AS (SELECT mail_key FROM owners WHERE key_hash = ?1),
     marks(script_id, value) AS MATERIALIZED (SELECT script_id, value FROM ratings WHERE key_hash = ?1)
SELECT s.id, a.name, s.app_ver, s.author, s.mail, s.mail_key IN mine, s.lcid, s.universal, s.public,
       s.created, s.rating_sum, s.rating_cnt, r.value, s.downloads, s.last_download, s.title, s.descr,
       s.app_guid
  FROM scripts s
  LEFT JOIN apps a ON a.guid = s.app_guid
  LEFT JOIN marks r ON r.script_id = s.id
 WHERE (s.public OR s.mail_key IN mine) AND )SQL";
constexpr std::string_view kListTail = " ORDER BY s.created DESC, s.id DESC";

// The condition of each list filter, by fltid + 1.
constexpr std::array<std::string_view, 8> kFilters = {
    "r.value = -1",                                // -1 hidden by the requester
    "1",                                           // 0 all, hidden ones too
    "r.value IS NOT -1",                           // 1 all but the hidden ones
    "s.mail_key IN mine",                          // 2 the requester's own, hidden ones too
    "s.public AND r.value IS NOT -1",              // 3 public ones
    "r.value > 0",                                 // 4 rated by the requester
    "r.value IS NULL",                             // 5 neither rated nor hidden by the requester
    "s.created > ?2 AND r.value IS NOT -1",        // 6 published in the last 24 hours
};

// Builds the eight full queries once, on first use, by joining head, filter and tail. A
// function-local static is initialised once even if the first calls run at the same time. Index
// fltid + 1 picks one, so fltid -1 gets the hidden-only query.
const std::array<std::string, 8>& listQueries() {
  static const std::array<std::string, 8> queries = [] {
    std::array<std::string, 8> q;
    for (std::size_t i = 0; i < q.size(); ++i) q[i] = std::string(kListHead) + std::string(kFilters[i]) + std::string(kListTail);
    return q;
  }();
  return queries;
}

// The average of `count` ratings summing to `sum`, with three decimals and ".".
std::string ratingAverage(std::int64_t sum, std::int64_t count) {
  // Rounds sum * 1000 / count half up. Sum 11 over 3 ratings gives (22000 + 3) / 6 = 3667, and sum
  // 7 over 2 gives 14002 / 4 = 3500. No ratings gives 0.
  const std::int64_t thousandths = count > 0 ? (sum * 2000 + count) / (2 * count) : 0;
  // The remainder is padded to three digits: 3005 gives "5", then "3.005", and 3500 gives "3.500".
  std::string decimals = std::to_string(thousandths % 1000);
  return std::to_string(thousandths / 1000) + "." + std::string(3 - decimals.size(), '0') + decimals;
}

std::int64_t scriptId(const RequestFields& fields) { return fields.integer("scr_id", 1, kMaxEntryId); }

// Refuses with NotFound when no script has this id. It checks only that the row exists.
void requireScript(Database& db, std::int64_t id) {
  Statement& st = db.prepare("SELECT 1 FROM scripts WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) throw Refusal(refusals::scriptNotFound(id), Refusal::Kind::NotFound);
}

// Title keys are upper-case folds, so titles differing only in case collide. exceptId leaves one
// row out: a script's own title does not count against it, and -1, which no row has, counts them
// all.
bool titleTaken(Database& db, std::string_view titleKey, std::int64_t exceptId) {
  Statement& st = db.prepare("SELECT 1 FROM scripts WHERE title_key = ?1 AND id <> ?2");
  st.bind(1, titleKey).bind(2, exceptId);
  return st.step();
}

// What a publish or replace stores besides the writer.
struct ScriptEntry {
  bool universal = false;
  bool isPublic = false;
  std::string title;
  std::string descr;
  std::string body;
  std::string author;
  std::int64_t lcid = 0;
  // Reads the fields in a fixed order, and the first bad one refuses the request with its name.
  // The lcid takes any non-negative 32-bit value.
  static ScriptEntry read(const RequestFields& fields) {
    ScriptEntry e;
    e.universal = fields.integer("scr_uniapps", 0, 1) == 1;
    e.isPublic = fields.integer("scr_publics", 0, 1) == 1;
    e.title = entryTitle(fields, "scr_title", kScriptTitleMaxChars);
    e.descr = description(fields, "scr_descr", 0);
    e.body = scriptText(fields);
    e.author = authorName(fields, "cl_name");
    e.lcid = fields.integer("cl_lcid", 0, 0x7FFFFFFF);
    return e;
  }
};

// The script row, its id as ?1.
constexpr std::string_view kInsertScript =
    "INSERT INTO scripts(id, app_guid, app_ver, author, mail, mail_key, lcid, universal, public, created, title, "
    "title_key, descr) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
// Numbered like kInsertScript, so bindScript fills ?2 to ?13 for both statements. ?1, the id, is
// not bound there.
constexpr std::string_view kUpdateScript =
    "UPDATE scripts SET app_guid = ?2, app_ver = ?3, author = ?4, mail = ?5, mail_key = ?6, lcid = ?7, "
    "universal = ?8, public = ?9, created = ?10, title = ?11, title_key = ?12, descr = ?13 WHERE id = ?1";

// created is set to now on a replace as well as a publish, so a replaced script lists as newest
// again. title_key gets the case fold of the title.
void bindScript(Statement& st, const ScriptEntry& e, const Writer& w, std::int64_t now) {
  st.bind(2, w.programId)
      .bind(3, w.programVersion)
      .bind(4, e.author)
      .bind(5, w.mail)
      .bind(6, w.mailKey)
      .bind(7, e.lcid)
      .bind(8, e.universal ? 1 : 0)
      .bind(9, e.isPublic ? 1 : 0)
      .bind(10, now)
      .bind(11, e.title)
      .bind(12, caseKey(e.title))
      .bind(13, e.descr);
}

}  // namespace

// cl_name, cl_mail and cl_lcid are checked but not used, so a malformed one still refuses the
// list.
std::string listScripts(Database& db, const RequestFields& fields, std::int64_t now) {
  const auto filter = fields.integer("fltid", -1, 6);
  const std::string requester = keyHash(installationKey(fields));
  checkEscapes(fields, "cl_name");
  checkEscapes(fields, "cl_mail");
  if (fields.has("cl_lcid")) fields.integer("cl_lcid", 0, 0x7FFFFFFF);

  // fltid was checked to lie in -1..6, so filter + 1 is an index from 0 to 7. Filters written as
  // r.value IS NOT -1 keep scripts the requester never marked, where the left join gives NULL;
  // r.value <> -1 would drop those.
  Statement& st = db.prepare(listQueries()[static_cast<std::size_t>(filter + 1)]);
  // Bound as a blob, to match the key_hash BLOB columns of owners and ratings.
  st.bindBlob(1, requester);
  if (filter == 6) st.bind(2, now - kDay);
  // One hint for this function, shared by every call and fed each finished reply's size, gives the
  // next Reply its starting size.
  static ReplySizeHint sizeHint;
  Reply reply(sizeHint.bytes());
  while (st.step()) {
    // Column 5 is s.mail_key IN mine, which is 1 when the script's address is bound to the
    // requester's key. Any other requester gets "*" instead of the mail.
    const bool own = st.integer(5) == 1;
    reply.beginRow();
    // rating_avg comes from the sum and count kept by the triggers, and a NULL last_download is
    // sent as -1.
    reply.field("id", st.integer(0))
        .field("app_name", st.text(1))
        .field("app_ver", st.text(2))
        .field("key_cl_name", st.text(3))
        .field("key_cl_mail", own ? st.text(4) : std::string_view("*"))
        .field("key_cl_lcid", st.integer(6))
        .field("uniapps", st.integer(7))
        .field("publics", st.integer(8))
        .timeField("created", st.integer(9))
        .field("rating_avg", ratingAverage(st.integer(10), st.integer(11)))
        .field("rating_cnt", st.integer(11))
        .field("rating_you", st.integer(12))
        .field("downloads", st.integer(13))
        .timeField("last_download", st.isNull(14) ? -1 : st.integer(14))
        .base64Field("title", st.text(15))
        .base64Field("descr", st.text(16))
        .field("app_guid", st.text(17));
    reply.endRow();
  }
  std::string text = std::move(reply).finish();
  sizeHint.remember(text.size());
  return text;
}

std::string getScript(Database& db, const RequestFields& fields, std::int64_t now) {
  // The script body is sent base64-encoded under "script".
  return Reply::single("script", base64Encode(downloadBody(db, kScriptEntries, scriptId(fields), now)));
}

// rate_value 0 withdraws the requester's rating, -1 hides the script from this key's lists, and 1
// to 5 rates it. All fields are checked before the transaction opens. The script's visibility and
// owner then decide whether this key may act on it.
std::string rateScript(Database& db, const RequestFields& fields, std::int64_t now) {
  const std::int64_t id = scriptId(fields);
  const auto value = fields.integer("rate_value", -1, 5);
  const std::string requester = keyHash(installationKey(fields));
  const std::string program = programId(fields);
  const std::string version = programVersion(fields);
  // The name shows in the ratings list, so a rating needs one; withdrawing and hiding do not.
  const std::string name = value > 0 ? authorName(fields, "cl_name") : fields.escapedOrEmpty("cl_name");
  checkEscapes(fields, "rate_notes");
  const std::string notes = value > 0 ? ratingNotes(fields) : std::string();
  // An empty cl_mail counts as none, and then no address is bound.
  const bool withMail = fields.has("cl_mail") && !fields.raw("cl_mail").empty();
  const std::string mailKey = withMail ? caseKey(mailAddress(fields)) : std::string();
  if (fields.has("cl_lcid")) fields.integer("cl_lcid", 0, 0x7FFFFFFF);

  Transaction tx(db);
  requireKnownProgram(db, program);
  Statement& st = db.prepare("SELECT public, mail_key FROM scripts WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) throw Refusal(refusals::scriptNotFound(id), Refusal::Kind::NotFound);
  const bool isPublic = st.integer(0) == 1;
  const std::string authorKey(st.text(1));
  st.reset();
  const bool own = ownsMail(db, authorKey, requester);
  // Another's private script is not there for this key.
  if (!isPublic && !own) throw Refusal(refusals::scriptNotFound(id), Refusal::Kind::NotFound);
  // Hiding or withdrawing on one's own script is allowed; only a rating from 1 to 5 is refused.
  if (value > 0 && own) throw Refusal(refusals::ownScriptRating());
  // Comes after every refusal above, so a refused request binds no address.
  if (withMail) bindMail(db, mailKey, requester, now);

  // Deleting a row with a value above 0 fires ratings_removed, while deleting a hidden mark
  // changes no sums. Deleting a row that does not exist is not an error.
  if (value == 0) {
    db.prepare("DELETE FROM ratings WHERE script_id = ?1 AND key_hash = ?2").bind(1, id).bindBlob(2, requester).run();
  } else {
    // An existing row for this key is updated in place, which fires ratings_changed rather than
    // ratings_added. Going from 3 to 5 adds 2 to the sum and leaves the count unchanged.
    db.prepare(
          "INSERT INTO ratings(script_id, key_hash, value, name, app_guid, app_ver, notes, created) "
          "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(script_id, key_hash) DO UPDATE SET "
          "value = excluded.value, name = excluded.name, app_guid = excluded.app_guid, "
          "app_ver = excluded.app_ver, notes = excluded.notes, created = excluded.created")
        .bind(1, id)
        .bindBlob(2, requester)
        .bind(3, value)
        .bind(4, name)
        .bind(5, program)
        .bind(6, version)
        .bind(7, notes)
        .bind(8, now)
        .run();
  }
  tx.commit();
  return Reply::single("res_code", 0);
}

std::string checkScriptTitle(Database& db, const RequestFields& fields, std::int64_t now) {
  // -1 asks about a new script and a positive id about replacing that script. 0 is refused.
  const std::int64_t id = fields.integer("scr_id", -1, kMaxEntryId);
  if (id == 0) throw Refusal(refusals::badValue("scr_id"));
  const std::string title = entryTitle(fields, "scr_title", kScriptTitleMaxChars);
  if (id > 0) requireScript(db, id);
  // ret_code is 1 when another script already holds the title, in any letter case.
  return Reply::single("ret_code", titleTaken(db, caseKey(title), id) ? 1 : 0);
}

std::string putScript(Database& db, const RequestFields& fields, std::int64_t now) {
  const bool remove = fields.integer("del_mode", 0, 1) == 1;
  // A delete needs an id of 1 or more. A publish takes -1 for a new script or the id it replaces,
  // and 0 is refused either way.
  const std::int64_t id = fields.integer("scr_id", remove ? 1 : -1, kMaxEntryId);
  if (id == 0) throw Refusal(refusals::badValue("scr_id"));
  const Writer writer = Writer::read(fields);
  // A delete reads no entry fields, so they may be left out.
  const ScriptEntry entry = remove ? ScriptEntry() : ScriptEntry::read(fields);

  // The lambdas capture entry, writer, now and db by reference; write is used only by the putEntry
  // call below, while all of them are alive. The title check throws titleTaken when a script other
  // than the id it is given holds the same case-folded title.
  const EntryWrite write{kInsertScript, kUpdateScript, [&](Statement& st) { bindScript(st, entry, writer, now); },
                         entry.body, [&](std::int64_t existing) {
                           if (titleTaken(db, caseKey(entry.title), existing)) throw Refusal(refusals::titleTaken());
                         }};
  // A delete passes nullptr instead of write. The reply carries the id that putEntry returns.
  return Reply::single("id_scripts", putEntry(db, kScriptEntries, writer, id, remove ? nullptr : &write, now));
}

// Lists only real ratings (value above 0), newest first and by name within the same second. A
// rating from an app missing in apps shows an empty app name.
std::string listScriptRatings(Database& db, const RequestFields& fields, std::int64_t now) {
  const std::int64_t id = scriptId(fields);
  requireScript(db, id);
  Statement& st = db.prepare(
      "SELECT r.name, r.value, r.created, coalesce(a.name, ''), r.app_ver, r.notes FROM ratings r "
      "LEFT JOIN apps a ON a.guid = r.app_guid WHERE r.script_id = ?1 AND r.value > 0 "
      "ORDER BY r.created DESC, r.name");
  st.bind(1, id);
  Reply reply;
  while (st.step()) {
    reply.beginRow();
    reply.field("key_cl_name", st.text(0))
        .field("rate", st.integer(1))
        .timeField("created", st.integer(2))
        .field("app_name", st.text(3))
        .field("app_ver", st.text(4))
        .field("notes", st.text(5));
    reply.endRow();
  }
  return std::move(reply).finish();
}

}  // namespace tombaro::server
