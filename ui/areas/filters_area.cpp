/*
 * Runs the filter commands: the favourites manager, the favourites reset and the description of
 * the method selected on the statistics tab. A method's description opens in the manual through
 * HelpArea when a manual exists, and in a FilterHelpDialog otherwise.
 */
#include "areas/filters_area.h"

#include "areas/help_area.h"
#include "base/strings.h"
#include "filters/filter_help_dialog.h"
#include "filters/manager_dialog.h"
#include "filters/stats_selection.h"
#include "stats/favourites_editor.h"

namespace tombaro::ui {

void FiltersArea::showMethodHelp(std::size_t entry) {
  HelpArea& help = window().area<HelpArea>();
  // With a manual installed, the method's page opens in the help window and the dialog is skipped.
  if (help.hasManual()) {
    help.showPage(workspace().registry.helpLink(entry));
    return;
  }
  FilterHelpDialog dialog(workspace().registry, entry, &window());
  dialog.exec();
}

int FiltersArea::selectedMethod() const {
  const int entry = selectedStatEntry(window());
  // The selected entry counts only if it lies inside the registry. For example, with 40 entries an
  // index of 40 gives -1, which disables FiltersInfo.
  return entry >= 0 && static_cast<std::size_t>(entry) < workspace().registry.count() ? entry : -1;
}

void FiltersArea::manageFavourites() {
  ManagerDialog dialog(workspace().registry, controller().paths().filterNames(), host(),
                       [this](std::size_t entry) { showMethodHelp(entry); }, &window());
  dialog.exec();
}

void FiltersArea::resetAllFavourites() {
  // The favourites are reset only after the user confirms the question.
  if (host().confirm(str(Str::ResetFavoritesQuestion)))
    resetFavourites(workspace().registry, controller().paths().filterNames(), host());
}

void FiltersArea::bindCommands() {
  ActionRegistry& a = actions();
  a.setHandlers("FiltersManager", {.execute = [this] { manageFavourites(); }});
  a.setHandlers("FiltersReset", {.execute = [this] { resetAllFavourites(); }});
  a.setHandlers("FiltersInfo", {.enabled = [this] { return selectedMethod() >= 0; },
                                .execute = [this] {
                                  if (const int entry = selectedMethod(); entry >= 0)
                                    showMethodHelp(static_cast<std::size_t>(entry));
                                }});
}

}  // namespace tombaro::ui
