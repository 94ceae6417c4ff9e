// The install half of the update check (step 8 of the check, a to l).

#include <algorithm>
#include <thread>
#include <vector>

#include "base/error.h"
#include "base/host.h"
#include "base/strings.h"
#include "base/text.h"
#include "shell/update/folder_changes.h"
#include "shell/update/progress_window.h"
#include "shell/update/update_steps.h"
#include "util/checksums.h"

namespace tombaro {

namespace fs = std::filesystem;

namespace {

constexpr int kDeleteAttempts = 100;
constexpr std::chrono::milliseconds kDeleteRetryDelay{100};

// The checksum the package must have: 64 hexadecimal digits, required.
std::string expectedSha256(const std::string& text) {
  if (text.empty()) throw Error(str(Str::UpdNoSha256));
  const bool hex = text.size() == 64 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!hex) throw Error(strf(Str::UpdBadSha256, text));
  return text;
}

// The unpack folder goes when the install ends, however it ends.
struct UnpackFolder {
  fs::path path;
  ~UnpackFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// b. Fetches the package and checks it; three attempts in all.
void downloadPackage(Host& host, const UpdateLocation& package, const fs::path& file, const TrSU_VerData& data,
                     const std::string& sha256) {
  for (int attempt = 1;; ++attempt) {
    std::error_code ec;
    try {
      fs::remove(file, ec);
      package.fetch(file, host);
      if (!fs::is_regular_file(file, ec)) throw Error(strf(Str::UpdFileNotFound, file.string()));
      const bool crcFits = data.checksumCrc32.empty() || iequalsAscii(fileCrc32Hex(file), data.checksumCrc32);
      if (!crcFits || !iequalsAscii(fileSha256Hex(file), sha256)) throw Error(str(Str::UpdBadChecksum));
      return;
    } catch (const std::exception&) {
      if (attempt < kDownloadAttempts) continue;
      fs::remove(file, ec);
      throw;
    }
  }
}

// e. The run file may stay locked for a while after its process ended.
void deleteWithRetries(Host& host, const fs::path& file) {
  std::error_code ec;
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    fs::remove(file, ec);
    if (!fs::exists(fs::symlink_status(file, ec))) return;
    host.processEvents();
    std::this_thread::sleep_for(kDeleteRetryDelay);
  }
  throw Error(strf(Str::UpdDeleteFailed, file.string(), ec.message()));
}

// h, j. Each listed file that the package left is run in the unpack folder; its exit code does
// not matter.
void runListed(Host& host, const UpdateSetup& setup, const fs::path& unpack, const std::string& globalList,
               const std::string& programList, const char* key) {
  for (const std::string* list : {&globalList, &programList})
    for (const fs::path& entry : listEntries(*list, key)) {
      std::error_code ec;
      if (fs::is_regular_file(unpack / entry, ec)) runAndWait(unpack / entry, unpack, setup.runLimit, host);
    }
}

// g, k. Each listed file of the program folder is deleted (set aside until the next check).
void deleteListed(FolderChanges& changes, const std::string& globalList, const std::string& programList,
                  const char* key) {
  for (const std::string* list : {&globalList, &programList})
    for (const fs::path& entry : listEntries(*list, key)) changes.remove(entry);
}

// i. Every file the package left, with the folders it sits in, in the order of their names.
void copyUnpacked(FolderChanges& changes, const fs::path& unpack) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(unpack, ec), end; !ec && it != end; it.increment(ec))
    if (fs::is_regular_file(it->symlink_status(ec))) files.push_back(it->path().lexically_relative(unpack));
  if (ec) throw Error(unpack.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) changes.place(unpack / file, file);
}

}  // namespace

void installUpdate(Host& host, const UpdateSetup& setup, const UpdateLocation& config, const UpdateOffer& offer,
                   ProgressWindow& progress) {
  const TrSU_VerData& d = offer.data;
  // Refused before anything is fetched or changed: a package from an unsafe place, or one that
  // cannot be verified.
  const UpdateLocation package = config.named(d.downloadUrl);
  const std::string sha256 = expectedSha256(d.checksumSha256);
  progress.step();
  FolderChanges changes(setup.programFolder);  // rolled back unless the install gets to its end
  // a. A fresh unpack folder.
  const UnpackFolder unpack{setup.programFolder / kUnpackFolder};
  fs::remove_all(unpack.path);
  fs::create_directories(unpack.path);
  progress.step();
  // b. The package, verified.
  const fs::path packageFile = unpack.path / fmt("SelfUpdate_%s.upd", d.verId);
  downloadPackage(host, package, packageFile, d, sha256);
  progress.step();
  // c. Under its own name.
  const fs::path runFile = unpack.path / d.originalFileName;
  std::error_code ec;
  fs::rename(packageFile, runFile, ec);
  if (ec) throw Error(ec.message());
  progress.step();
  // d. Run, it unpacks itself.
  if (!fs::is_regular_file(runFile, ec)) throw Error(strf(Str::UpdFileNotFound, runFile.string()));
  progress.step();
  const RunExit exit = runAndWait(runFile, unpack.path, setup.runLimit, host);
  if (!exit.succeeded()) throw Error(exit.failureText(d.originalFileName));
  progress.step();
  // e, f. What it left.
  deleteWithRetries(host, runFile);
  progress.step();
  if (fs::is_empty(unpack.path)) throw Error(strf(Str::UpdFileNotFound, (unpack.path / "*.*").string()));
  progress.step();
  // g-k. Into the program folder.
  deleteListed(changes, d.globalDeleteBefore, d.deleteBefore, "DeleteBefore");
  progress.step();
  runListed(host, setup, unpack.path, d.globalExecBefore, d.execBefore, "ExecBefore");
  progress.step();
  copyUnpacked(changes, unpack.path);
  progress.step();
  runListed(host, setup, unpack.path, d.globalExecAfter, d.execAfter, "ExecAfter");
  progress.step();
  deleteListed(changes, d.globalDeleteAfter, d.deleteAfter, "DeleteAfter");
  progress.step();
  // l. Done: the changes stay, the unpack folder goes.
  changes.commit();
  progress.step();
}

}  // namespace tombaro
