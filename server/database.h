#pragma once
// A thin layer over SQLite's C library: one connection, its prepared statements (prepared once
// per SQL text and kept), and write transactions.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tombaro::server {

// A failure of the database itself (not of a request): the file cannot be opened, is no
// database, the disk is full.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, as in the SQL text (?1, ?2, ...).
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bindBlob(int index, std::string_view bytes);
  Statement& bindNull(int index);

  // Runs to the next row: true when there is one, false when done.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  // Columns count from 0.
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string_view text(int column) const;  // valid until the next step
  bool isNull(int column) const;

  // Back to the start with no values bound; done by Database::prepare on every use.
  void reset();

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  enum class Mode { OpenExisting, CreateWhenMissing };
  Database(const std::filesystem::path& file, Mode mode);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The statement for `sql`, prepared on first use and reset for this one.
  Statement& prepare(std::string_view sql);
  // Runs statements without parameters (schema, pragmas).
  void execute(std::string_view sql);
  std::int64_t changes() const;
  // Ends every statement left in the middle of its rows, so that the connection holds no read
  // snapshot when it goes back to the pool.
  void resetStatements();

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

// BEGIN IMMEDIATE on construction; rolled back on destruction unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace tombaro::server
