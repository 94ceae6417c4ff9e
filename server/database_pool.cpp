/*
 * Keeps idle connections on a stack guarded by a mutex. take pops one, or opens a new one outside
 * the lock. The Lease's destructor hands the connection back after resetStatements has ended any
 * read left open.
 */
#include "database_pool.h"

#include "schema.h"

namespace tombaro::server {

DatabasePool::DatabasePool(std::filesystem::path file) : file_(std::move(file)) {
  idle_.push_back(openCatalogue(file_, Database::Mode::CreateWhenMissing));
}

DatabasePool::Lease DatabasePool::take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto db = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(db));
    }
  }
  return Lease(*this, openCatalogue(file_, Database::Mode::OpenExisting));
}

void DatabasePool::giveBack(std::unique_ptr<Database> db) {
  if (!db) return;
  db->resetStatements();
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(db));
}

}  // namespace tombaro::server
