#pragma once
// UserFile: the one way the program keeps a file of the user's (the draw archive, and the stakes,
// ratings, tables and scripts alike). Every such file follows the same rules:
//
//  - It is rewritten whole through "<file name>.~tmp" beside it and a rename (writeFileAtomic):
//    a failure at any point leaves the previous file as it was. The file keeps its mode, a
//    symbolic link is written through to its target, and a read-only file is refused with the
//    caller's write-error message.
//  - A file that failed to load is never written over. The next save first moves it aside as a
//    dated backup "<name>.yyyy-mm-dd-hh-nn-ss.bak" ("-2", "-3", ... before ".bak" when that name
//    is taken), tells the user where it went, then writes the new file.
//
//   UserFile file(paths.ratings());
//   try { bytes = file.read(); } catch (const Error& e) { host.error(strf(Str::RatingsReadError, e.what())); }
//   ...
//   try { file.save(host, encode(ratings)); } catch (const Error& e) { host.error(strf(Str::RatingsWriteError, e.what())); }
//
// A loader that reads the bytes but refuses what they hold calls loadFailed() itself. A loader
// that wants the damaged file out of the way at once (rather than at the next save) calls
// moveAside().

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tombaro {

class DataPaths;
class Host;

class UserFile {
 public:
  explicit UserFile(std::filesystem::path path = {}) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  // The whole file; nullopt when it does not exist. Throws Error "<path>: <reason>" when it cannot
  // be read, and the file counts as failed to load.
  std::optional<std::string> read();
  // Like read, but appends to `bytes`, which keeps what was read before a failure.
  void readInto(std::string& bytes);

  // The last load failed (a read error, or contents the loader refused) / succeeded.
  void loadFailed() { failed_ = true; }
  void loadSucceeded() { failed_ = false; }
  bool failedToLoad() const { return failed_; }

  // Replaces the file's content. When the file failed to load and still exists, it is moved aside
  // first and the user told where (a warning box). Throws Error; nothing was written then, and the
  // old file, moved aside or not, is intact.
  void save(Host& host, std::string_view bytes);

  // Moves the file aside now as "<name>.yyyy-mm-dd-hh-nn-ss.bak" and returns where it went; the
  // file then no longer counts as failed to load. Throws Error (the file stays where it was).
  std::filesystem::path moveAside();

  // For tests: the clock that dates the backups.
  void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

 private:
  std::filesystem::path path_;
  bool failed_ = false;
  std::function<std::time_t()> clock_;
};

// Removes the temporary files of rewrites that a kill or a full disk interrupted, for the program's
// own file names in the data folder, its prefetch folder and its systems folder. Only the copy of the program that
// holds the data folder may call it: another copy's rewrite could be under way.
int removeStaleTemporaryFiles(const DataPaths& paths);

}  // namespace tombaro
