#include "shell/update/update_command.h"

#include "base/text.h"
#include "net/tls_trust.h"
#include "shell/app_controller.h"
#include "shell/version.h"

namespace tombaro {

UpdateOutcome runUpdateCheck(AppController& controller, bool automatic, const UpdateConsent& consent) {
  const NetworkSettings network = controller.settings().loadNetwork();
  // Without a configuration to look at, the check at start-up has nothing to do and shows nothing.
  if (automatic && trimView(network.updateConfig).empty()) return UpdateOutcome::NothingInstalled;
  net::applyNetworkTrust(network, controller.paths().dataFolder());
  UpdateSetup setup;
  setup.programFolder = controller.paths().programFolder();
  setup.dataFolder = controller.paths().dataFolder();
  setup.currentVersion = fileVersion();
  setup.configLocation = network.updateConfig;
  setup.languageId = controller.interfaceLanguage();
  setup.languageAbbreviation = languageAbbreviation(controller.interfaceLanguage());
  return checkAndInstall(controller.host(), setup, automatic, consent);
}

}  // namespace tombaro
