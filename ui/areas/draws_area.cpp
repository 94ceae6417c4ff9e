/*
 * Connects the draw archive to its list tab, the tab's commands and the start-up steps. buildTabs
 * creates the tab and the downloader and wires the tab's signals, so it must run before
 * bindCommands, followChanges and restoreLayout, which all dereference tab_ or downloader_.
 * Archive, offset and settings events refresh the list through showArchive or a repaint. colours_
 * and downloadOnStart_ are shared between the layout file, the checked state of the menu commands
 * and style(). The same downloader serves the download command, the button and the start-up step.
 */
#include "areas/draws_area.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "archive/archive_commands.h"
#include "archive/download_startup.h"
#include "archive/draws_csv.h"
#include "archive/sample_archive.h"
#include "column_fit.h"
#include "draws/draw_dialog.h"
#include "draws/draws_tab.h"
#include "draws/info_dialog.h"
#include "util/spreadsheet_export.h"

namespace tombaro::ui {

namespace {
// The key under which the column widths are stored. restoreLayout and saveLayout must use the same
// name, or the widths saved at exit are not found on the next start.
constexpr const char* kListName = "lvDraws";
}  // namespace

// archive_ is bound to the workspace's archive, so this area reads and changes the shared archive
// and does not own it.
DrawsArea::DrawsArea(MainWindow& window) : Area(window), archive_(window.workspace().archive) {}

DrawsArea::~DrawsArea() = default;

void DrawsArea::buildTabs() {
  // The tab gets style as a callback rather than a value, so each paint reads the current sort
  // flag, colouring and channel size. The toggles therefore need only a repaint.
  tab_ = new DrawsTab(archive_, [this] { return style(); });
  window().setTabContent(ListTab::Draws, tab_);
  downloader_ = std::make_unique<DrawsDownloader>(host(), archive_, workspace().proxy, controller().settings());
  QObject::connect(tab_, &DrawsTab::offsetEdited, tab_, [this](int offset) { archive_.setOffset(offset); });
  QObject::connect(tab_, &DrawsTab::selectionChanged, tab_, [this] { actions().scheduleUpdate(); });
  // The enabled states are recomputed at once before the check, so a double-click never triggers
  // DrawsInfo on a stale state, for example right after the selection changed.
  QObject::connect(tab_, &DrawsTab::rowDoubleClicked, tab_, [this] {
    QAction* info = actions().action("DrawsInfo");
    actions().updateAll();
    if (info->isEnabled()) info->trigger();
  });
  // The first fill is forced, so the list, the offset box and the status panels show the archive
  // as soon as the tab exists.
  showArchive(true);
}

DrawListStyle DrawsArea::style() const {
  return {.sorted = workspace().sortedDraws(), .colorDraws = colours_, .channelSize = workspace().registry.config().channelSize};
}

// ---------------------------------------------------------------------------------------------
// The list, the offset and the status panels

void DrawsArea::followChanges() {
  follow<ArchiveChanged>(tab_, [this](const ArchiveChanged&) { showArchive(true); });
  // An offset change does not force the model, but it still repaints it explicitly.
  follow<OffsetChanged>(tab_, [this](const OffsetChanged&) {
    showArchive(false);
    tab_->model()->repaint();
  });
  // The channel size colours the numbers; the sorted display orders them.
  follow<SettingsChanged>(tab_, [this](const SettingsChanged&) { tab_->model()->repaint(); });
}

void DrawsArea::showArchive(bool force) {
  tab_->model()->follow(force);
  tab_->showOffset(archive_.offset(), maxDrawOffset(archive_));
  const auto texts = drawStatusTexts(archive_);
  // Status panels 0 to 2 take the first three texts from drawStatusTexts, in order.
  for (int i = 0; i < 3; ++i) window().setStatusPanel(i, texts[static_cast<std::size_t>(i)]);
}

// ---------------------------------------------------------------------------------------------
// Commands

void DrawsArea::addDraw() {
  // The dialog starts from newDrawTemplate. A cancelled dialog gives an empty optional, and
  // nothing is added.
  if (const auto draw = runDrawDialog(&window(), host(), newDrawTemplate(archive_))) tombaro::addDraw(host(), archive_, *draw);
}

void DrawsArea::editDraw() {
  const int row = tab_->firstSelectedRow();
  // When no row is selected, firstSelectedRow gives a negative row. The code then relies on
  // drawAtRow returning null and leaves before the dialog opens.
  const TDrawData* current = drawAtRow(archive_, row);
  if (!current) return;
  if (const auto draw = runDrawDialog(&window(), host(), *current)) tombaro::editDraw(host(), archive_, row, *draw);
}

void DrawsArea::deleteDraws() {
  // The selection is cleared only when the deletion reports success. After a refused or cancelled
  // delete, the rows stay selected.
  if (deleteDrawRows(host(), archive_, tab_->selectedRows())) tab_->clearSelection();
}

void DrawsArea::showInfo() {
  const int row = tab_->firstSelectedRow();
  // The row is a position in the displayed list, which may be sorted. indexOfPosition maps it to
  // the archive's own index before the details are shown.
  if (row >= 0) showArchiveDrawInfo(window(), archive_.indexOfPosition(row));
}

void DrawsArea::toggleSorted() {
  const bool sorted = !workspace().sortedDraws();
  // The flag is written to the layout file at once, then the workspace is switched. This is why
  // saveLayout does not write it.
  layout().setFlag(layout::SortedDraws, sorted);
  workspace().setSortedDraws(sorted);
}

void DrawsArea::toggleColours() {
  // Colouring lives only in this area and reaches the list through style(), so flipping the flag
  // and repainting is enough.
  colours_ = !colours_;
  layout().setFlag(layout::ColorDraws, colours_);
  tab_->model()->repaint();
}

void DrawsArea::setAutoDownload(int mode) {
  tombaro::setAutoDownload(layout(), mode);
  // The mode is written to the layout file first, and the copy kept here drives the checked state
  // of the AutoDownload commands.
  downloadOnStart_ = mode;
}

void DrawsArea::bindCommands() {
  ActionRegistry& a = actions();
  // A negative first selected row means no selection. Edit, delete and info stay disabled then.
  const auto rowSelected = [this] { return tab_->firstSelectedRow() >= 0; };
  const auto hasDraws = [this] { return !archive_.empty(); };

  a.setHandlers("DrawsAdd", {.execute = [this] { addDraw(); }});
  a.setHandlers("DrawsEdit", {.enabled = rowSelected, .execute = [this] { editDraw(); }});
  a.setHandlers("DrawsDel", {.enabled = rowSelected, .execute = [this] { deleteDraws(); }});
  a.setHandlers("DrawsInfo", {.enabled = rowSelected, .execute = [this] { showInfo(); }});
  a.setHandlers("DrawsSorted",
                {.execute = [this] { toggleSorted(); }, .checked = [this] { return workspace().sortedDraws(); }});
  a.setHandlers("ViewColorDraws", {.execute = [this] { toggleColours(); }, .checked = [this] { return colours_; }});
  a.setHandlers("DrawsXlsExport", {.enabled = hasDraws, .execute = [this] {
                                     exportToSpreadsheet(host(), drawListTable(archive_, workspace().sortedDraws()));
                                   }});
  a.setHandlers("DrawsImport", {.execute = [this] { importDrawsCommand(host(), archive_); }});
  a.setHandlers("DrawsExport", {.enabled = hasDraws, .execute = [this] { exportDrawsCommand(host(), archive_); }});
  a.setHandlers("DrawsDownload", {.execute = [this] { downloader_->run(); }});
  // One command is created for each mode from kDownloadAskAtStart to kDownloadNeverAtStart, named
  // "AutoDownload" plus the number. Each is checked while downloadOnStart_ equals its mode.
  for (int mode = kDownloadAskAtStart; mode <= kDownloadNeverAtStart; ++mode)
    a.setHandlers("AutoDownload" + std::to_string(mode), {.execute = [this, mode] { setAutoDownload(mode); },
                                                          .checked = [this, mode] { return downloadOnStart_ == mode; }});

  // The button shares the DrawsDownload action, so it has the same handler and enabled state as
  // the menu command.
  tab_->downloadButton()->setDefaultAction(a.action("DrawsDownload"));
  QMenu* popup = tab_->popupMenu();
  const auto add = [&](const char* name) { popup->addAction(a.action(name)); };
  add("DrawsInfo");
  // DrawsInfo is also the menu's default item, which matches what a double-click on a row runs.
  popup->setDefaultAction(a.action("DrawsInfo"));
  popup->addSeparator();
  for (const char* name : {"DrawsDownload", "DrawsImport", "DrawsExport", "DrawsXlsExport"}) add(name);
  popup->addSeparator();
  for (const char* name : {"DrawsAdd", "DrawsEdit", "DrawsDel"}) add(name);
  popup->addSeparator();
  add("DrawsSorted");
}

// ---------------------------------------------------------------------------------------------
// Steps and layout

void DrawsArea::registerSteps(Steps& steps) {
  // A first start without an archive file offers the shipped one.
  steps.add(Step::LoadArchive, [this] {
    AppController& c = controller();
    // The archive is loaded first, so offerSampleArchive sees whether anything was loaded before
    // it offers the shipped archive.
    loadArchive(host(), archive_);
    offerSampleArchive(host(), archive_, c.paths(), c.layout(), c.commandLine());
  });
  // The start-up download uses the same downloader as the DrawsDownload command.
  steps.add(Step::DownloadDraws, [this] { downloader_->run(); });
  steps.add(Step::EmptyArchive, [this] { emptyArchive(archive_); });
}

void DrawsArea::restoreLayout(const LayoutFile& layout) {
  workspace().setSortedDraws(layout.flag(layout::SortedDraws));
  colours_ = layout.flag(layout::ColorDraws);
  downloadOnStart_ = layout.get(layout::DownloadDrawsOnStart);
  // kDrawColCount tells loadColumnWidths how many widths to expect for this list.
  tab_->columnFit()->restore(layout.loadColumnWidths(layout::kMainSection, kListName, kDrawColCount));
}

void DrawsArea::saveLayout(const LayoutFile& layout) const {
  // Only the column widths are saved here. The sort, colouring and download flags are written when
  // they are toggled.
  layout.saveColumns(layout::kMainSection, kListName, tab_->columnWidths());
}

}  // namespace tombaro::ui
