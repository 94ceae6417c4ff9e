/*
 * Builds the read-only table view that every number grid uses. Rows get a fixed height taken from
 * the font, and columns either take the given width or stretch to share the view's width. The
 * given actions become the context menu. gridHeightFor derives a height from the same fixed row
 * height.
 */
#include "views/number_grid_view.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>

#include "views/number_grid_model.h"

namespace tombaro::ui {

QTableView* makeNumberGridView(const char* objectName, NumberGridModel* model, const std::vector<QAction*>& menu,
                               int columnWidth, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setObjectName(objectName);
  view->setModel(model);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideNone);  // two digits in a narrow column rather than "..."
  view->setCornerButtonEnabled(false);
  // The row height is the font's line height plus 4 pixels. It is kept fixed so that gridHeightFor
  // can multiply by defaultSectionSize.
  const int rowHeight = view->fontMetrics().height() + 4;
  view->verticalHeader()->setDefaultSectionSize(rowHeight);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The width of "88" plus 8 pixels of margin is the floor for stretched columns.
  const int twoDigits = view->fontMetrics().horizontalAdvance("88") + 8;
  // With a given width the minimum drops to 8, so that narrow widths are honoured.
  view->horizontalHeader()->setMinimumSectionSize(columnWidth > 0 ? 8 : twoDigits);
  if (columnWidth > 0) view->horizontalHeader()->setDefaultSectionSize(columnWidth);
  else view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view->horizontalHeader()->setHighlightSections(false);
  view->verticalHeader()->setHighlightSections(false);
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (QAction* action : menu) {
    if (action) {
      view->addAction(action);
    } else {
      auto* separator = new QAction(view);
      separator->setSeparator(true);
      view->addAction(separator);
    }
  }
  return view;
}

int gridHeightFor(const QTableView* view, int rows) {
  // The sum of the header height, rows times the fixed row height, the horizontal scroll bar's
  // hinted height (counted whether or not the bar shows) and the frame on both edges.
  return view->horizontalHeader()->sizeHint().height() + rows * view->verticalHeader()->defaultSectionSize() +
         view->horizontalScrollBar()->sizeHint().height() + 2 * view->frameWidth();
}

}  // namespace tombaro::ui
