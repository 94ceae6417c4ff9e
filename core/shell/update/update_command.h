#pragma once
// The update check of the running program: the CheckUpdate command and the start-up step.

#include "shell/update/self_update.h"

namespace tombaro {

class AppController;

// The check with the program's folder, file version, interface language and the UpdateConfig and
// CaFile settings as the settings file holds them now. At start-up (automatic) an empty
// UpdateConfig skips the check.
UpdateOutcome runUpdateCheck(AppController& controller, bool automatic, const UpdateConsent& consent);

}  // namespace tombaro
