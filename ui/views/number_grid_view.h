#pragma once
// The table view of a number grid (card, layout, week days): the grid's fixed row and column as
// headers, a rectangular selection, centred texts, narrow columns and the given context menu.

#include <QTableView>
#include <vector>

class QAction;

namespace tombaro::ui {

class NumberGridModel;

// `menu`: the context menu's actions in order, nullptr for a separator. `columnWidth` 0: the
// columns share the view's width (never narrower than two digits).
QTableView* makeNumberGridView(const char* objectName, NumberGridModel* model, const std::vector<QAction*>& menu,
                               int columnWidth, QWidget* parent);

// The height that shows the headers and `rows` rows without a vertical scroll bar.
int gridHeightFor(const QTableView* view, int rows);

}  // namespace tombaro::ui
