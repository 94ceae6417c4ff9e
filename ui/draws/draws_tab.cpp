/*
 * Builds the widget of the draws tab: a top panel with the download button and the draw offset,
 * and below it the table of draws with a context menu. The table uses a `DrawListModel` and a
 * `ColumnFit` seeded with the designed widths of the columns. Double clicks, selection changes,
 * model resets and offset edits are re-emitted as the tab's own signals for its owner. The owner
 * sends the offset back through `showOffset`, which updates the box without raising
 * `offsetEdited`.
 */
#include "draws/draws_tab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "base/strings.h"
#include "column_fit.h"
#include "qt_host.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

DrawsTab::DrawsTab(const DrawArchive& archive, std::function<DrawListStyle()> style, QWidget* parent)
    : QWidget(parent) {
  setObjectName("DrawsTab");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  // The panel: download button on the left, the offset on the right, 2 pixels from the edge.
  auto* panel = new QWidget(this);
  panel->setObjectName("pnlDraws");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 2, 2, 2);
  download_ = new QToolButton(panel);
  download_->setObjectName("btnDrawsDownload");
  download_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  offsetLabel_ = new QLabel(qs(str(Str::DrawsOffsetLabel)), panel);
  offset_ = new QSpinBox(panel);
  offset_->setObjectName("edDrawsOffset");
  // The range starts empty and is widened only by `showOffset`.
  offset_->setRange(0, 0);
  offset_->setAlignment(Qt::AlignRight);
  // Typing commits on Enter or on leaving the box, so that each digit does not recompute the views.
  offset_->setKeyboardTracking(false);
  const QString hint = qs(str(Str::DrawsOffsetHint));
  offset_->setToolTip(hint);
  offset_->setStatusTip(hint);
  offsetLabel_->setBuddy(offset_);
  row->addWidget(download_);
  row->addStretch(1);
  row->addWidget(offsetLabel_, 0, Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(offset_);
  layout->addWidget(panel);

  // The model is the tab's child and is given the style callback to ask at every paint.
  model_ = new DrawListModel(archive, std::move(style), this);
  list_ = reportList("lvDraws", model_, this);
  std::vector<int> designed;
  // `ColumnFit` gets the designed width of each column, in column order.
  for (const DrawListColumn& column : drawListColumns()) designed.push_back(column.width);
  columnFit_ = new ColumnFit(list_, std::move(designed));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("pmDraws");
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
  // A reset clears the selection without the selection model's `selectionChanged`, so it is
  // reported here as a selection change.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { emit selectionChanged(); });
  connect(offset_, &QSpinBox::valueChanged, this, [this](int v) { emit offsetEdited(v); });
}

std::vector<int> DrawsTab::selectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // Sorted ascending, so that `firstSelectedRow` is the topmost selected row.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int DrawsTab::firstSelectedRow() const {
  const auto rows = selectedRows();
  // -1 means no selection; callers check for it before they use the row.
  return rows.empty() ? -1 : rows.front();
}

void DrawsTab::clearSelection() { list_->clearSelection(); }

void DrawsTab::showOffset(int offset, int maximum) {
  // The blocker keeps this update from emitting `offsetEdited`, which would otherwise call back
  // into `setOffset`.
  const QSignalBlocker quiet(offset_);
  // The maximum is set before the value, so that a larger offset is not clamped by the old
  // maximum.
  offset_->setMaximum(maximum);
  offset_->setValue(offset);
}

std::vector<int> DrawsTab::columnWidths() const {
  std::vector<int> widths;
  // The widths the user sees now, saved into the layout by its keeper.
  for (int c = 0; c < kDrawColCount; ++c) widths.push_back(list_->columnWidth(c));
  return widths;
}

QSize DrawsTab::sizeHint() const {
  // As wide as the list's columns with its frame and scroll bar.
  int width = 2 * list_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
  for (int c = 0; c < kDrawColCount; ++c) width += list_->columnWidth(c);
  // The width is never less than what the layouts ask for, and the height is left as the layouts
  // give it.
  return {std::max(width, QWidget::sizeHint().width()), QWidget::sizeHint().height()};
}

}  // namespace tombaro::ui
