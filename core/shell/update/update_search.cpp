// The search half of the update check (steps 1-5 of the check).

#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/text.h"
#include "net/http_client.h"
#include "shell/update/progress_window.h"
#include "shell/update/update_steps.h"

namespace tombaro {

namespace fs = std::filesystem;

namespace {

bool isLeftover(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension.size() > 1 && extension[1] == '~';
}

// Files of the program folder whose extension begins with "~", and what an earlier install set
// aside anywhere in it ("*.~old", files or folders). Errors are ignored.
void deleteLeftovers(const fs::path& folder) {
  std::vector<fs::path> leftovers;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const bool setAside = it->path().extension() == ".~old";
    if (setAside && it->is_directory(ec)) {
      it.disable_recursion_pending();
      leftovers.push_back(it->path());
    } else if (it->is_regular_file(ec) && (setAside || (it.depth() == 0 && isLeftover(it->path())))) {
      leftovers.push_back(it->path());
    }
  }
  for (const fs::path& leftover : leftovers) fs::remove_all(leftover, ec);
}

// The description of the update in the interface language, as the first of the three names found
// gives it; the fetched file is deleted again.
std::string fetchDescription(Host& host, const UpdateSetup& setup, const UpdateLocation& config,
                             const std::string& verId) {
  const std::string names[] = {fmt("UpdDescr_%s_%s.txt", setup.languageAbbreviation, verId),
                               fmt("UpdDescr_%d_%s.txt", setup.languageId, verId), fmt("UpdDescr_%s.txt", verId)};
  for (const std::string& name : names) {
    const fs::path target = fetchFolder(setup) / name;
    std::optional<std::string> bytes;
    try {
      config.beside(kDescriptionFolder, name).fetch(target, host);
      bytes = readFileBytes(target);
    } catch (const std::exception&) {
      // not there: the next name
    }
    std::error_code ec;
    fs::remove(target, ec);
    if (bytes && !trimView(*bytes).empty()) return net::decodeUtf8Body(std::move(*bytes));
  }
  return str(Str::UpdNoDescription);
}

}  // namespace

fs::path fetchFolder(const UpdateSetup& setup) {
  return isInstalledCopy(setup.programFolder) ? setup.dataFolder : setup.programFolder;
}

std::optional<UpdateOffer> searchUpdate(Host& host, const UpdateSetup& setup, ProgressWindow& progress,
                                        std::optional<UpdateLocation>& config) {
  progress.step();
  // 2. Leftovers of earlier updates.
  if (!isInstalledCopy(setup.programFolder)) deleteLeftovers(setup.programFolder);
  progress.step();
  // 3. The program's own version.
  const std::string& current = setup.currentVersion;
  progress.step();
  // 4. The configuration.
  if (trimView(setup.configLocation).empty()) throw Error(str(Str::UpdConfigMissing));
  config = UpdateLocation::parse(setup.configLocation, setup.programFolder);
  const fs::path folder = fetchFolder(setup);
  fs::create_directories(folder);
  const fs::path configFile = folder / kUpdateConfigFile;
  config->fetch(configFile, host);
  const TrSU_VerData data = readUpdateConfig(configFile, setup.programName, current);
  progress.step();
  // 5. Versions, and what is new.
  if (!updateAvailable(current, data)) return std::nullopt;
  UpdateOffer offer{current, data, fetchDescription(host, setup, *config, data.verId)};
  progress.step();
  return offer;
}

}  // namespace tombaro
