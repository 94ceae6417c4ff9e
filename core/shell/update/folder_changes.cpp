/*
 * Records each change an install makes under the program folder so that rollback can undo it.
 * changeOf keeps one Change per normalized target, noting whether the original was renamed aside
 * and whether a new file now stands there. madeFolders_ lists the folders created for new files.
 * rollback walks both lists backwards, and the destructor calls it, so only commit() keeps the
 * changes.
 */
#include "shell/update/folder_changes.h"

#include "base/error.h"
#include "base/strings.h"

namespace tombaro {

namespace fs = std::filesystem;

namespace {
// symlink_status counts a dangling link as present; when the status cannot be read, the path
// counts as absent.
bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}
}  // namespace

FolderChanges::~FolderChanges() { rollback(); }

// The suffix goes after the full name, so "lib.so" becomes "lib.so.~old".
fs::path FolderChanges::setAsideName(const fs::path& file) { return fs::path(file.string() + ".~old"); }

// Reusing a target's record keeps a later change from setting aside a new file over the original's
// ".~old".
FolderChanges::Change& FolderChanges::changeOf(const fs::path& target) {
  for (Change& c : changes_)
    if (c.target == target) return c;
  return changes_.emplace_back(Change{target});
}

void FolderChanges::setAside(Change& change) {
  const fs::path old = setAsideName(change.target);
  std::error_code ec;
  fs::remove(old, ec);  // a leftover of an earlier update
  fs::rename(change.target, old, ec);
  // On failure setAside stays false, so rollback will not try to rename anything back.
  if (ec) throw Error(strf(Str::UpdRenameFailed, change.target.string(), old.string(), ec.message()));
  change.setAside = true;
}

void FolderChanges::remove(const fs::path& relative) {
  const fs::path target = (folder_ / relative).lexically_normal();
  if (!present(target)) return;
  Change& change = changeOf(target);
  // An original file is only renamed aside, never deleted, so rollback can restore it.
  if (!change.placed) return setAside(change);
  // A file this install put there: the original, if any, is set aside already.
  std::error_code ec;
  fs::remove(target, ec);
  if (ec) throw Error(strf(Str::UpdDeleteFailed, target.string(), ec.message()));
  // setAside stays as it was, so rollback still brings back the original.
  change.placed = false;
}

void FolderChanges::makeParentFolders(const fs::path& target) {
  std::vector<fs::path> missing;
  // Collects the missing folders from the innermost up to an existing one or to folder_. The loop
  // below creates them outermost first: for a/b/f with a missing, it makes a and then a/b.
  for (fs::path p = target.parent_path(); !p.empty() && p != folder_ && !present(p); p = p.parent_path())
    missing.push_back(p);
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    std::error_code ec;
    fs::create_directory(*it, ec);
    if (ec) throw Error(strf(Str::UpdCopyFailed, target.string(), it->string(), ec.message()));
    madeFolders_.push_back(*it);
  }
}

void FolderChanges::place(const fs::path& source, const fs::path& relative) {
  const fs::path target = (folder_ / relative).lexically_normal();
  const auto copyError = [&](const std::error_code& ec) {
    return Error(strf(Str::UpdCopyFailed, source.string(), target.string(), ec.message()));
  };
  std::error_code ec;
  // A folder at the target is refused before anything is touched.
  if (fs::is_directory(fs::symlink_status(target, ec))) throw copyError(std::make_error_code(std::errc::is_a_directory));
  makeParentFolders(target);
  // The new file is complete beside the old one before the old one is set aside.
  const fs::path fresh(target.string() + ".~new");
  // The copy goes to "<target>.~new", so a failed copy leaves the existing file as it was.
  fs::copy_file(source, fresh, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    throw copyError(ec);
  }
  Change& change = changeOf(target);
  try {
    // A file this install placed is simply overwritten, which keeps the original's ".~old" intact.
    if (present(target) && !change.placed) setAside(change);
  } catch (...) {
    fs::remove(fresh, ec);
    throw;
  }
  // If this rename fails after the set-aside, the record already says setAside, so rollback
  // restores the original.
  fs::rename(fresh, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    throw copyError(ec);
  }
  change.placed = true;
}

void FolderChanges::rollback() noexcept {
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
    std::error_code ec;
    // The new file goes first, which frees the name for the original's rename back.
    if (it->placed) fs::remove(it->target, ec);
    if (it->setAside) fs::rename(setAsideName(it->target), it->target, ec);
  }
  for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) {
    std::error_code ec;
    fs::remove(*it, ec);  // only when empty
  }
  // Clearing the lists makes a later rollback, including the destructor's, do nothing.
  commit();
}

}  // namespace tombaro
