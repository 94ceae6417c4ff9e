/*
 * Creates a read-only QTableView parented to the given widget, with whole-row extended selection,
 * no sorting, no word wrap and no vertical header.
 */
#include "widgets/report_list.h"

#include <QHeaderView>
#include <QTableView>

namespace tombaro::ui {

QTableView* reportList(const char* objectName, QAbstractItemModel* model, QWidget* parent) {
  auto* list = new QTableView(parent);
  list->setObjectName(objectName);
  list->setModel(model);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSortingEnabled(false);
  list->setWordWrap(false);
  list->verticalHeader()->hide();
  list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each row has a fixed height of the font's line height plus 4 pixels, so a 16-pixel line gives
  // 20-pixel rows.
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
  list->horizontalHeader()->setHighlightSections(false);
  list->horizontalHeader()->setStretchLastSection(false);
  list->horizontalHeader()->setMinimumSectionSize(16);
  return list;
}

}  // namespace tombaro::ui
