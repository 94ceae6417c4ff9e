/*
 * Builds SQL for scripts and systems from the table names in an EntryKind and runs the steps their
 * saves, downloads and deletions share. putEntry works in one transaction: it admits the writer,
 * checks that an existing id is the writer's, then deletes the entry or writes its row and body.
 * downloadBody counts a download and reads the body in a transaction of its own.
 */
#include "entry_store.h"

#include "refusal.h"

namespace tombaro::server {

const EntryKind kScriptEntries{"scripts", "script_texts", "body", refusals::scriptNotFound, refusals::notYourScript};
const EntryKind kSystemEntries{"systems", "system_lists", "clist", refusals::systemNotFound, refusals::notYourSystem};

namespace {
std::string sql(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text += p;
  return text;
}
}  // namespace

std::int64_t newEntryId(Database& db, const EntryKind& kind) {
  return randomEntryId([&](std::int64_t candidate) {
    Statement& st = db.prepare(sql({"SELECT 1 FROM ", kind.entries, " WHERE id = ?1"}));
    st.bind(1, candidate);
    const bool taken = st.step();
    // The reset ends this read before the next candidate is tried or the insert that follows runs.
    st.reset();
    return taken;
  });
}

void requireOwnEntry(Database& db, const EntryKind& kind, std::int64_t id, const Writer& writer) {
  // The row holds 1 when the stored mail_key equals the writer's and 0 otherwise. No row at all
  // means no such id, refused as NotFound.
  Statement& st = db.prepare(sql({"SELECT mail_key = ?2 FROM ", kind.entries, " WHERE id = ?1"}));
  st.bind(1, id).bind(2, writer.mailKey);
  if (!st.step()) throw Refusal(kind.notFound(id), Refusal::Kind::NotFound);
  const bool own = st.integer(0) == 1;
  st.reset();
  if (!own) throw Refusal(kind.notYours());
}

std::string downloadBody(Database& db, const EntryKind& kind, std::int64_t id, std::int64_t now) {
  Transaction tx(db);
  db.prepare(sql({"UPDATE ", kind.entries, " SET downloads = downloads + 1, last_download = ?2 WHERE id = ?1"}))
      .bind(1, id)
      .bind(2, now)
      .run();
  // The counter is updated first, so a missing id shows as zero changed rows. The throw rolls the
  // transaction back through its destructor.
  if (db.changes() == 0) throw Refusal(kind.notFound(id), Refusal::Kind::NotFound);
  Statement& st = db.prepare(sql({"SELECT ", kind.bodyColumn, " FROM ", kind.bodies, " WHERE id = ?1"}));
  st.bind(1, id);
  // An entry without a body row yields an empty body, not a refusal.
  std::string body = st.step() ? std::string(st.text(0)) : std::string();
  st.reset();
  tx.commit();
  return body;
}

void storeBody(Database& db, const EntryKind& kind, std::int64_t id, std::string_view body) {
  db.prepare(sql({"INSERT INTO ", kind.bodies, "(id, ", kind.bodyColumn, ") VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET ",
                  kind.bodyColumn, " = excluded.", kind.bodyColumn}))
      .bind(1, id)
      .bind(2, body)
      .run();
}

std::int64_t putEntry(Database& db, const EntryKind& kind, const Writer& writer, std::int64_t id,
                      const EntryWrite* write, std::int64_t now) {
  Transaction tx(db);
  admitWriter(db, writer, now);
  // An id of 0 or less means a new entry and skips the ownership check.
  if (id > 0) requireOwnEntry(db, kind, id, writer);
  if (!write) {
    deleteEntry(db, kind, id);
    tx.commit();
    return 0;
  }
  // The check sees the id as sent, still 0 or less for a new entry, before a new id is drawn.
  if (write->check) write->check(id);
  const bool fresh = id <= 0;
  // The new id is drawn inside the same write transaction, so no other writer can take it before
  // the insert.
  if (fresh) id = newEntryId(db, kind);
  Statement& st = db.prepare(fresh ? write->insertSql : write->updateSql);
  st.bind(1, id);
  write->bindFields(st);
  st.run();
  storeBody(db, kind, id, write->body);
  tx.commit();
  return id;
}

void deleteEntry(Database& db, const EntryKind& kind, std::int64_t id) {
  db.prepare(sql({"DELETE FROM ", kind.entries, " WHERE id = ?1"})).bind(1, id).run();
}

}  // namespace tombaro::server
