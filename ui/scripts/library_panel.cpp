/*
 * Builds the catalogue panel: a tool row with the filter box and one button per given action,
 * above the list that LibraryListModel backs. The panel forwards the user's clicks as its own
 * signals. The current row and the library's focused id are kept in step both ways: moving the
 * current row stores that entry's id in the library, and reload finds the row holding that id
 * again after the model reset. focused() and filterItem() read the widgets afresh on each call.
 */
#include "scripts/library_panel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "column_fit.h"
#include "qt_host.h"
#include "widgets/action_button.h"
#include "widgets/report_list.h"

namespace tombaro::ui {

LibraryPanel::LibraryPanel(ScriptLibrary& library, const std::vector<QAction*>& buttons, QWidget* parent)
    : QWidget(parent), library_(library) {
  setObjectName("pnlOnlineScripts");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);

  auto* row = new QHBoxLayout;
  filter_ = new QComboBox(this);
  filter_->setObjectName("cbOnlineScriptsFilter");
  filter_->setToolTip(qs(str(Str::LibraryFilterHint)));
  for (int item = 0; item < kLibraryFilterItems; ++item) filter_->addItem(qs(libraryFilterText(item)));
  filter_->setCurrentIndex(kLibraryDefaultFilterItem);
  filter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  row->addWidget(filter_);
  for (QAction* a : buttons) row->addWidget(actionButton(a, {}, this));
  row->addStretch();
  layout->addLayout(row);

  model_ = new LibraryListModel(library, this);
  list_ = reportList("lvOnlineScripts", model_, this);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setIconSize(QSize(16, 16));
  std::vector<int> widths;
  // A column whose width libraryColumnWidth gives as 0 starts at 75 pixels.
  for (int c = 0; c < kLibraryColumns; ++c) widths.push_back(libraryColumnWidth(c) ? libraryColumnWidth(c) : 75);
  columnFit_ = new ColumnFit(list_, widths);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("pmOnlineScripts");
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
  connect(filter_, &QComboBox::activated, this, [this] { emit filterChosen(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // The bound check skips the invalid index a model reset reports, so the stored id survives a
    // reload; focusChanged is sent either way.
    if (current.isValid() && current.row() < static_cast<int>(library_.rows().size()))
      library_.setFocusedId(library_.rows()[static_cast<std::size_t>(current.row())].id);
    emit focusChanged();
  });
}

std::vector<int> LibraryPanel::columnWidths() const {
  std::vector<int> widths;
  for (int c = 0; c < kLibraryColumns; ++c) widths.push_back(list_->columnWidth(c));
  return widths;
}

int LibraryPanel::filterItem() const { return validLibraryFilterItem(filter_->currentIndex()); }

void LibraryPanel::setFilterItem(int item) {
  // The blocker keeps a change made from code from raising the combo box's signals; activated, and
  // so filterChosen, comes only from the user in any case.
  const QSignalBlocker quiet(filter_);
  filter_->setCurrentIndex(validLibraryFilterItem(item));
}

const tScriptInfo* LibraryPanel::focused() const {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid() || current.row() >= static_cast<int>(library_.rows().size())) return nullptr;
  return &library_.rows()[static_cast<std::size_t>(current.row())];
}

void LibraryPanel::reload() {
  // The id is read before the reset, which drops the list's current row. If no row holds the id,
  // the list is left with no focused row, and focusChanged is still sent.
  const int focusedId = library_.focusedId();
  model_->reload();
  const auto& rows = library_.rows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (rows[static_cast<std::size_t>(i)].id != focusedId) continue;
    const QModelIndex index = model_->index(i, 0);
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(index);
    break;
  }
  emit focusChanged();
}

}  // namespace tombaro::ui
