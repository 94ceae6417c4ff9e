/*
 * Runs the update check in two halves, search then install, each inside busyWithProgress, which
 * holds the host's busy state and a progress window and turns an exception into returned text. The
 * search half fills config, which the install half then reads. Results are reported to the host,
 * with search messages skipped when automatic. A scope guard removes the fetched configuration on
 * every return or exception.
 */
#include "shell/update/self_update.h"

#include <exception>
#include <optional>

#include "base/host.h"
#include "base/paths.h"
#include "base/strings.h"
#include "shell/update/progress_window.h"
#include "shell/update/update_steps.h"

namespace tombaro {

namespace {

// Deletes the fetched configuration when the check ends, however it ends.
struct ConfigFileRemoval {
  std::filesystem::path file;
  // The error_code overload keeps the destructor from throwing during unwinding.
  ~ConfigFileRemoval() {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
};

// Runs one half of the check busy with its progress window; the text of its failure, if any, is
// returned once the window is closed and the busy state ended.
template <class Work>
std::optional<std::string> busyWithProgress(Host& host, const std::string& text, int steps, Work&& work) {
  BusyScope busy(host, text);
  ProgressWindow progress(host, text, steps);
  try {
    work(progress);
  } catch (const std::exception& e) {
    // The text is copied out, so the window and then the busy scope close before the caller shows
    // any error.
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace

UpdateOutcome checkAndInstall(Host& host, const UpdateSetup& setup, bool automatic, const UpdateConsent& consent) {
  const ConfigFileRemoval removal{fetchFolder(setup) / kUpdateConfigFile};
  try {
    std::optional<UpdateOffer> offer;
    std::optional<UpdateLocation> config;
    const auto searchFailure = busyWithProgress(host, str(Str::UpdSearching), 5, [&](ProgressWindow& progress) {
      offer = searchUpdate(host, setup, progress, config);
    });
    if (searchFailure) {
      if (!automatic) host.error(strf(Str::UpdSearchError, *searchFailure));
      return UpdateOutcome::Failed;
    }
    if (!offer) {
      if (!automatic) host.information(str(Str::UpdNoUpdates));
      return UpdateOutcome::NothingInstalled;
    }
    // An empty consent callback counts as a refusal.
    if (!consent || !consent(*offer)) return UpdateOutcome::NothingInstalled;
    if (isInstalledCopy(setup.programFolder)) {
      host.error(strf(Str::UpdInstallError, str(Str::UpdInstalledByPackage)));
      return UpdateOutcome::Failed;
    }
    const auto installFailure =
        busyWithProgress(host, strf(Str::UpdInstalling, offer->data.verId), 14, [&](ProgressWindow& progress) {
          // *config is set whenever an offer came back, because searchUpdate assigns it before
          // fetching the configuration.
          installUpdate(host, setup, *config, *offer, progress);
        });
    if (installFailure) {
      host.error(strf(Str::UpdInstallError, *installFailure));
      return UpdateOutcome::Failed;
    }
    host.attention(strf(Str::UpdInstalled, offer->data.description));
    return UpdateOutcome::Installed;
  } catch (const std::exception& e) {
    host.error(strf(Str::UpdSystemError, e.what()));
    return UpdateOutcome::Failed;
  }
}

}  // namespace tombaro
