/*
 * Builds the combinations panel: a tool bar of command buttons, an exclude count box with its
 * removal button, and a vertical splitter with the combination list above the filter log. Both
 * models read straight from the list and log passed in, so reloadList and reloadLog must be called
 * after these change. selectedRows and focusedRow report list positions for commands elsewhere.
 */
#include "combs/combs_tab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "base/strings.h"
#include "column_fit.h"
#include "qt_host.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

void ExcludeSpinBox::keyPressEvent(QKeyEvent* event) {
  QSpinBox::keyPressEvent(event);
  // The key goes to the spin box first, so its value is committed before enterPressed fires.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit enterPressed();
}

namespace {
QTableView* listView(const char* name, QAbstractItemModel* model, QWidget* parent) {
  QTableView* view = reportList(name, model, parent);
  view->setShowGrid(false);
  view->horizontalHeader()->setSectionsClickable(false);
  return view;
}

QToolButton* button(QAction* action, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setDefaultAction(action);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}
}  // namespace

CombsTab::CombsTab(const CombList& list, const FilterLog& log, CombListModel::Colouring colouring,
                   const Actions& actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName("pnlCombs");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);

  // The command buttons fold into the tool bar's extension menu when the panel is narrow.
  auto* tools = new QToolBar(this);
  tools->setObjectName("tbCombs");
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QAction* a : actions.buttons) tools->addAction(a);
  layout->addWidget(tools);

  auto* bar = new QHBoxLayout;
  exclude_ = new ExcludeSpinBox(this);
  exclude_->setObjectName("edCombsExclude");
  // The lower bound is 0; the only upper bound is the int range.
  exclude_->setRange(0, std::numeric_limits<int>::max());
  exclude_->setToolTip(qs(str(Str::CombsExcludeHint)));
  exclude_->setStatusTip(exclude_->toolTip());
  exclude_->setMaximumWidth(110);
  bar->addWidget(exclude_);
  // The removal button is optional; without its action only the count box is shown.
  if (actions.removeLastDraws) {
    QToolButton* remove = button(actions.removeLastDraws, this);
    remove->setObjectName("btnCombsDelExists");
    remove->setText(qs(str(Str::CombsExcludeButton)));
    // The action's caption comes back whenever the action changes; the button keeps its own.
    connect(actions.removeLastDraws, &QAction::changed, remove,
            [remove] { remove->setText(qs(str(Str::CombsExcludeButton))); });
    bar->addWidget(remove);
  }
  bar->addStretch(1);
  layout->addLayout(bar);

  combsModel_ = new CombListModel(list, std::move(colouring), this);
  logModel_ = new FilterLogModel(log, this);
  splitter_ = new QSplitter(Qt::Vertical, this);
  combs_ = listView("lvCombs", combsModel_, splitter_);
  combs_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Fixed widths for the eight combination columns; only the log list below gets a ColumnFit.
  const int widths[] = {80, 30, 30, 30, 30, 30, 30, 40};
  for (int c = 0; c < 8; ++c) combs_->setColumnWidth(c, widths[c]);
  combs_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Null entries in listMenu become separator actions owned by the list view.
  for (QAction* a : actions.listMenu) {
    if (!a) {
      a = new QAction(combs_);
      a->setSeparator(true);
    }
    combs_->addAction(a);
  }
  filters_ = listView("lvFilters", logModel_, splitter_);
  filters_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The ColumnFit is parented to the view, which owns it, so no pointer is kept.
  new ColumnFit(filters_, {200, 150, 80});
  splitter_->addWidget(combs_);
  splitter_->addWidget(filters_);
  // On resize the combination list takes the extra height and the log keeps its own.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_, 1);
}

std::vector<std::size_t> CombsTab::selectedRows() const {
  std::vector<std::size_t> rows;
  // Walks the ranges: a selection of every row of the full list must not build an index per row.
  for (const QItemSelectionRange& r : combs_->selectionModel()->selection())
    for (int row = r.top(); row <= r.bottom(); ++row) rows.push_back(static_cast<std::size_t>(row));
  // Selection ranges may overlap, so rows are sorted and duplicates removed; ranges 2–4 and 3–5
  // give 2, 3, 4, 5.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

bool CombsTab::hasSelection() const { return combs_->selectionModel()->hasSelection(); }

int CombsTab::focusedRow() const {
  const QModelIndex current = combs_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void CombsTab::reloadList() { combsModel_->reload(); }

void CombsTab::reloadLog() {
  logModel_->reload();
  // The log scrolls to its newest entry only when it has rows.
  if (logModel_->rowCount() > 0) filters_->scrollToBottom();
}

// value(1) yields 0 if the splitter reports fewer than two sizes.
int CombsTab::logHeight() const { return splitter_->sizes().value(1); }

void CombsTab::setLogHeight(int height) {
  const QList<int> sizes = splitter_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  // The list gets the rest of the current total but never less than 400. With a total of 600 and a
  // height of 300 the sizes are {400, 300}, even though they exceed the old total.
  splitter_->setSizes({std::max(total - height, 400), height});
}

}  // namespace tombaro::ui
