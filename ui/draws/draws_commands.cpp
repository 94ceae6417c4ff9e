/*
 * Connects the draws tab of the main window to the archive, the action registry, the layout file
 * and the start-up steps. The constructor builds the tab and the downloader and wires the UI
 * events before it binds the actions and the steps. `refreshList` is the one path that brings the
 * list, the offset box and the status panels up to date. It runs when the archive reports a
 * refresh, on `archiveChanged` and on `offsetChanged`. Commands that change the archive go through
 * `afterArchiveChange`, which emits `archiveChanged` and then refreshes the analysis views. The
 * sorted and colour flags and the start-up download mode are held here and stored in the layout
 * file when they change.
 */
#include "draws/draws_commands.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include "archive/archive_commands.h"
#include "archive/download_startup.h"
#include "archive/draws_csv.h"
#include "archive/sample_archive.h"
#include "column_fit.h"
#include "dialogs/proxy_dialog.h"
#include "draws/draw_dialog.h"
#include "draws/draws_tab.h"
#include "draws/info_dialog.h"
#include "main/main_window.h"
#include "util/spreadsheet_export.h"

namespace tombaro::ui {

namespace {
constexpr const char* kListName = "lvDraws";

// A proxy setting that cannot be read falls back to a default-constructed proxy instead of
// stopping the window's construction.
net::DownloadProxy storedProxy(const AppController& c) {
  try {
    return net::DownloadProxy(c.settings().loadProxy());
  } catch (const std::exception&) {
    // The controller shows the settings read error while the window is created.
    return net::DownloadProxy();
  }
}
}  // namespace

DrawsCommands::DrawsCommands(MainWindow& window)
    : QObject(&window), window_(window), archive_(window.workspace().archive), proxy_(storedProxy(window.controller())) {
  setObjectName("DrawsCommands");
  AppController& c = window.controller();
  // The style callback captures `this`, so the model reads the current `sorted_` and `colours_` at
  // each paint.
  tab_ = new DrawsTab(archive_, [this] { return style(); });
  window.setTabContent(ListTab::Draws, tab_);

  // The downloader keeps a reference to `proxy_`, which is why `download()` copies the proxy
  // settings back afterwards.
  downloader_ = std::make_unique<DrawsDownloader>(window.host(), archive_, proxy_, c.settings());
  // After a download adds draws, the views are told through the same event and refresh that an
  // edit uses.
  downloader_->setRefreshViews([this](bool force) {
    emit window_.events().archiveChanged();
    window_.controller().refreshAnalysisViews(force);
  });

  // Any refresh that the archive itself requests goes through `refreshList`.
  archive_.setListRefresh([this](bool force) { refreshList(force); });
  connect(tab_, &DrawsTab::offsetEdited, this, &DrawsCommands::setOffset);
  // The enabled state of the actions depends on the selection, so an update of the actions is
  // scheduled.
  connect(tab_, &DrawsTab::selectionChanged, this, [this] { window_.actions().scheduleUpdate(); });
  connect(tab_, &DrawsTab::rowDoubleClicked, this, [this] {
    QAction* info = window_.actions().action("DrawsInfo");
    // `updateAll` runs first so that `isEnabled` matches the current selection before the action
    // is triggered.
    window_.actions().updateAll();
    if (info->isEnabled()) info->trigger();
  });
  UiEvents& events = window.events();
  connect(&events, &UiEvents::archiveChanged, this, [this] { refreshList(false); });
  // Offset changes from anywhere repaint the list, because the highlighted rows depend on the
  // offset.
  connect(&events, &UiEvents::offsetChanged, this, &DrawsCommands::offsetMoved);
  connect(&events, &UiEvents::listsRepaint, this, [this] { tab_->model()->repaint(); });

  // The first function reads the flags, the download mode and the column widths from the layout;
  // the second writes only the column widths back, since the flags are stored when they are
  // toggled.
  c.addLayoutKeeper(
      [this](const LayoutFile& layout) {
        sorted_ = layout.flag(layout::SortedDraws);
        colours_ = layout.flag(layout::ColorDraws);
        downloadOnStart_ = layout.get(layout::DownloadDrawsOnStart);
        tab_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kListName, kDrawColCount));
      },
      [this](const LayoutFile& layout) { layout.saveColumns(layout::kMainSection, kListName, tab_->columnWidths()); });

  bindActions();
  bindSteps();
  // The first refresh is forced, so the list, the offset box and the status panels show the loaded
  // state at once.
  refreshList(true);
}

DrawListStyle DrawsCommands::style() const {
  // The channel size comes from the controller's config, not from the layout.
  return {.sorted = sorted_, .colorDraws = colours_, .channelSize = window_.controller().config().channelSize};
}

// ---------------------------------------------------------------------------------------------
// The list, the offset and the status panels

void DrawsCommands::refreshList(bool force) {
  tab_->model()->follow(force);
  // `maxDrawOffset` is the largest offset that the current archive allows; the spin box takes it
  // as its maximum.
  const int maximum = maxDrawOffset(archive_);
  // An archive that shrank below the offset takes the offset along.
  const bool clamped = archive_.offset() > maximum && archive_.setOffset(maximum);
  tab_->showOffset(archive_.offset(), maximum);
  const auto texts = drawStatusTexts(archive_);
  // Status panels 0 to 2 get the three texts from `drawStatusTexts`.
  for (int i = 0; i < 3; ++i) window_.controller().view().setStatusPanel(i, texts[static_cast<std::size_t>(i)]);
  // This is emitted last, once the panels are set. The handler, `offsetMoved`, runs `refreshList`
  // again, and that pass finds the offset within range, so it does not emit a second time.
  if (clamped) emit window_.events().offsetChanged();
}

void DrawsCommands::setOffset(int offset) {
  // When the archive's `setOffset` returns false, no event is emitted and the views are left as
  // they are.
  if (!archive_.setOffset(offset)) return;
  emit window_.events().offsetChanged();
  window_.controller().refreshAnalysisViews(false);
}

void DrawsCommands::offsetMoved() {
  refreshList(false);
  // `refreshList(false)` repaints only if the length changed, so a repaint is forced here for the
  // offset's highlight.
  tab_->model()->repaint();
}

void DrawsCommands::afterArchiveChange() {
  emit window_.events().archiveChanged();
  // The views are refreshed with force, because the archive's contents changed.
  window_.controller().refreshAnalysisViews(true);
}

int DrawsCommands::download() {
  const int added = downloader_->run();
  // The automatic proxy choice may have changed the proxy; the controller keeps a copy.
  window_.controller().proxy() = proxy_.settings();
  return added;
}

// ---------------------------------------------------------------------------------------------
// Commands

void DrawsCommands::addDraw() {
  // A new draw starts from `newDrawTemplate(archive_)`; Cancel changes nothing.
  const auto draw = runDrawDialog(&window_, window_.host(), newDrawTemplate(archive_));
  if (!draw) return;
  tombaro::addDraw(window_.host(), archive_, *draw);
  afterArchiveChange();
}

void DrawsCommands::editDraw() {
  // Only the lowest selected row is edited, even when several rows are selected.
  const int row = tab_->firstSelectedRow();
  const TDrawData* current = drawAtRow(archive_, row);
  if (!current) return;
  const auto draw = runDrawDialog(&window_, window_.host(), *current);
  if (!draw) return;
  // The list row goes to `editDraw` together with the new record, so that the archive replaces the
  // draw at that position.
  tombaro::editDraw(window_.host(), archive_, row, *draw);
  afterArchiveChange();
}

void DrawsCommands::deleteDraws() {
  // Nothing changes when `deleteDrawRows` returns false; otherwise the selection is cleared before
  // the views refresh, because it would point at rows that were removed.
  if (!deleteDrawRows(window_.host(), archive_, tab_->selectedRows())) return;
  tab_->clearSelection();
  afterArchiveChange();
}

void DrawsCommands::showInfo() {
  const int row = tab_->firstSelectedRow();
  // The info dialog takes the archive index, not the list position, so the row is converted with
  // `indexOfPosition`.
  if (row >= 0) showArchiveDrawInfo(window_, archive_.indexOfPosition(row));
}

void DrawsCommands::toggleSorted() {
  sorted_ = !sorted_;
  window_.controller().layout().setFlag(layout::SortedDraws, sorted_);
  // The sorted display changes the cell texts in every list that listens for `listsRepaint`, and
  // it also changes the analysis views, so both are refreshed.
  emit window_.events().listsRepaint();
  window_.controller().refreshAnalysisViews(true);
}

void DrawsCommands::toggleColours() {
  colours_ = !colours_;
  window_.controller().layout().setFlag(layout::ColorDraws, colours_);
  // Colouring affects only this list, so only its model repaints.
  tab_->model()->repaint();
}

void DrawsCommands::bindActions() {
  ActionRegistry& actions = window_.actions();
  Host& host = window_.host();
  // `enabled` predicates are called by the registry; `rowSelected` is true when at least one row
  // is selected.
  const auto rowSelected = [this] { return tab_->firstSelectedRow() >= 0; };
  const auto hasDraws = [this] { return !archive_.empty(); };

  actions.setHandlers("DrawsAdd", {.execute = [this] { addDraw(); }});
  actions.setHandlers("DrawsEdit", {.enabled = rowSelected, .execute = [this] { editDraw(); }});
  actions.setHandlers("DrawsDel", {.enabled = rowSelected, .execute = [this] { deleteDraws(); }});
  actions.setHandlers("DrawsInfo", {.enabled = rowSelected, .execute = [this] { showInfo(); }});
  // The `checked` callbacks report the flag, so the action's tick follows `sorted_` and
  // `colours_`.
  actions.setHandlers("DrawsSorted", {.execute = [this] { toggleSorted(); }, .checked = [this] { return sorted_; }});
  actions.setHandlers("ViewColorDraws",
                      {.execute = [this] { toggleColours(); }, .checked = [this] { return colours_; }});
  actions.setHandlers("DrawsXlsExport", {.enabled = hasDraws, .execute = [this, &host] {
                                           exportToSpreadsheet(host, drawListTable(archive_, sorted_));
                                         }});
  actions.setHandlers("DrawsImport", {.execute = [this, &host] {
                                        if (importDrawsCommand(host, archive_)) afterArchiveChange();
                                      }});
  actions.setHandlers("DrawsExport", {.enabled = hasDraws, .execute = [this, &host] {
                                        exportDrawsCommand(host, archive_);
                                      }});
  // The count that `download()` returns is not used by this action.
  actions.setHandlers("DrawsDownload", {.execute = [this] { download(); }});
  // One action per start-up mode, named `AutoDownload` followed by the mode's number; exactly one
  // of them shows as checked, the one equal to `downloadOnStart_`.
  for (int mode = kDownloadAskAtStart; mode <= kDownloadNeverAtStart; ++mode)
    actions.setHandlers("AutoDownload" + std::to_string(mode),
                        {.execute =
                             [this, mode] {
                               setAutoDownload(window_.controller().layout(), mode);
                               downloadOnStart_ = mode;
                             },
                         .checked = [this, mode] { return downloadOnStart_ == mode; }});
  actions.setHandlers("EditProxy", {.execute = [this] {
                                      // Only when the dialog returns true is the controller's copy
                                      // of the proxy replaced.
                                      if (runProxyDialog(&window_, window_.host(), proxy_, window_.controller().settings()))
                                        window_.controller().proxy() = proxy_.settings();
                                    }});

  // The tab's button takes its text, enabled state and click from the `DrawsDownload` action.
  tab_->downloadButton()->setDefaultAction(actions.action("DrawsDownload"));
  QMenu* popup = tab_->popupMenu();
  const auto add = [&](const char* name) { popup->addAction(actions.action(name)); };
  add("DrawsInfo");
  // The default action is the one shown in bold; double-clicking a row triggers the same info
  // action through `rowDoubleClicked`.
  popup->setDefaultAction(actions.action("DrawsInfo"));
  popup->addSeparator();
  for (const char* name : {"DrawsDownload", "DrawsImport", "DrawsExport", "DrawsXlsExport"}) add(name);
  popup->addSeparator();
  for (const char* name : {"DrawsAdd", "DrawsEdit", "DrawsDel"}) add(name);
  popup->addSeparator();
  add("DrawsSorted");
}

void DrawsCommands::bindSteps() {
  AreaSteps& steps = window_.controller().steps();
  // Load the archive; a first start without an archive file offers the shipped one.
  steps.loadArchive = [this](AppController& c) {
    // Loading comes first; the offer of the shipped archive is made afterwards and depends on what
    // was loaded.
    loadArchive(c.host(), archive_);
    offerSampleArchive(c.host(), archive_, c.paths(), c.layout(), c.commandLine());
  };
  // The start-up download (its question is the controller's) and the switch loadonly.
  steps.downloadDraws = [this](AppController&) { download(); };
}

}  // namespace tombaro::ui
