#pragma once
// What scripts and systems share in the catalogue database: a table of entries (id, author's
// address, downloads, times) and a table of their bodies (script texts, combination lists).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "database.h"
#include "identity.h"

namespace tombaro::server {

struct EntryKind {
  std::string_view entries;     // table of the entries
  std::string_view bodies;      // table of their bodies
  std::string_view bodyColumn;  // the body's column there
  std::string (*notFound)(std::int64_t id);
  std::string (*notYours)();
};
extern const EntryKind kScriptEntries;
extern const EntryKind kSystemEntries;

// How a save writes one entry: its row by an INSERT or an UPDATE (both with the id as ?1, the
// UPDATE ending in WHERE id = ?1) whose other parameters `bindFields` fills, and its body.
struct EntryWrite {
  std::string_view insertSql;
  std::string_view updateSql;
  std::function<void(Statement&)> bindFields;
  std::string_view body;
  std::function<void(std::int64_t id)> check;  // a last check inside the transaction (may refuse)
};

// A save or delete request in one transaction: the writer is admitted (admitWriter), an existing
// entry (id > 0) must be the writer's, then the entry is written (new when id <= 0) or, when
// `write` is null, removed. Returns the id the reply gives: the entry's, 0 after a removal.
std::int64_t putEntry(Database& db, const EntryKind& kind, const Writer& writer, std::int64_t id,
                      const EntryWrite* write, std::int64_t now);

// A random id no entry of the kind has yet.
std::int64_t newEntryId(Database& db, const EntryKind& kind);
// Writing over and deleting: the entry must exist (a NotFound refusal) and carry the writer's
// address, which admitWriter has tied to the writer's key (else refused as another's).
void requireOwnEntry(Database& db, const EntryKind& kind, std::int64_t id, const Writer& writer);
// The body of an entry, counting a download and setting its time (in a transaction of its own).
std::string downloadBody(Database& db, const EntryKind& kind, std::int64_t id, std::int64_t now);
// Stores the body of a new entry or of one written over.
void storeBody(Database& db, const EntryKind& kind, std::int64_t id, std::string_view body);
// Removes the entry with its body (and a script's ratings).
void deleteEntry(Database& db, const EntryKind& kind, std::int64_t id);

}  // namespace tombaro::server
