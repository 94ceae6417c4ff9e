/*
 * Ties the wheel systems catalogue tab to its commands and to system play from the combination
 * list. buildTabs creates the tab over workspace().systems and must run before bindCommands,
 * because every enabled check reads tab_'s focus or selection. Each catalogue command first gets a
 * CatalogueAccess through access(); on failure access() reports the error to the host and yields
 * nothing, and the command simply returns. Selection changes, focus changes and SystemsChanged
 * notices only reload the tab or schedule an action update, so enabled states follow the list.
 */
#include "areas/systems_area.h"

#include <QTableView>

#include "base/strings.h"
#include "base/text.h"
#include "model/settings.h"
#include "systems/system_dialog.h"
#include "stakes/multi_stake_dialog.h"
#include "systems/systems_tab.h"
#include "wheels/system_stakes.h"

namespace tombaro::ui {

void SystemsArea::buildTabs() {
  std::vector<QAction*> buttons;
  for (const char* name : {"SystemsRefresh", "SystemsDownload", "SystemsAdd", "SystemsProp", "SystemsDel"})
    buttons.push_back(actions().action(name));
  // The mail lambda runs each time the tab calls it, so the catalogue user's mail is read from the
  // settings afresh rather than fixed when the tab is built.
  tab_ = new SystemsTab(
      workspace().systems, [this] { return controller().settings().loadCatalogueUser().mail; }, buttons,
      actions().action("SystemsProp"));
  window().setTabContent(MainTab::Systems, tab_);
  // Selection and current index are followed separately because Download depends on the selection
  // while Prop and Del depend on the focused row, and either can change without the other.
  QObject::connect(tab_->list()->selectionModel(), &QItemSelectionModel::selectionChanged, tab_,
                   [this] { actions().scheduleUpdate(); });
  QObject::connect(tab_->list()->selectionModel(), &QItemSelectionModel::currentChanged, tab_,
                   [this] { actions().scheduleUpdate(); });
}

bool SystemsArea::shown() const { return controller().tabVisible(MainTab::Systems); }

void SystemsArea::bindCommands() {
  ActionRegistry& a = actions();
  // A focused entry with id 0 or below counts as not in the catalogue, so Prop and Del stay
  // disabled for it.
  const auto realFocused = [this] {
    const tSystemInfo* s = tab_->focused();
    return s && s->id > 0;
  };
  a.setHandlers("SystemsOn", {.execute = [this] { toggle(); }, .checked = [this] { return shown(); }});
  a.setHandlers("SystemsRefresh", {.enabled = [this] { return shown(); }, .execute = [this] { refresh(); }});
  a.setHandlers("SystemsDownload", {.enabled = [this] { return shown() && !tab_->selected().empty(); },
                                    .execute = [this] { download(); }});
  a.setHandlers("SystemsAdd", {.enabled = [this] { return shown(); }, .execute = [this] { add(); }});
  a.setHandlers("SystemsProp",
                {.enabled = [this, realFocused] { return shown() && realFocused(); }, .execute = [this] { properties(); }});
  // Del additionally requires the focused system to belong to the catalogue user, compared through
  // isOwnSystem against the mail stored in the settings.
  a.setHandlers("SystemsDel", {.enabled =
                                   [this] {
                                     const tSystemInfo* s = tab_->focused();
                                     return shown() && s && s->id > 0 &&
                                            isOwnSystem(*s, controller().settings().loadCatalogueUser().mail);
                                   },
                               .execute = [this] { remove(); }});
  bindPlay();
}

void SystemsArea::bindPlay() {
  // Both play commands share one condition: a non-empty combination list and an open stakes file.
  // The filtered flag only changes what prepareSystemPlay proposes.
  const auto ready = [this] { return !workspace().combs.list.empty() && workspace().stakes.file().isOpen(); };
  actions().setHandlers("SystemStakeAll", {.enabled = ready, .execute = [this] { play(false); }});
  actions().setHandlers("SystemStakeFilter", {.enabled = ready, .execute = [this] { play(true); }});
}

// SystemStakeAll and SystemStakeFilter: the proposal in the multi-stake dialog, then the stakes.
void SystemsArea::play(bool filtered) {
  const CombList& list = workspace().combs.list;
  // An empty result from prepareSystemPlay ends the command before any dialog opens.
  const auto prepared = prepareSystemPlay(host(), workspace().systems.folder(), list, workspace().archive, filtered);
  if (!prepared) return;
  MultiStakeDialog dialog(host(), prepared->proposal, &window());
  if (dialog.exec() != QDialog::Accepted) return;
  // The same list the proposal was built from is passed again, together with the form the user
  // accepted.
  playSystem(host(), workspace().stakes, *prepared, dialog.form(), list);
}

void SystemsArea::followChanges() {
  follow<SystemsChanged>(tab_, [this](const SystemsChanged&) {
    tab_->reload();
    actions().scheduleUpdate();
  });
}

// At start-up a catalogue that is not set up yet stays quiet: the list says it is not available,
// and only the commands name the missing setting.
void SystemsArea::registerSteps(Steps& steps) {
  steps.add(Step::SetupSystems, [this] {
    // A catalogue site that is blank after trimming marks the list unavailable and sends no
    // request. Returning the call's result only leaves the lambda early.
    if (trim(controller().settings().loadNetwork().catalogueSite).empty()) return workspace().systems.markUnavailable();
    refresh();
  });
}

std::optional<net::CatalogueAccess> SystemsArea::access() {
  try {
    // Any std::exception thrown while building the access is shown through host().error and turned
    // into nullopt, so callers only check for a value.
    return net::catalogueAccess(controller().settings(), controller().interfaceLanguage(), &host());
  } catch (const std::exception& e) {
    host().error(e.what());
    return std::nullopt;
  }
}

// "Вид" → "Системная игра": shown, the list is fetched and the tab comes to the front; hidden, the
// list is emptied.
void SystemsArea::toggle() {
  // Hiding also clears the list so no stale entries stay behind; showing brings the tab to the
  // front before the list is fetched.
  const bool visible = !shown();
  controller().setTabVisible(MainTab::Systems, visible);
  if (!visible) return workspace().systems.clear();
  window().activateTab(MainTab::Systems);
  refresh();
}

void SystemsArea::refresh() {
  if (const auto a = access()) workspace().systems.refresh(host(), *a);
}

void SystemsArea::download() {
  const auto a = access();
  if (!a) return;
  // One access is built for the whole batch and reused for every selected system.
  for (const tSystemInfo& s : tab_->selected()) workspace().systems.download(host(), *a, s);
}

void SystemsArea::add() {
  const auto a = access();
  if (!a) return;
  tSystemData draft;
  // The new draft is pre-filled from the access identity, so author and mail match the user the
  // catalogue request is made as.
  draft.info.author = a->identity.userName;
  draft.info.cl_mail = a->identity.userMail;
  SystemDialog dialog(host(), draft, false, &window());
  if (dialog.exec() != QDialog::Accepted) return;
  tSystemData system = dialog.system();
  // The id is forced to 0 whatever the dialog returns, the same mark the enabled checks use for
  // entries not in the catalogue.
  system.info.id = 0;
  workspace().systems.save(host(), *a, system);
}

void SystemsArea::properties() {
  const tSystemInfo* focused = tab_->focused();
  // Checked again here because the command can run on state that changed since the last enabled
  // update.
  if (!focused || focused->id <= 0) return;
  const auto a = access();
  if (!a) return;
  // The dialog works on a copy of the list entry; its combination text is fetched from the
  // catalogue first, and a failed fetch ends the command.
  tSystemData copy{*focused, {}};
  const auto text = workspace().systems.fetchText(host(), *a, copy.info);
  if (!text) return;
  copy.clist = *text;
  const bool own = isOwnSystem(copy.info, a->identity.userMail);
  // A system that is not the user's opens read-only, and even an accepted dialog then saves
  // nothing.
  SystemDialog dialog(host(), copy, !own, &window());
  if (dialog.exec() != QDialog::Accepted || !own) return;
  workspace().systems.save(host(), *a, dialog.system());
}

void SystemsArea::remove() {
  const tSystemInfo* focused = tab_->focused();
  // Only a focus is required here; the id and ownership conditions live in SystemsDel's enabled
  // check.
  if (!focused) return;
  if (const auto a = access()) workspace().systems.remove(host(), *a, focused->id);
}

}  // namespace tombaro::ui
