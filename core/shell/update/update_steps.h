#pragma once
// The two halves of the update check: the search for an update and its install. Both throw
// Error; the caller turns a failure into the message of its half.

#include <optional>

#include "shell/update/self_update.h"
#include "shell/update/update_location.h"

namespace tombaro {

class ProgressWindow;

// Where the check fetches the configuration and the description: the program folder, or the data
// folder of an installed copy.
std::filesystem::path fetchFolder(const UpdateSetup& setup);

// Leftovers of earlier updates (not in the folder of an installed copy), files whose extension begins with "~", fetching the configuration,
// comparing the versions and fetching the description. `config` receives the configuration's
// location. Nothing when there is no update.
std::optional<UpdateOffer> searchUpdate(Host& host, const UpdateSetup& setup, ProgressWindow& progress,
                                        std::optional<UpdateLocation>& config);

// Downloads, verifies, unpacks and copies the update; on failure the program folder is put back.
void installUpdate(Host& host, const UpdateSetup& setup, const UpdateLocation& config, const UpdateOffer& offer,
                   ProgressWindow& progress);

}  // namespace tombaro
