#pragma once
// The panel under the script list: the online script catalogue. A tool row (the filter
// "cbOnlineScriptsFilter" and the buttons of the catalogue's commands) over the list
// "lvOnlineScripts" with its popup menu. The panel only shows; the library area gives it its
// commands.

#include <QWidget>
#include <vector>

#include "scripts/library_list_model.h"

class QAction;
class QComboBox;
class QMenu;
class QTableView;

namespace tombaro::ui {

class ColumnFit;

class LibraryPanel : public QWidget {
  Q_OBJECT
 public:
  LibraryPanel(ScriptLibrary& library, const std::vector<QAction*>& buttons, QWidget* parent = nullptr);

  QTableView* list() const { return list_; }
  LibraryListModel* model() const { return model_; }
  QComboBox* filter() const { return filter_; }
  QMenu* popupMenu() const { return popup_; }
  ColumnFit* columnFit() const { return columnFit_; }
  std::vector<int> columnWidths() const;

  // The chosen filter item (0..7) and the fltid it sends.
  int filterItem() const;
  void setFilterItem(int item);
  int filterId() const { return libraryFilterId(filterItem()); }

  // The focused row's entry; nullptr when no row is focused.
  const tScriptInfo* focused() const;
  // Fills the list again and focuses the catalogue's focused id.
  void reload();

 signals:
  void filterChosen();
  void rowDoubleClicked();
  void focusChanged();

 private:
  ScriptLibrary& library_;
  QComboBox* filter_ = nullptr;
  QTableView* list_ = nullptr;
  LibraryListModel* model_ = nullptr;
  QMenu* popup_ = nullptr;
  ColumnFit* columnFit_ = nullptr;
};

}  // namespace tombaro::ui
