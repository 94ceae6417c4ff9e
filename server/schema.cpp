#include "schema.h"

#include <ctime>
#include <string>

#include "util/catalogue_protocol.h"

namespace tombaro::server {

namespace {

// Times are whole seconds since 1970 (UTC). Bodies of scripts and lists of systems live in their
// own tables, so that listing reads only the short fields.
constexpr std::string_view kTables = R"SQL(
CREATE TABLE apps(
  guid TEXT PRIMARY KEY,              -- upper case, with braces
  name TEXT NOT NULL
) WITHOUT ROWID;

CREATE TABLE owners(
  mail_key TEXT PRIMARY KEY,          -- the e-mail address folded to upper case
  key_hash BLOB NOT NULL,             -- SHA-256 of the installation key that first wrote with it
  bound INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX owners_by_key ON owners(key_hash);

CREATE TABLE scripts(
  id INTEGER PRIMARY KEY,
  app_guid TEXT NOT NULL,
  app_ver TEXT NOT NULL,
  author TEXT NOT NULL,
  mail TEXT NOT NULL,
  mail_key TEXT NOT NULL,
  lcid INTEGER NOT NULL,
  universal INTEGER NOT NULL,
  public INTEGER NOT NULL,
  created INTEGER NOT NULL,
  downloads INTEGER NOT NULL DEFAULT 0,
  last_download INTEGER,              -- NULL: never downloaded
  rating_sum INTEGER NOT NULL DEFAULT 0,  -- of the ratings 1..5, kept by the triggers below
  rating_cnt INTEGER NOT NULL DEFAULT 0,
  title TEXT NOT NULL,
  title_key TEXT NOT NULL,            -- the title folded to upper case
  descr TEXT NOT NULL
);
CREATE INDEX scripts_newest ON scripts(created DESC, id DESC);
CREATE INDEX scripts_by_title ON scripts(title_key);

CREATE TABLE script_texts(
  id INTEGER PRIMARY KEY REFERENCES scripts(id) ON DELETE CASCADE,
  body TEXT NOT NULL
);

CREATE TABLE ratings(
  script_id INTEGER NOT NULL REFERENCES scripts(id) ON DELETE CASCADE,
  key_hash BLOB NOT NULL,
  value INTEGER NOT NULL,             -- 1..5 a rating, -1 hidden from that key's list
  name TEXT NOT NULL,
  app_guid TEXT NOT NULL,
  app_ver TEXT NOT NULL,
  notes TEXT NOT NULL,
  created INTEGER NOT NULL,
  PRIMARY KEY(script_id, key_hash)
) WITHOUT ROWID;
-- One key's ratings and hidden marks together: what a list joins in for its requester.
CREATE INDEX ratings_by_key ON ratings(key_hash, script_id, value);

CREATE TRIGGER ratings_added AFTER INSERT ON ratings WHEN NEW.value > 0 BEGIN
  UPDATE scripts SET rating_sum = rating_sum + NEW.value, rating_cnt = rating_cnt + 1 WHERE id = NEW.script_id;
END;
CREATE TRIGGER ratings_removed AFTER DELETE ON ratings WHEN OLD.value > 0 BEGIN
  UPDATE scripts SET rating_sum = rating_sum - OLD.value, rating_cnt = rating_cnt - 1 WHERE id = OLD.script_id;
END;
CREATE TRIGGER ratings_changed AFTER UPDATE OF value ON ratings BEGIN
  UPDATE scripts
     SET rating_sum = rating_sum - max(OLD.value, 0) + max(NEW.value, 0),
         rating_cnt = rating_cnt - (OLD.value > 0) + (NEW.value > 0)
   WHERE id = NEW.script_id;
END;

CREATE TABLE systems(
  id INTEGER PRIMARY KEY,
  nums INTEGER NOT NULL,
  olap INTEGER NOT NULL,
  clen INTEGER NOT NULL,
  csize INTEGER NOT NULL,
  title TEXT NOT NULL,
  descr TEXT NOT NULL,
  author TEXT NOT NULL,
  mail TEXT NOT NULL,
  mail_key TEXT NOT NULL,
  url TEXT NOT NULL,
  app_guid TEXT NOT NULL,
  app_ver TEXT NOT NULL,
  created INTEGER NOT NULL,
  downloads INTEGER NOT NULL DEFAULT 0,
  last_download INTEGER
);
CREATE INDEX systems_newest ON systems(created DESC, id DESC);

CREATE TABLE system_lists(
  id INTEGER PRIMARY KEY REFERENCES systems(id) ON DELETE CASCADE,
  clist TEXT NOT NULL
);
)SQL";

// A fresh SQLite file reports user_version 0, so 0 means no catalogue schema has been written yet.
// The statement is reset before returning so it is not left mid-step.
int userVersion(Database& db) {
  Statement& st = db.prepare("PRAGMA user_version");
  st.step();
  const int version = static_cast<int>(st.integer(0));
  st.reset();
  return version;
}

// True when sqlite_schema lists any table, index or trigger. A version-0 file with such entries
// belongs to something else and is never overwritten.
bool hasTables(Database& db) {
  Statement& st = db.prepare("SELECT count(*) FROM sqlite_schema");
  st.step();
  const bool any = st.integer(0) > 0;
  st.reset();
  return any;
}

// Runs the whole schema, the row naming the program's own app and the version stamp in one
// transaction, so a failure part way does not leave some tables without the others.
void createTables(Database& db) {
  Transaction tx(db);
  db.execute(kTables);
  db.prepare("INSERT INTO apps(guid, name) VALUES(?1, ?2)")
      .bind(1, catalogue::kProgramAppId)
      .bind(2, catalogue::kProgramAppName)
      .run();
  db.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  tx.commit();
}

}  // namespace

// SQLite keeps the foreign-key setting per connection, so it is switched on here for each one. The
// ON DELETE CASCADE rows of script_texts, ratings and system_lists depend on it.
std::unique_ptr<Database> openCatalogue(const std::filesystem::path& file, Database::Mode mode) {
  auto db = std::make_unique<Database>(file, mode);
  db->execute("PRAGMA foreign_keys = ON");
  // Lists read most of the file: map it rather than copy every page through read().
  db->execute("PRAGMA mmap_size = 1073741824");
  const int version = userVersion(*db);
  if (version == kSchemaVersion) return db;
  if (version > kSchemaVersion) {
    throw DatabaseError(file.string() + " was made by a newer version of tombaro-catalogue (schema " +
                        std::to_string(version) + ")");
  }
  // Version 0 with existing tables is some other database. Version 0 with none is a new file, and
  // it is created only when mode is not OpenExisting.
  if (hasTables(*db) || mode == Database::Mode::OpenExisting) {
    throw DatabaseError(file.string() + " is not a catalogue database");
  }
  // WAL is set before createTables opens its transaction, because SQLite will not change the
  // journal mode inside one. The mode is stored in the file, so later opens of the current version
  // need not set it again.
  db->execute("PRAGMA journal_mode = WAL");
  createTables(*db);
  return db;
}

}  // namespace tombaro::server
