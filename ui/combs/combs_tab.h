#pragma once
// The combinations tab: the command buttons, the "exclude the last draws" field, the combination
// list ("lvCombs") and below it the log of applied filters ("lvFilters").

#include <QSpinBox>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "combs/comb_list_model.h"
#include "combs/filter_log_model.h"

class QAction;
class QSplitter;
class QTableView;

namespace tombaro::ui {

// "edCombsExclude": Enter is reported instead of only finishing the edit.
class ExcludeSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  using QSpinBox::QSpinBox;
 signals:
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class CombsTab : public QWidget {
  Q_OBJECT
 public:
  struct Actions {
    std::vector<QAction*> buttons;  // the row of command buttons
    QAction* removeLastDraws = nullptr;  // the "[-] Тиражи" button beside the field
    std::vector<QAction*> listMenu;      // the list's context menu (nullptr: a separator)
  };
  CombsTab(const CombList& list, const FilterLog& log, CombListModel::Colouring colouring, const Actions& actions,
           QWidget* parent = nullptr);

  QTableView* combs() const { return combs_; }
  QTableView* filters() const { return filters_; }
  ExcludeSpinBox* exclude() const { return exclude_; }
  QSplitter* splitter() const { return splitter_; }
  CombListModel* combsModel() const { return combsModel_; }
  FilterLogModel* logModel() const { return logModel_; }

  // The selected rows of the list, ascending.
  std::vector<std::size_t> selectedRows() const;
  bool hasSelection() const;
  // The focused row, -1 when none.
  int focusedRow() const;
  // The list changed; the log changed.
  void reloadList();
  void reloadLog();

  // Height of the log ("FiltersHeight").
  int logHeight() const;
  void setLogHeight(int height);

 private:
  CombListModel* combsModel_ = nullptr;
  FilterLogModel* logModel_ = nullptr;
  QTableView* combs_ = nullptr;
  QTableView* filters_ = nullptr;
  ExcludeSpinBox* exclude_ = nullptr;
  QSplitter* splitter_ = nullptr;
};

}  // namespace tombaro::ui
