/*
 * Answers the three requests for number systems: listing by combination length and pool size,
 * downloading one system's combination list, and saving, replacing or deleting a system. Fields
 * are checked through RequestFields before any query runs. Saves go through putEntry as scripts
 * do. Their EntryWrite carries the SQL, bindSystem and the combination list as the body, but no
 * title check.
 */
#include "system_requests.h"

#include "entry_store.h"
#include "field_checks.h"
#include "identity.h"
#include "refusal.h"
#include "reply.h"
#include "util/base64.h"

namespace tombaro::server {

namespace {

// System ids are positive.
std::int64_t systemId(const RequestFields& fields) { return fields.integer("sys_id", 1, kMaxEntryId); }

// What a save stores besides the writer.
struct SystemEntry {
  std::int64_t nums = 0;
  std::int64_t olap = 0;
  std::int64_t clen = 0;
  std::int64_t csize = 0;
  std::string title;
  std::string descr;
  std::string clist;
  std::string url;
  std::string author;
  // csize is read before clist because systemCombinations checks the list against nums and csize.
  // clen accepts 6 only, and cl_lcid is checked but not stored.
  static SystemEntry read(const RequestFields& fields) {
    SystemEntry e;
    e.nums = fields.integer("nums", 7, 49);
    e.clen = fields.integer("clen", 6, 6);
    e.olap = fields.integer("olap", 0, 5);
    e.title = entryTitle(fields, "title", kSystemTitleMaxChars);
    e.descr = description(fields, "descr", 1);
    e.csize = fields.integer("csize", 1, kSystemMaxLines);
    e.clist = systemCombinations(fields, static_cast<int>(e.nums), e.csize);
    e.url = webLink(fields);
    e.author = authorName(fields, "cl_name");
    fields.integer("cl_lcid", 0, 0x7FFFFFFF);
    return e;
  }
};

// The system row, its id as ?1.
constexpr std::string_view kInsertSystem =
    "INSERT INTO systems(id, nums, olap, clen, csize, title, descr, author, mail, mail_key, url, app_guid, app_ver, "
    "created) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
// Numbered like kInsertSystem, so bindSystem fills ?2 to ?14 for both statements. ?1 is not bound
// there.
constexpr std::string_view kUpdateSystem =
    "UPDATE systems SET nums = ?2, olap = ?3, clen = ?4, csize = ?5, title = ?6, descr = ?7, author = ?8, "
    "mail = ?9, mail_key = ?10, url = ?11, app_guid = ?12, app_ver = ?13, created = ?14 WHERE id = ?1";

// created is set to now on a replace too, so a replaced system lists first again.
void bindSystem(Statement& st, const SystemEntry& e, const Writer& w, std::int64_t now) {
  st.bind(2, e.nums)
      .bind(3, e.olap)
      .bind(4, e.clen)
      .bind(5, e.csize)
      .bind(6, e.title)
      .bind(7, e.descr)
      .bind(8, e.author)
      .bind(9, w.mail)
      .bind(10, w.mailKey)
      .bind(11, e.url)
      .bind(12, w.programId)
      .bind(13, w.programVersion)
      .bind(14, now);
}

}  // namespace

// Lists systems of every owner with clen equal to comblen and nums at most maxnums. comblen 6 and
// maxnums 10 return the systems of 7 to 10 numbers. The name, mail and lcid fields are only
// checked.
std::string listSystems(Database& db, const RequestFields& fields, std::int64_t now) {
  const std::int64_t comblen = fields.integer("comblen", 0, 0x7FFFFFFF);
  const std::int64_t maxnums = fields.integer("maxnums", 0, 0x7FFFFFFF);
  const std::string requester = keyHash(installationKey(fields));
  checkEscapes(fields, "cl_name");
  checkEscapes(fields, "cl_mail");
  if (fields.has("cl_lcid")) fields.integer("cl_lcid", 0, 0x7FFFFFFF);

  Statement& st = db.prepare(R"SQL(
WITH mine(mail_key) AS (SELECT mail_key FROM owners WHERE key_hash = ?1)
SELECT id, nums, olap, csize, title, descr, author, mail, mail_key IN mine, url, created, downloads, last_download
  FROM systems
 WHERE clen = ?2 AND nums <= ?3
 ORDER BY created DESC, id DESC)SQL");
  st.bindBlob(1, requester).bind(2, comblen).bind(3, maxnums);
  // A hint shared by every call, fed each finished reply's size, presizes the next reply.
  static ReplySizeHint sizeHint;
  Reply reply(sizeHint.bytes());
  while (st.step()) {
    // Column 8 is 1 when the system's address is bound to the requester's key. Only then is the
    // mail sent; otherwise it is "*".
    const bool own = st.integer(8) == 1;
    reply.beginRow();
    reply.field("id", st.integer(0))
        .field("nums", st.integer(1))
        .field("olap", st.integer(2))
        .field("csize", st.integer(3))
        .base64Field("title", st.text(4))
        .base64Field("descr", st.text(5))
        .field("author", st.text(6))
        .field("cl_mail", own ? st.text(7) : std::string_view("*"))
        .field("url", st.text(9))
        .timeField("created", st.integer(10))
        .field("downloads", st.integer(11))
        .timeField("last_download", st.isNull(12) ? -1 : st.integer(12));
    reply.endRow();
  }
  std::string text = std::move(reply).finish();
  sizeHint.remember(text.size());
  return text;
}

std::string getSystem(Database& db, const RequestFields& fields, std::int64_t now) {
  // The combination list is sent base64-encoded under "clist".
  return Reply::single("clist", base64Encode(downloadBody(db, kSystemEntries, systemId(fields), now)));
}

std::string putSystem(Database& db, const RequestFields& fields, std::int64_t now) {
  const bool remove = fields.integer("del_mode", 0, 1) == 1;
  // A delete needs an id from 1 up, while a save also accepts 0.
  const std::int64_t id = fields.integer("sys_id", remove ? 1 : 0, kMaxEntryId);
  const Writer writer = Writer::read(fields);
  const SystemEntry entry = remove ? SystemEntry() : SystemEntry::read(fields);

  // No title check is passed here, unlike in putScript.
  const EntryWrite write{kInsertSystem, kUpdateSystem, [&](Statement& st) { bindSystem(st, entry, writer, now); },
                         entry.clist, nullptr};
  return Reply::single("id_systems", putEntry(db, kSystemEntries, writer, id, remove ? nullptr : &write, now));
}

}  // namespace tombaro::server
