// The combinations area: the combinations tab with its list and log of applied filters, the
// commands of the "Комбинации" menu, the generation dialog and the colouring toggle. Installed into
// the main window before the creation steps run.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSplitter>
#include <QTableView>

#include "areas/areas.h"
#include "base/strings.h"
#include "combs/comb_commands.h"
#include "combs/combs_tab.h"
#include "combs/gen_dialog.h"
#include "draws/info_dialog.h"
#include "main/main_window.h"

namespace tombaro::ui {

namespace {

class CombsArea {
 public:
  explicit CombsArea(MainWindow& window) : window_(window), workspace_(window.workspace()) {}

  void install() {
    buildTab();
    bindCommands();
    followChanges();
    keepLayout();
  }

 private:
  AppController& controller() { return window_.controller(); }
  Host& host() { return window_.host(); }
  CombLists& combs() { return workspace_.combs; }
  FilterLog& log() { return workspace_.filterLog; }
  QAction* action(const char* name) { return window_.actions().action(name); }

  // The commands of the tab work once the start-up step has loaded the archive.
  bool ready() { return controller().phase() == AppController::Phase::Running; }
  bool colouring() { return controller().layout().flag(layout::ColorCombs); }

  void changed() { emit window_.events().combinationsChanged(); }

  void buildTab() {
    CombsTab::Actions actions;
    for (const char* name : {"CombsGen", "CombsOpen", "CombsSave", "CombsUndo"})
      actions.buttons.push_back(action(name));
    actions.removeLastDraws = action("CombsDelExists");
    for (const char* name : {"CombsDelSelected", "", "CombsCopy", "CombsPaste", "CombsSelectAll", "", "CombsInfo",
                             "CombsFindInDraws", "CombsCheckNums"})
      actions.listMenu.push_back(*name ? action(name) : nullptr);
    CombListModel::Colouring colour{[this] { return colouring(); },
                                    [this] { return controller().config().channelSize; }};
    tab_ = new CombsTab(combs().list, log(), std::move(colour), actions);
    window_.setTabContent(ListTab::Combs, tab_);
    QObject::connect(tab_->exclude(), &ExcludeSpinBox::enterPressed, tab_, [this] {
      window_.actions().updateAll();
      if (QAction* a = action("CombsDelExists"); a->isEnabled()) a->trigger();
    });
    QObject::connect(tab_->combs()->selectionModel(), &QItemSelectionModel::selectionChanged, tab_,
                     [this] { window_.actions().scheduleUpdate(); });
    QObject::connect(tab_->combs()->selectionModel(), &QItemSelectionModel::currentChanged, tab_,
                     [this] { window_.actions().scheduleUpdate(); });
  }

  void bindCommands() {
    ActionRegistry& a = window_.actions();
    a.setHandlers("CombsGen", {.enabled = [this] { return ready(); }, .execute = [this] { generate(); }});
    a.setHandlers("CombsOpen", {.enabled = [this] { return ready(); }, .execute = [this] { open(); }});
    a.setHandlers("CombsSave", {.enabled = [this] { return ready(); }, .execute = [this] { save(); }});
    a.setHandlers("CombsUndo", {.enabled = [this] { return ready() && combs().canUndo(); },
                                .execute = [this] { undo(); }});
    a.setHandlers("CombsDelExists",
                  {.enabled = [this] { return ready() && !combs().list.empty() && tab_->exclude()->value() > 0; },
                   .execute = [this] { removeLastDraws(); }});
    a.setHandlers("CombsDelSelected", {.enabled = [this] { return ready() && tab_->hasSelection(); },
                                       .execute = [this] { removeSelected(); }});
    a.setHandlers("CombsCopy", {.enabled = [this] { return ready() && !combs().list.empty(); },
                                .execute = [this] { copy(); }});
    a.setHandlers("CombsPaste", {.enabled = [this] { return ready() && clipboardHasText(); },
                                 .execute = [this] { paste(); }});
    a.setHandlers("CombsSelectAll", {.enabled = [this] { return ready(); },
                                     .execute = [this] { tab_->combs()->selectAll(); }});
    a.setHandlers("CombsInfo",
                  {.enabled = [this] { return ready() && focused(); },
                   .execute = [this] {
                     if (focused()) showDrawInfo(window_, combs().list[focusedRow()]);
                   }});
    a.setHandlers("CombsFindInDraws", {.enabled = [this] { return ready() && focused(); },
                                       .execute = [this] { findInDraws(); }});
    a.setHandlers("CombsCheckNums", {.enabled = [this] { return ready(); },
                                     .execute = [this] { host().information(distinctNumbersText(combs().list)); }});
    a.setHandlers("ViewColorCombs", {.execute = [this] { toggleColouring(); }, .checked = [this] { return colouring(); }});
  }

  // The list, its counter in status panel 3 and the log follow every change, whichever area made it.
  void followChanges() {
    UiEvents& events = window_.events();
    QObject::connect(&events, &UiEvents::combinationsChanged, tab_, [this] { showList(); });
    QObject::connect(&events, &UiEvents::listsRepaint, tab_, [this] { tab_->combsModel()->repaint(); });
    AreaSteps& steps = controller().steps();
    steps.generateCombinations = [this, generate = steps.generateCombinations](AppController& c) {
      generate(c);
      changed();
    };
    steps.emptyCombinationLists = [this, empty = steps.emptyCombinationLists](AppController& c) {
      empty(c);
      changed();
    };
    showList();
  }

  void showList() {
    tab_->reload();
    controller().view().setStatusPanel(3, strf(Str::CombsPanelCount, combs().list.count()));
    window_.actions().scheduleUpdate();
  }

  void keepLayout() {
    controller().addLayoutKeeper(
        [this](const LayoutFile& f) {
          tab_->exclude()->setValue(f.get(layout::DrawsExclude));
          logHeight_ = f.get(layout::FiltersHeight);
          tab_->setLogHeight(logHeight_);
          restoreColumns(f, "lvCombs", tab_->combs());
          restoreColumns(f, "lvFilters", tab_->filters());
        },
        [this](const LayoutFile& f) {
          f.set(layout::DrawsExclude, tab_->exclude()->value());
          f.set(layout::FiltersHeight, logHeight_);
          saveColumns(f, "lvCombs", tab_->combs());
          saveColumns(f, "lvFilters", tab_->filters());
        });
    QObject::connect(tab_->splitter(), &QSplitter::splitterMoved, tab_, [this] { logHeight_ = tab_->logHeight(); });
  }

  static void restoreColumns(const LayoutFile& f, const char* list, QTableView* view) {
    const int columns = view->model()->columnCount();
    const auto widths = f.loadColumnWidths(layout::kMainSection, list, columns);
    for (int c = 0; c < columns; ++c)
      if (const auto& w = widths[static_cast<std::size_t>(c)]; w && *w >= 0) view->setColumnWidth(c, *w);
  }

  static void saveColumns(const LayoutFile& f, const char* list, QTableView* view) {
    std::vector<int> widths;
    for (int c = 0; c < view->model()->columnCount(); ++c) widths.push_back(view->columnWidth(c));
    f.saveColumns(layout::kMainSection, list, widths);
  }

  // The focused row when it is a row of the list.
  bool focused() {
    const int row = tab_->focusedRow();
    return row >= 0 && static_cast<std::size_t>(row) < combs().list.count();
  }
  std::size_t focusedRow() { return static_cast<std::size_t>(tab_->focusedRow()); }

  static bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
  }

  void generate() {
    GenDialog dialog(controller().generation(), host(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    const GenerationSettings chosen = dialog.settings();
    if (dialog.saveParameters()) {
      controller().generation() = chosen;
      workspace_.registry.setGeneration(chosen);
      controller().settings().saveGeneration(chosen);
    }
    // A generation cannot be undone: the command discards the undo copy.
    generateCommand(host(), combs(), log(), chosen.mode, chosen.parameters);
    changed();
  }

  void open() {
    const auto file = host().chooseOpenFile(combinationFileChoice());
    if (!file) return;
    openCombinationFile(host(), combs(), log(), *file);
    changed();
  }

  void save() {
    const auto file = host().chooseSaveFile(combinationFileChoice());
    if (file) saveCombinationFile(host(), combs().list, *file);
  }

  void undo() {
    {
      BusyScope busy(host(), str(Str::MsgUndoing));
      combs().undo();
      log().removeLast();
    }
    changed();
  }

  void removeLastDraws() {
    const DrawArchive& archive = workspace_.archive;
    tab_->combs()->clearSelection();
    ::tombaro::removeLastDraws(host(), combs(), log(), archive.draws(), archive.offset(), tab_->exclude()->value());
    changed();
  }

  void removeSelected() {
    const std::vector<std::size_t> rows = tab_->selectedRows();
    tab_->combs()->clearSelection();
    removeSelectedRows(host(), combs(), log(), rows);
    changed();
  }

  void copy() {
    BusyScope busy(host(), str(Str::MsgPleaseWait));
    QGuiApplication::clipboard()->setText(qs(copyRowsText(combs().list, tab_->selectedRows())));
  }

  void paste() {
    const std::string text = ss(QGuiApplication::clipboard()->text());
    if (pasteCombinations(host(), combs(), log(), text)) tab_->combs()->clearSelection();
    changed();
  }

  void findInDraws() {
    if (!focused()) return;
    std::string text;
    {
      BusyScope busy(host(), str(Str::MsgFindingInDraws));
      text = findInDrawsText(workspace_.archive.draws(), combs().list[focusedRow()]);
    }
    host().information(text);
  }

  void toggleColouring() {
    controller().layout().setFlag(layout::ColorCombs, !colouring());
    emit window_.events().listsRepaint();
  }

  MainWindow& window_;
  Workspace& workspace_;
  CombsTab* tab_ = nullptr;
  int logHeight_ = layout::FiltersHeight.defaultValue;
};

}  // namespace

void installCombsArea(MainWindow& window) {
  auto* area = new CombsArea(window);
  area->install();
  // The area lives as long as its tab.
  QObject::connect(window.tabPage(ListTab::Combs), &QObject::destroyed, [area] { delete area; });
}

}  // namespace tombaro::ui
