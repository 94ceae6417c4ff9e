// The filters area: the favourites manager, the reset of the favourites and the method help.
// Installed into the main window before the creation steps run. The filter editor itself is
// reached through editFilter() (filters/filter_dialog.h).

#include "areas/areas.h"
#include "base/strings.h"
#include "filters/filter_help_dialog.h"
#include "filters/manager_dialog.h"
#include "filters/stats_selection.h"
#include "main/main_window.h"
#include "stats/favourites_editor.h"

namespace tombaro::ui {

namespace {

void showMethodHelp(MainWindow& window, std::size_t entry) {
  FilterHelpDialog dialog(window.workspace().registry, entry, window.host(), &window);
  dialog.exec();
}

// "Описание статистики" describes the method selected on the statistics tab.
int selectedMethod(MainWindow& window) {
  const int entry = selectedStatEntry(window);
  return entry >= 0 && static_cast<std::size_t>(entry) < window.workspace().registry.count() ? entry : -1;
}

void manageFavourites(MainWindow& window) {
  AppController& c = window.controller();
  ManagerDialog dialog(window.workspace().registry, c.paths().filterNames(), window.host(),
                       [&window](std::size_t entry) { showMethodHelp(window, entry); }, &window);
  if (dialog.exec() == QDialog::Accepted) emit window.events().methodListsChanged();
}

void resetAllFavourites(MainWindow& window) {
  if (!window.host().confirm(str(Str::ResetFavoritesQuestion))) return;
  resetFavourites(window.workspace().registry, window.controller().paths().filterNames(), window.host());
  emit window.events().methodListsChanged();
}

}  // namespace

void installFiltersArea(MainWindow& window) {
  ActionRegistry& a = window.actions();
  a.setHandlers("FiltersManager", {.execute = [&window] { manageFavourites(window); }});
  a.setHandlers("FiltersReset", {.execute = [&window] { resetAllFavourites(window); }});
  a.setHandlers("FiltersInfo", {.enabled = [&window] { return selectedMethod(window) >= 0; },
                                .execute = [&window] {
                                  if (const int entry = selectedMethod(window); entry >= 0)
                                    showMethodHelp(window, static_cast<std::size_t>(entry));
                                }});
}

}  // namespace tombaro::ui
