/*
 * Builds the systems tab: a row of buttons for the given actions above a table view on
 * SystemListModel. A double-click triggers the properties action, and moving the current row
 * stores that entry's id as the catalogue's focused id. reload() uses this id to put the focus
 * back on the same system after the model reset. selected() and focused() map view rows to
 * catalogue rows by index, so they rely on the model showing the rows in catalogue order.
 */
#include "systems/systems_tab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/action_button.h"

namespace tombaro::ui {

SystemsTab::SystemsTab(SystemsCatalogue& systems, std::function<std::string()> userMail,
                       const std::vector<QAction*>& buttons, QAction* properties, QWidget* parent)
    : QWidget(parent), systems_(systems) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  for (QAction* a : buttons) row->addWidget(actionButton(a, {}, this));
  row->addStretch();
  layout->addLayout(row);

  list_ = new QTableView(this);
  list_->setObjectName("lvSystems");
  // The model is parented to the view, so it is destroyed together with it.
  model_ = new SystemListModel(systems, std::move(userMail), list_);
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  // Row height is the font height plus 6 pixels, so rows keep a fixed height that follows the
  // font.
  list_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  list_->setWordWrap(false);
  list_->setIconSize(QSize(16, 16));
  for (int c = 0; c < SystemListModel::kColumns; ++c)
    if (const int w = SystemListModel::designedWidth(c)) list_->setColumnWidth(c, w);
  layout->addWidget(list_);

  connect(list_, &QTableView::doubleClicked, this, [properties] {
    // Checking isEnabled keeps a double-click from running the properties command while that
    // command is disabled.
    if (properties->isEnabled()) properties->trigger();
  });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // Invalid indexes, as after a model reset, and rows past the catalogue's end leave the focused
    // id unchanged.
    if (current.isValid() && current.row() < static_cast<int>(systems_.rows().size()))
      systems_.setFocusedId(systems_.rows()[static_cast<std::size_t>(current.row())].id);
  });
}

std::vector<tSystemInfo> SystemsTab::selected() const {
  std::vector<tSystemInfo> r;
  const auto& rows = systems_.rows();
  // Walks every row in catalogue order, so the result is in list order whatever order the rows
  // were selected in.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (list_->selectionModel()->isRowSelected(i, {})) r.push_back(rows[static_cast<std::size_t>(i)]);
  return r;
}

const tSystemInfo* SystemsTab::focused() const {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid() || current.row() >= static_cast<int>(systems_.rows().size())) return nullptr;
  // Points into the catalogue's row storage; it stays valid only until the catalogue's rows
  // change.
  return &systems_.rows()[static_cast<std::size_t>(current.row())];
}

void SystemsTab::reload() {
  const int focusedId = systems_.focusedId();
  model_->reload();
  const auto& rows = systems_.rows();
  // If no row has the stored id, nothing is focused or scrolled to, and the list is left without a
  // current row.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (rows[static_cast<std::size_t>(i)].id != focusedId) continue;
    list_->setCurrentIndex(model_->index(i, 0));
    list_->scrollTo(model_->index(i, 0));
    break;
  }
}

}  // namespace tombaro::ui
