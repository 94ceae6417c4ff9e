#pragma once
// The tab "Сценарий": the current script as a list ("lvScript", one row per line, several rows
// selectable, no sorting) with its popup menu, and the tab's own status bar (panel 0 "Строк: %d",
// panels 1-4 for a script run). The tab only shows; the script area gives it its commands.

#include <QWidget>
#include <array>
#include <vector>

#include "scripts/script_list_model.h"

class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTableView;

namespace tombaro::ui {

class ColumnFit;

class ScriptTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPanels = 5;

  ScriptTab(const Script& script, const TStatList& registry, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  ScriptListModel* model() const { return model_; }
  QMenu* popupMenu() const { return popup_; }
  QLabel* panel(int index) const { return panels_[static_cast<std::size_t>(index)]; }

  // Selected rows, ascending.
  std::vector<int> selectedRows() const;
  // The focused row (the list's current row), -1 when none.
  int focusedRow() const;
  // Focuses a row and scrolls it into view; `select` makes it the only selected row, otherwise
  // nothing stays selected.
  void focusRow(int row, bool select);
  void clearSelection();

  // The splitter between the list and the panel under it (the online catalogue's).
  QSplitter* splitter() const { return splitter_; }
  void setLowerPanel(QWidget* panel);

  std::vector<int> columnWidths() const;
  ColumnFit* columnFit() const { return columnFit_; }

 signals:
  void rowDoubleClicked();
  // The selection or the focused row changed.
  void selectionChanged();

 private:
  QTableView* list_ = nullptr;
  ScriptListModel* model_ = nullptr;
  QMenu* popup_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QStatusBar* status_ = nullptr;
  std::array<QLabel*, kPanels> panels_{};
  ColumnFit* columnFit_ = nullptr;
};

}  // namespace tombaro::ui
