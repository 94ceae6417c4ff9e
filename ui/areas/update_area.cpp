/*
 * Wires the self-update commands and the start-up check to runUpdateCheck, asking for consent
 * through the informer dialog over the main window. When a manual check reports Installed, the
 * application restarts. At start-up the step instead receives true in that case.
 */
#include "areas/update_area.h"

#include "dialogs/update_informer.h"
#include "shell/update/update_command.h"

namespace tombaro::ui {

UpdateConsent UpdateArea::consent() const {
  return [this](const UpdateOffer& offer) { return askToInstall(offer, &window()); };
}

void UpdateArea::bindCommands() {
  const LayoutFile& l = layout();
  actions().setHandlers("AutoSelfUpdate", {.execute = [&l] { l.setFlag(layout::AutoUpdates, !l.flag(layout::AutoUpdates)); },
                                           .checked = [&l] { return l.flag(layout::AutoUpdates); }});
  actions().setHandlers("CheckUpdate", {.execute = [this] {
                                          if (runUpdateCheck(controller(), false, consent()) == UpdateOutcome::Installed)
                                            controller().restart();
                                        }});
}

void UpdateArea::registerSteps(Steps& steps) {
  steps.addUpdateCheck([this] { return runUpdateCheck(controller(), true, consent()) == UpdateOutcome::Installed; });
}

}  // namespace tombaro::ui
