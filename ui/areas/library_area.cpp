/*
 * Runs the online script catalogue panel under the script tab. buildTabs needs ScriptArea's tab to
 * exist already, and it builds the panel's buttons from registry actions whose handlers
 * bindCommands adds later. Each network command gets a catalogue access from access() or
 * accessAsUser(), which report errors themselves and return nothing, then calls the workspace's
 * library. shown_ and height_ are shared between the toggle, the splitter, the layout file and the
 * ready() test used by every command.
 */
#include "areas/library_area.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSplitter>
#include <QTableView>

#include "areas/script_area.h"
#include "base/text.h"
#include "column_fit.h"
#include "model/settings.h"
#include "scripts/library_panel.h"
#include "scripts/script_library.h"
#include "scripts/script_publish_dialog.h"
#include "scripts/script_rates_dialog.h"
#include "scripts/script_tab.h"
#include "util/catalogue_protocol.h"

namespace tombaro::ui {

namespace {
constexpr const char* kListName = "lvOnlineScripts";
// The array index is the rating command's value. Entry 0 is the withdraw command, and entries 1 to
// 5 are the ratings.
const char* const kRateCommands[] = {"ScriptLibraryRate0", "ScriptLibraryRate1", "ScriptLibraryRate2",
                                     "ScriptLibraryRate3", "ScriptLibraryRate4", "ScriptLibraryRate5"};
}  // namespace

void LibraryArea::buildTabs() {
  // The panel's buttons are the registry's actions looked up by name, so they share the handlers
  // and enabled states set later in bindCommands.
  std::vector<QAction*> buttons;
  for (const char* name : {"ScriptLibraryRefresh", "ScriptLibraryDownload", "ScriptLibraryUpload",
                           "ScriptLibraryReplace", "ScriptLibraryDelete", "ScriptLibraryView", "ScriptLibraryRates"})
    buttons.push_back(actions().action(name));
  panel_ = new LibraryPanel(workspace().library, buttons);
  // The panel goes into the lower part of the script tab's splitter, so ScriptArea must have built
  // its tab first.
  ScriptTab* tab = window().area<ScriptArea>().tab();
  tab->setLowerPanel(panel_);
  QObject::connect(tab->splitter(), &QSplitter::splitterMoved, panel_,
                   [this, tab] { height_ = tab->splitter()->sizes().value(1); });
  QObject::connect(panel_, &LibraryPanel::focusChanged, panel_, [this] { actions().scheduleUpdate(); });
  // Choosing a filter refetches the list, and refresh also stores the new filter in the layout
  // file.
  QObject::connect(panel_, &LibraryPanel::filterChosen, panel_, [this] { refresh(); });
  QObject::connect(panel_, &LibraryPanel::rowDoubleClicked, panel_, [this] {
    QAction* view = actions().action("ScriptLibraryView");
    actions().updateAll();
    if (view->isEnabled()) view->trigger();
  });
}

void LibraryArea::followChanges() {
  follow<LibraryChanged>(panel_, [this](const LibraryChanged&) {
    panel_->reload();
    // A reload can change the focused script, which changes the enabled commands.
    actions().scheduleUpdate();
  });
  // Publishing and replacing need a script with lines.
  follow<ScriptChanged>(panel_, [this](const ScriptChanged&) { actions().scheduleUpdate(); });
}

const tScriptInfo* LibraryArea::focused() const { return panel_->focused(); }

void LibraryArea::bindCommands() {
  ActionRegistry& a = actions();
  // Commands act only while the program is running and the panel is shown.
  const auto ifFocused = [this] { return ready() && focused(); };
  // The toggle itself needs only the running phase, so a hidden panel can still be shown.
  a.setHandlers("ScriptLibrary", {.enabled = [this] { return controller().phase() == AppController::Phase::Running; },
                                  .execute = [this] { toggle(); },
                                  .checked = [this] { return shown_; }});
  a.setHandlers("ScriptLibraryRefresh", {.enabled = [this] { return ready(); }, .execute = [this] { refresh(); }});
  a.setHandlers("ScriptLibraryDownload",
                {.enabled = [this] { return ready() && canDownloadScript(focused()); }, .execute = [this] { download(); }});
  a.setHandlers("ScriptLibraryUpload", {.enabled = [this] { return ready() && canPublishScript(workspace().script); },
                                        .execute = [this] { publish(false); }});
  a.setHandlers("ScriptLibraryReplace",
                {.enabled = [this] { return ready() && canReplaceScript(focused(), workspace().script); },
                 .execute = [this] { publish(true); }});
  a.setHandlers("ScriptLibraryDelete",
                {.enabled = [this] { return ready() && canDeleteScript(focused()); }, .execute = [this] { remove(); }});
  a.setHandlers("ScriptLibraryView", {.enabled = ifFocused, .execute = [this] { view(); }});
  a.setHandlers("ScriptLibraryRates", {.enabled = ifFocused, .execute = [this] { rates(); }});
  bindRateCommands();
  fillPopupMenu();
}

void LibraryArea::bindRateCommands() {
  ActionRegistry& a = actions();
  // Withdrawing has its own test through canWithdrawRating. Ratings 1 to 5 only need a focused
  // script.
  a.setHandlers(kRateCommands[0], {.enabled = [this] { return ready() && canWithdrawRating(focused()); },
                                   .execute = [this] { rate(kRateWithdraw); }});
  for (int value = 1; value <= 5; ++value)
    a.setHandlers(kRateCommands[value], {.enabled = [this] { return ready() && focused(); },
                                         .execute = [this, value] { rate(value); },
                                         .checked = [this, value] { return focused() && focused()->yourRating == value; }});
  a.setHandlers("ScriptLibraryHide", {.enabled = [this] { return ready() && focused(); },
                                      .execute = [this] {
                                        // The value sent by the hide command comes from
                                        // hideCommandValue for the focused script. The command is
                                        // checked when yourRating equals kRateHide.
                                        if (const tScriptInfo* f = focused()) rate(hideCommandValue(*f));
                                      },
                                      .checked = [this] { return focused() && focused()->yourRating == kRateHide; }});
}

void LibraryArea::fillPopupMenu() {
  QMenu* popup = panel_->popupMenu();
  const auto add = [&](const char* name) { popup->addAction(actions().action(name)); };
  for (const char* name : {"ScriptLibraryDownload", "ScriptLibraryView", "ScriptLibraryRates"}) add(name);
  popup->setDefaultAction(actions().action("ScriptLibraryView"));
  popup->addSeparator();
  for (const char* name : kRateCommands) add(name);
  add("ScriptLibraryHide");
  popup->addSeparator();
  for (const char* name : {"ScriptLibraryUpload", "ScriptLibraryReplace", "ScriptLibraryDelete"}) add(name);
  popup->addSeparator();
  add("ScriptLibraryRefresh");
}

std::optional<net::CatalogueAccess> LibraryArea::access() {
  // Any exception thrown while building the access is shown as an error and becomes an empty
  // optional, so callers just return.
  try {
    return net::catalogueAccess(controller().settings(), controller().interfaceLanguage(), &host());
  } catch (const std::exception& e) {
    host().error(e.what());
    return std::nullopt;
  }
}

std::optional<net::CatalogueAccess> LibraryArea::accessAsUser() {
  // Without a catalogue user, which ensureCatalogueUser asks for when it is missing, nothing is
  // sent.
  if (!ensureCatalogueUser(host(), controller().settings())) return std::nullopt;
  return access();
}

// "Online каталог сценариев": the panel shown with a fresh list, or hidden with the list emptied.
void LibraryArea::toggle() {
  shown_ = !shown_;
  panel_->setVisible(shown_);
  layout().setFlag(layout::ScriptLibraryOn, shown_);
  // Showing the panel restores its height and fetches a fresh list. Hiding it empties the
  // library's list.
  if (shown_) {
    applyHeight();
    refresh();
  } else {
    workspace().library.clear();
  }
  // The shown state changes ready(), so every catalogue command's enabled state must be updated.
  actions().scheduleUpdate();
}

void LibraryArea::refresh() {
  // While the panel is hidden, a refresh empties the list instead of fetching it.
  if (!shown_) return workspace().library.clear();
  // The chosen filter is stored before the request, so it is kept even when the access fails.
  layout().set(layout::ScriptLibraryFilter, panel_->filterItem());
  if (const auto a = access()) workspace().library.refresh(host(), *a, panel_->filterId());
}

void LibraryArea::download() {
  const tScriptInfo* f = focused();
  if (!f) return;
  const int id = f->id;
  if (const auto a = access()) workspace().library.download(host(), *a, id, workspace().script, true);
}

// ScriptLibraryUpload (a new script) and ScriptLibraryReplace (the focused one): the dialog, then
// the publish request with the current script.
void LibraryArea::publish(bool replace) {
  const tScriptInfo* f = focused();
  // Replacing needs a focused script that canReplaceScript accepts. This also keeps the later *f
  // dereference on a valid pointer.
  if (replace && !canReplaceScript(f, workspace().script)) return;
  const auto a = accessAsUser();
  if (!a) return;
  // Replacing starts from the focused script's data. A new script starts from the user's name and
  // language in the access identity.
  const tScriptData data = replace ? scriptDataOf(*f) : newScriptData(a->identity.userName, a->identity.languageId);
  ScriptPublishDialog dialog(host(), *a, data, availableLanguages(controller().paths()),
                             std::string(catalogue::kProgramAppName), false, &window());
  // Only an accepted dialog publishes, with the data as edited in the dialog and the current
  // script.
  if (dialog.exec() != QDialog::Accepted) return;
  workspace().library.publish(host(), *a, dialog.data(), workspace().script);
}

void LibraryArea::remove() {
  const tScriptInfo* f = focused();
  if (!f) return;
  const int id = f->id;
  if (const auto a = access()) workspace().library.remove(host(), *a, id, true);
}

void LibraryArea::view() {
  const tScriptInfo* f = focused();
  // With no focused script, the error names the library's focused id instead of opening the
  // dialog.
  if (!f) return host().error(strf(Str::LibraryViewError, strf(Str::LibraryNoSuchScript, workspace().library.focusedId())));
  const auto a = access();
  if (!a) return;
  ScriptPublishDialog dialog(host(), *a, scriptDataOf(*f), availableLanguages(controller().paths()),
                             std::string(catalogue::kProgramAppName), true, &window());
  dialog.exec();
}

void LibraryArea::rates() {
  const tScriptInfo* f = focused();
  if (!f) return;
  const int id = f->id;
  const auto a = access();
  if (!a) return;
  auto ratings = workspace().library.ratings(host(), *a, id);
  // An empty result means the ratings request failed, and no window is shown.
  if (!ratings) return;
  ScriptRatesDialog dialog(std::move(*ratings), &window());
  dialog.exec();
}

void LibraryArea::rate(int value) {
  const tScriptInfo* f = focused();
  if (!f) return;
  const int id = f->id;
  // Values above kRateWithdraw need a catalogue user. Withdrawing needs only plain access.
  const auto a = value > kRateWithdraw ? accessAsUser() : access();
  if (a) workspace().library.rate(host(), *a, id, value, std::nullopt, panel_->filterId());
}

// At start-up a catalogue that is not set up yet stays quiet: only the commands name the setting.
void LibraryArea::registerSteps(Steps& steps) {
  steps.add(Step::SetupOnlineCatalogue, [this] {
    // The list is fetched at start-up only when the panel is shown and the catalogue site setting
    // is not blank after trimming.
    if (shown_ && !trim(controller().settings().loadNetwork().catalogueSite).empty()) refresh();
  });
}

void LibraryArea::applyHeight() {
  QSplitter* splitter = window().area<ScriptArea>().tab()->splitter();
  // The total height is kept at least 100 above the panel's height, so the upper pane keeps at
  // least 100. For example, a 300-high splitter with height_ 223 gives a total of 323 and sizes
  // 100 and 223.
  const int total = std::max(splitter->height(), height_ + 100);
  splitter->setSizes({total - height_, height_});
}

void LibraryArea::restoreLayout(const LayoutFile& layout) {
  shown_ = layout.flag(layout::ScriptLibraryOn);
  // A negative stored height is clamped to 0.
  height_ = std::max(0, layout.get(layout::ScriptLibraryHeight));
  panel_->setFilterItem(layout.get(layout::ScriptLibraryFilter));
  panel_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kListName, kLibraryColumns));
  // The panel's visibility and height are applied right away, but the list itself is fetched later
  // in the SetupOnlineCatalogue step.
  panel_->setVisible(shown_);
  applyHeight();
}

void LibraryArea::saveLayout(const LayoutFile& layout) const {
  // The flag is saved again at exit, even though toggle already writes it, so the file matches
  // shown_.
  layout.setFlag(layout::ScriptLibraryOn, shown_);
  layout.set(layout::ScriptLibraryHeight, height_);
  layout.set(layout::ScriptLibraryFilter, panel_->filterItem());
  layout.saveColumns(layout::kMainSection, kListName, panel_->columnWidths());
}

}  // namespace tombaro::ui
