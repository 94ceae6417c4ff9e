/*
 * Puts the current script into the Script main tab and binds the commands that build and edit it.
 * Each edit goes through a free function on the workspace's Script, and this area only moves focus
 * and selection afterwards. The list and the line-count panel follow ScriptChanged through
 * showScript. Every enabled check requires the Running phase. Column widths are kept in the layout
 * file's main section under the list's name.
 */
#include "areas/script_area.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include "areas/combs_area.h"
#include "base/strings.h"
#include "column_fit.h"
#include "combs/combs_tab.h"
#include "filters/filter_dialog.h"
#include "scripts/script_commands.h"
#include "scripts/script_dialog.h"
#include "scripts/script_tab.h"
#include "widgets/list_keys.h"

namespace tombaro::ui {

namespace {
// The key under which the list's column widths are saved and restored.
constexpr const char* kListName = "lvScript";
}  // namespace

void ScriptArea::buildTabs() {
  tab_ = new ScriptTab(script(), workspace().registry);
  window().setTabContent(MainTab::Script, tab_);
  // A selection change only schedules an update of the commands' enabled states.
  QObject::connect(tab_, &ScriptTab::selectionChanged, tab_, [this] { actions().scheduleUpdate(); });
  // updateAll runs first, so ScriptEdit's enabled check sees the row just double-clicked and not a
  // stale state. The edit then runs only if that check passes.
  QObject::connect(tab_, &ScriptTab::rowDoubleClicked, tab_, [this] {
    QAction* edit = actions().action("ScriptEdit");
    actions().updateAll();
    if (edit->isEnabled()) edit->trigger();
  });
  showScript();
}

void ScriptArea::followChanges() {
  follow<ScriptChanged>(tab_, [this](const ScriptChanged&) { showScript(); });
  // A filter's canonical text comes from the registry's methods.
  follow<RegistryChanged>(tab_, [this](const RegistryChanged&) { tab_->model()->repaint(); });
}

void ScriptArea::showScript() {
  // The model follows the script first, then panel 0 shows its line count.
  tab_->model()->follow();
  tab_->panel(0)->setText(qs(scriptCountText(script())));
  actions().scheduleUpdate();
}

// ---------------------------------------------------------------------------------------------
// Commands

bool ScriptArea::canEditFocused() const { return ready() && canEditLine(script(), tab_->focusedRow()); }

std::optional<std::string> ScriptArea::runLineDialog(Str caption, const std::string& line) {
  // The combinations tab's exclude value is passed on, so CombsArea's tab must exist whenever a
  // line dialog opens.
  const int drawsExclude = window().area<CombsArea>().tab()->exclude()->value();
  // Filters inside the line are edited through the filter dialog, with the main window as parent.
  return editScriptLine(str(caption), line, drawsExclude, workspace().registry,
                        [this](const TFilterItem& item) { return editFilter(window(), item); }, host(), &window());
}

// After a line is added the new row is focused, nothing selected.
void ScriptArea::appendLine(std::optional<std::string> line) {
  // A nullopt from a cancelled dialog adds nothing. An empty string, from ScriptEmpty, is still
  // appended.
  if (!line) return;
  const ScriptChange change = appendScriptLine(host(), script(), std::move(*line));
  tab_->focusRow(change.row, false);
}

void ScriptArea::editLine() {
  const int row = tab_->focusedRow();
  // The focused row is checked again here, because editLine has no other guard of its own.
  if (!canEditLine(script(), row)) return;
  // The line is written back only when the dialog returns a line.
  if (auto line = runLineDialog(Str::ScriptEditCaption, script().line(row))) putScriptLine(host(), script(), row, *line);
}

// The moved line stays focused, and selected, at its new place.
void ScriptArea::moveLine(int delta) {
  const ScriptChange change = moveScriptLine(host(), script(), tab_->focusedRow(), delta);
  tab_->focusRow(change.row, true);
}

void ScriptArea::deleteLines() {
  // The selection is cleared only when deleteScriptLines returns true.
  if (deleteScriptLines(host(), script(), tab_->selectedRows())) tab_->clearSelection();
}

void ScriptArea::bindCommands() {
  ActionRegistry& a = actions();
  // Shared enabled checks: ready alone, ready with a line that can be saved, or a focused line
  // that can be edited.
  const auto idle = [this] { return ready(); };
  const auto hasLines = [this] { return ready() && canSaveScript(script()); };
  const auto editable = [this] { return canEditFocused(); };

  a.setHandlers("ScriptOpen", {.enabled = idle, .execute = [this] { chooseAndOpenScriptFile(host(), script(), false); }});
  a.setHandlers("ScriptSave", {.enabled = hasLines, .execute = [this] { chooseAndSaveScriptFile(host(), script()); }});
  a.setHandlers("ScriptLoad", {.enabled = idle, .execute = [this] { chooseAndOpenScriptFile(host(), script(), true); }});
  // ScriptAdd opens the dialog on an empty line. ScriptClone opens it on a copy of the focused
  // line. Both append the result.
  a.setHandlers("ScriptAdd", {.enabled = idle, .execute = [this] { appendLine(runLineDialog(Str::ScriptAddCaption, "")); }});
  a.setHandlers("ScriptEmpty", {.enabled = [this] { return ready() && canAddSeparator(script()); },
                                .execute = [this] { appendLine(std::string()); }});
  a.setHandlers("ScriptClone", {.enabled = editable, .execute = [this] {
                                  // canEditFocused is checked again when the command runs, not
                                  // only in its enabled check.
                                  if (canEditFocused())
                                    appendLine(runLineDialog(Str::ScriptAddCaption, script().line(tab_->focusedRow())));
                                }});
  a.setHandlers("ScriptEdit", {.enabled = editable, .execute = [this] { editLine(); }});
  a.setHandlers("ScriptDel", {.enabled = [this] { return ready() && !tab_->selectedRows().empty(); },
                              .execute = [this] { deleteLines(); }});
  a.setHandlers("ScriptClr", {.enabled = hasLines, .execute = [this] {
                                if (clearScript(host(), script())) tab_->clearSelection();
                              }});
  // Up and Down are enabled only when canMoveLine allows a delta of -1 or +1 from the focused row.
  a.setHandlers("ScriptUp", {.enabled = [this] { return ready() && canMoveLine(script(), tab_->focusedRow(), -1); },
                             .execute = [this] { moveLine(-1); }});
  a.setHandlers("ScriptDown", {.enabled = [this] { return ready() && canMoveLine(script(), tab_->focusedRow(), 1); },
                               .execute = [this] { moveLine(1); }});

  // Ctrl+Del and the other keys of these commands act on the script while its list has the focus.
  ownListKeys(tab_->list(), a,
              {"ScriptAdd", "ScriptEmpty", "ScriptClone", "ScriptEdit", "ScriptDel", "ScriptUp", "ScriptDown"});
  // Ctrl+Up and Ctrl+Down move the focus in every other list: they move lines only from this one.
  for (const char* name : {"ScriptUp", "ScriptDown"}) a.action(name)->setShortcutContext(Qt::WidgetShortcut);
  // The popup order is edit (as the default action), then the line commands, moving, and the file
  // commands, with separators between the groups.
  QMenu* popup = tab_->popupMenu();
  const auto add = [&](const char* name) { popup->addAction(a.action(name)); };
  add("ScriptEdit");
  popup->setDefaultAction(a.action("ScriptEdit"));
  popup->addSeparator();
  for (const char* name : {"ScriptAdd", "ScriptEmpty", "ScriptClone", "ScriptDel", "ScriptClr"}) add(name);
  popup->addSeparator();
  for (const char* name : {"ScriptUp", "ScriptDown"}) add(name);
  popup->addSeparator();
  for (const char* name : {"ScriptOpen", "ScriptLoad", "ScriptSave"}) add(name);
}

// ---------------------------------------------------------------------------------------------
// Steps and layout

void ScriptArea::registerSteps(Steps& steps) {
  // The start-up step that loads the current script file through loadCurrentScript.
  steps.add(Step::LoadScript, [this] { loadCurrentScript(host(), script()); });
}

void ScriptArea::restoreLayout(const LayoutFile& layout) {
  // Saved widths are loaded against kScriptColumns before the column fitter restores them.
  tab_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kListName, kScriptColumns));
}

void ScriptArea::saveLayout(const LayoutFile& layout) const {
  layout.saveColumns(layout::kMainSection, kListName, tab_->columnWidths());
}

}  // namespace tombaro::ui
