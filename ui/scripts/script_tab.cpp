/*
 * Builds the script tab: a report list over a ScriptListModel in the top pane of a vertical
 * splitter, a five-panel status bar under it, and a popup menu opened on right-click. The tab
 * holds no logic of its own. The list's double-click, selection, current-row and model-reset
 * notifications are funnelled into its two signals, so a caller only needs to listen to
 * rowDoubleClicked and selectionChanged. setLowerPanel can add a second splitter pane later, and
 * the selection helpers read and drive the list's selection model directly.
 */
#include "scripts/script_tab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "column_fit.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

namespace {
// Starting width of every script column; ColumnFit receives one such entry for each of the
// kScriptColumns columns.
constexpr int kColumnWidth = 200;
// Line count, cycle, line, stakes, and the run's text, the widest.
constexpr std::array<int, ScriptTab::kPanels> kPanelStretch = {1, 1, 1, 1, 4};
}  // namespace

ScriptTab::ScriptTab(const Script& script, const TStatList& registry, QWidget* parent) : QWidget(parent) {
  setObjectName("ScriptTab");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  model_ = new ScriptListModel(script, registry, this);
  list_ = reportList("lvScript", model_, this);
  columnFit_ = new ColumnFit(list_, std::vector<int>(kScriptColumns, kColumnWidth));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("spScriptLibrary");
  splitter_->addWidget(list_);
  // Only the list in pane 0 grows when the tab is resized; setLowerPanel gives the second pane
  // factor 0, so that pane keeps its size.
  splitter_->setStretchFactor(0, 1);
  // Neither pane can be dragged down to nothing, so the list and the lower panel both stay
  // reachable.
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_, 1);

  status_ = new QStatusBar(this);
  status_->setObjectName("sbScript");
  status_->setSizeGripEnabled(false);
  for (int i = 0; i < kPanels; ++i) {
    auto* label = new QLabel(status_);
    label->setObjectName(QString("ScriptPanel%1").arg(i));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    // The panels share the bar in proportion and never make the tab wider than the window allows.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The second argument is the stretch, so the bar is shared 1:1:1:1:4. On an 800-pixel bar each
    // of the first four panels gets about 100 pixels and the run's text about 400.
    status_->addWidget(label, kPanelStretch[static_cast<std::size_t>(i)]);
    panels_[static_cast<std::size_t>(i)] = label;
  }
  layout->addWidget(status_);

  popup_ = new QMenu(this);
  popup_->setObjectName("pmScript");
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
  // Both selection changes and current-row changes raise selectionChanged, since commands look at
  // the focused row as well as at the selected rows.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit selectionChanged(); });
  // A model reset is forwarded too, so listeners re-read the selection after the rows have been
  // replaced.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { emit selectionChanged(); });
}

void ScriptTab::setLowerPanel(QWidget* panel) {
  // Its row of buttons must not hold the right panel wider than the window allows.
  panel->setMinimumWidth(1);
  splitter_->addWidget(panel);
  // The lower pane gets no stretch, so extra height always goes to the list.
  splitter_->setStretchFactor(1, 0);
}

std::vector<int> ScriptTab::selectedRows() const {
  std::vector<int> rows;
  // The selection model gives rows in no guaranteed order, hence the sort that follows.
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int ScriptTab::focusedRow() const {
  const QModelIndex current = list_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void ScriptTab::focusRow(int row, bool select) {
  // Rows outside the model are ignored, so -1 or a stale row does nothing.
  if (row < 0 || row >= model_->rowCount()) return;
  // The current column is kept so that focusing does not jump sideways. With no current index the
  // column is -1, hence the max with 0.
  const QModelIndex index = model_->index(row, std::max(list_->currentIndex().column(), 0));
  QItemSelectionModel* selection = list_->selectionModel();
  // The selection is cleared first, so with select false (NoUpdate) the row is focused and nothing
  // is selected; with select true, ClearAndSelect|Rows marks the whole row.
  selection->clearSelection();
  selection->setCurrentIndex(index, select ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                           : QItemSelectionModel::NoUpdate);
  list_->scrollTo(index);
}

void ScriptTab::clearSelection() { list_->clearSelection(); }

std::vector<int> ScriptTab::columnWidths() const {
  std::vector<int> widths;
  // Returns the widths as currently shown, one entry for each of the kScriptColumns columns.
  for (int c = 0; c < kScriptColumns; ++c) widths.push_back(list_->columnWidth(c));
  return widths;
}

}  // namespace tombaro::ui
