/*
 * Binds the runner's commands (run, test, stop, the two layout switches and log deletion) onto the
 * script area's tab, and shows the shared RunState in that tab's panels. run() builds a RunRequest
 * from the workspace and the two switches, disables the other views through setRunning, calls
 * runScript on this thread, then enables them again and refreshes the analysis views. stop() only
 * raises the RunState's stop flag after a confirmation. Each RunStateChanged event repaints the
 * panels through showState.
 */
#include "areas/runner_area.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <random>

#include "areas/script_area.h"
#include "base/strings.h"
#include "dialogs/test_count_dialog.h"
#include "runner/run_log.h"
#include "scripts/script_tab.h"
#include "stakes/stakes.h"
#include "util/parallel.h"

namespace tombaro::ui {

// The runner has no tab of its own and uses the script area's tab, so that area must have built it
// before any method here runs.
ScriptTab* RunnerArea::tab() const { return window().area<ScriptArea>().tab(); }

// Idle means the program is in its Running phase and no script run is under way. The switches and
// log deletion are allowed only then, so they cannot change during a run.
bool RunnerArea::idle() const {
  return controller().phase() == AppController::Phase::Running && !state().running;
}

// A run also needs a non-empty script and a non-empty draw archive.
bool RunnerArea::canRun() const { return idle() && !workspace().script.empty() && !workspace().archive.empty(); }

void RunnerArea::bindCommands() {
  ActionRegistry& a = actions();
  a.setHandlers("ScriptRun", {.enabled = [this] { return canRun(); }, .execute = [this] { run(false); }});
  a.setHandlers("ScriptTest", {.enabled = [this] { return canRun(); }, .execute = [this] { run(true); }});
  // Enabled only while a run goes and until stop has been asked once. Unlike the other commands it
  // is marked whileBusy.
  a.setHandlers("ScriptStop", {.enabled = [this] { return state().running && !state().stop.load(); },
                               .execute = [this] { stop(); },
                               .whileBusy = true});
  a.setHandlers("LogToggle", {.enabled = [this] { return idle(); },
                              .execute =
                                  [this] {
                                    // The switch is written to the layout file at once, and
                                    // restoreLayout reads it back.
                                    logEnabled_ = !logEnabled_;
                                    layout().setFlag(layout::ScriptLogEnabled, logEnabled_);
                                  },
                              .checked = [this] { return logEnabled_; }});
  a.setHandlers("LogsDelete",
                {.enabled = [this] { return idle(); }, .execute = [this] { deleteRunLogs(host(), controller().paths()); }});
  a.setHandlers("StakesCheckLine", {.enabled = [this] { return idle(); },
                                    .execute =
                                        [this] {
                                          checkOnLine_ = !checkOnLine_;
                                          layout().setFlag(layout::StakesCheckOnLine, checkOnLine_);
                                        },
                                    .checked = [this] { return checkOnLine_; }});
  // The run commands go after a separator, below whatever the script area has already put in this
  // popup.
  QMenu* popup = tab()->popupMenu();
  popup->addSeparator();
  for (const char* name : {"ScriptRun", "ScriptTest", "ScriptStop"}) popup->addAction(a.action(name));
}

void RunnerArea::followChanges() {
  follow<RunStateChanged>(tab(), [this](const RunStateChanged&) { showState(); });
}

void RunnerArea::restoreLayout(const LayoutFile& layout) {
  logEnabled_ = layout.flag(layout::ScriptLogEnabled);
  checkOnLine_ = layout.flag(layout::StakesCheckOnLine);
}

void RunnerArea::showState() {
  const RunState& s = state();
  ScriptTab* t = tab();
  // Panel 0 holds the script's line count, so the run uses panels 1-4.
  t->panel(1)->setText(qs(strf(Str::RunPanelCycle, s.cycle)));
  t->panel(2)->setText(qs(strf(Str::RunPanelLine, s.line())));
  t->panel(3)->setText(qs(strf(Str::PanelStakes, static_cast<long long>(s.stakes))));
  t->panel(4)->setText(qs(s.message()));
  if (s.running && s.line() > 0) t->focusRow(s.line() - 1, true);
  actions().scheduleUpdate();
}

// The draw list, the combinations, the statistics and the script list rest while a run goes.
void RunnerArea::setRunning(bool running) {
  window().listTabs()->setTabEnabled(static_cast<int>(ListTab::Draws), !running);
  window().listTabs()->setTabEnabled(static_cast<int>(ListTab::Combs), !running);
  window().mainTabs()->setTabEnabled(static_cast<int>(MainTab::Statistics), !running);
  tab()->list()->setEnabled(!running);
  controller().setViewsSuspended(running);
}

void RunnerArea::run(bool test) {
  Workspace& w = workspace();
  RunRequest request;
  if (test) {
    // The dialog is given the archive size minus one, so 500 draws give 499. An empty answer ends
    // run() before anything is disabled.
    const auto n = askTestCount(w.archive.size() - 1, &window());
    if (!n) return;
    request.tests = *n;
  }
  request.lines = w.script.lines();
  request.test = test;
  request.offset = w.archive.offset();
  // Each run gets a fresh seed from std::random_device.
  request.seed = std::random_device{}();
  request.threads = parallelParts();
  request.logging = logEnabled_;
  request.checkOnLine = checkOnLine_;
  request.prefetchsEnabled = layout().flag(layout::PrefetchsEnabled);
  RunContext context{controller().paths(), w.archive, w.registry, w.sortedDraws(), w.combs,
                     w.filterLog,          &w.buffer,  w.stakes,   w.systems.folder()};
  // If runScript throws, the views are enabled again before the exception goes on, so the window
  // is not left disabled.
  setRunning(true);
  RunOutcome outcome;
  try {
    outcome = runScript(host(), context, request, state());
  } catch (...) {
    setRunning(false);
    throw;
  }
  setRunning(false);
  // Afterwards the selection is cleared and the analysis views get a forced refresh. The panels
  // then show the final state, and a log file is opened if the run wrote one.
  tab()->clearSelection();
  controller().refreshAnalysisViews(true);
  showState();
  if (!outcome.logFile.empty()) host().openDocument(outcome.logFile.string());
}

void RunnerArea::stop() {
  if (!host().confirm(str(Str::RunStopQuestion))) return;
  // Setting the flag makes ScriptStop's enabled check false, and updateAll applies that to the
  // actions at once.
  state().stop = true;
  actions().updateAll();
}

}  // namespace tombaro::ui
