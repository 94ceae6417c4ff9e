#pragma once
// The changes an install makes to the program folder, undone together when a later step fails.
// A file that is replaced or deleted is first renamed to "<name>.~old" (the next update check
// deletes those); a new file is written as "<name>.~tmp" and renamed into place. Until commit()
// the destructor rolls everything back: the new files go, the renamed ones come back, the
// folders made for new files are removed again.

#include <filesystem>
#include <vector>

namespace tombaro {

class FolderChanges {
 public:
  explicit FolderChanges(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~FolderChanges();
  FolderChanges(const FolderChanges&) = delete;
  FolderChanges& operator=(const FolderChanges&) = delete;

  // Deletes the file (or folder) at `relative` when it exists. Throws Error.
  void remove(const std::filesystem::path& relative);
  // Copies `source` to `relative`, replacing the file there; a folder in its way is an error.
  // Throws Error with the copy's description.
  void place(const std::filesystem::path& source, const std::filesystem::path& relative);

  // The changes stay.
  void commit() { changes_.clear(), madeFolders_.clear(); }
  void rollback() noexcept;

  // "<name>.~old"
  static std::filesystem::path setAsideName(const std::filesystem::path& file);

 private:
  struct Change {
    std::filesystem::path target;
    bool setAside = false;  // the file that was there is "<target>.~old"
    bool placed = false;    // the file there now is a new one
  };
  Change& changeOf(const std::filesystem::path& target);
  void setAside(Change& change);
  void makeParentFolders(const std::filesystem::path& target);

  std::filesystem::path folder_;
  std::vector<Change> changes_;
  std::vector<std::filesystem::path> madeFolders_;
};

}  // namespace tombaro
