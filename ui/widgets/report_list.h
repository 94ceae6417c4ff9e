#pragma once
// A list in report style as the program's tabs show them: whole rows selected (several at a time),
// nothing edited in place, one line of text per row at the font's height, no row numbers.

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace tombaro::ui {

QTableView* reportList(const char* objectName, QAbstractItemModel* model, QWidget* parent);

}  // namespace tombaro::ui
