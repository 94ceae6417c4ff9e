#pragma once
// Connections to the catalogue for the server's worker threads: a request takes one, uses it
// alone and gives it back; connections are opened as needed and kept.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "database.h"

namespace tombaro::server {

class DatabasePool {
 public:
  // Opens (and when missing makes) the catalogue once, so that a bad file fails here.
  explicit DatabasePool(std::filesystem::path file);

  class Lease {
   public:
    Lease(DatabasePool& pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
    ~Lease() { pool_.giveBack(std::move(db_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& operator*() const { return *db_; }
    Database* operator->() const { return db_.get(); }

   private:
    DatabasePool& pool_;
    std::unique_ptr<Database> db_;
  };

  Lease take();

 private:
  void giveBack(std::unique_ptr<Database> db);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace tombaro::server
