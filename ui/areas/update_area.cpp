// The self-update: the commands AutoSelfUpdate and CheckUpdate, and the check at start-up.

#include "areas/areas.h"
#include "dialogs/update_informer.h"
#include "main/main_window.h"
#include "shell/update/update_command.h"

namespace tombaro::ui {

void installUpdateArea(MainWindow& window) {
  AppController& c = window.controller();
  const UpdateConsent consent = [&window](const UpdateOffer& offer) { return askToInstall(offer, &window); };
  window.actions().setHandlers("AutoSelfUpdate",
                               {.execute = [&c] { c.layout().setFlag(layout::AutoUpdates, !c.layout().flag(layout::AutoUpdates)); },
                                .checked = [&c] { return c.layout().flag(layout::AutoUpdates); }});
  window.actions().setHandlers("CheckUpdate", {.execute = [&c, consent] {
                                                 if (runUpdateCheck(c, false, consent) == UpdateOutcome::Installed)
                                                   c.restart();
                                               }});
  c.steps().checkForUpdate = [consent](AppController& controller) { return runUpdateCheck(controller, true, consent); };
}

}  // namespace tombaro::ui
