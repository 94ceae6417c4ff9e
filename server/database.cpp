/*
 * Wraps one SQLite connection whose statements are cached by their SQL text. prepare compiles a
 * text once and afterwards resets the cached statement, so a caller must bind, step and read it
 * before the same text is asked for again. Every failure becomes a DatabaseError carrying SQLite's
 * message. A busy database is waited on for up to ten seconds. Transaction starts a write
 * transaction at once and rolls it back in its destructor unless commit ran.
 */
#include "database.h"

#include <sqlite3.h>

namespace tombaro::server {

namespace {
// A null handle means SQLite could not allocate the connection, so there is no error message to
// ask it for.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
constexpr int kBusyTimeoutMs = 10'000;
}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused, as the cache in
  // Database::prepare does.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                         nullptr) != SQLITE_OK) {
    fail(db, "prepare");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view may end before the
  // statement steps.
  if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    fail(db_, "bind");
  }
  return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
    fail(db_, "bind");
  }
  return *this;
}

Statement& Statement::bindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // fail always throws, so this function never falls off its end without a value.
  fail(db_, "step");
}

void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view Statement::text(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // A NULL column gives an empty view. The length comes from sqlite3_column_bytes, so text holding
  // zero bytes is kept whole.
  return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string_view();
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Database::Database(const std::filesystem::path& file, Mode mode) {
  // NOMUTEX leaves locking to the caller: each connection must be used by one thread at a time, as
  // the pool's leases arrange.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                    (mode == Mode::CreateWhenMissing ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    // sqlite3_open_v2 can hand back a handle even when it fails. It is read for the message, then
    // closed before the throw.
    sqlite3_close(db_);
    throw DatabaseError(message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

Database::~Database() {
  // Statements are finalized before the connection closes, since sqlite3_close refuses to close a
  // connection that still has unfinalized statements.
  statements_.clear();
  sqlite3_close(db_);
}

Statement& Database::prepare(std::string_view sql) {
  // The transparent comparator looks up a string_view without building a string; only a miss
  // copies the text into a key.
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    it = statements_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
  } else {
    // Resetting also clears the earlier bindings, so each use of a cached statement must bind all
    // its parameters again.
    it->second->reset();
  }
  return *it->second;
}

void Database::execute(std::string_view sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw DatabaseError(message);
  }
}

std::int64_t Database::changes() const { return sqlite3_changes64(db_); }

void Database::resetStatements() {
  for (auto& [sql, statement] : statements_) statement->reset();
}

// BEGIN IMMEDIATE takes the write lock at the start. A second writer therefore waits here, up to
// the busy timeout, instead of failing later when its reads turn into writes.
Transaction::Transaction(Database& db) : db_(db) { db_.execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // The rollback's result is ignored, so the destructor throws nothing even when the rollback
  // itself fails.
  if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  db_.execute("COMMIT");
  done_ = true;
}

}  // namespace tombaro::server
