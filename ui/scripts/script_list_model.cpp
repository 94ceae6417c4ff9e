/*
 * Shows the script as a table whose cells are built lazily: cells() makes a row's texts on first
 * request and keeps them in the mutable cache cells_, one optional per row. rows_ is the row count
 * the views know. follow resets the model only when the script's count has changed; otherwise
 * repaint drops the cache and signals the whole table as changed.
 */
#include "scripts/script_list_model.h"

#include "qt_host.h"

namespace tombaro::ui {

ScriptListModel::ScriptListModel(const Script& script, const TStatList& registry, QObject* parent)
    : QAbstractTableModel(parent), script_(script), registry_(registry) {}

int ScriptListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ScriptListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kScriptColumns; }

const ScriptListModel::Cells& ScriptListModel::cells(int row) const {
  auto& kept = cells_[static_cast<std::size_t>(row)];
  // An empty entry means the row was never painted or the cache was dropped since.
  if (!kept) kept = scriptRowCells(viewScriptLine(script_.line(row), registry_));
  return *kept;
}

QVariant ScriptListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= script_.size()) return {};
  return qs(cells(index.row())[static_cast<std::size_t>(index.column())]);
}

QVariant ScriptListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kScriptColumns) return {};
  return qs(scriptColumnCaption(section));
}

void ScriptListModel::follow() {
  if (rows_ != script_.size()) {
    // Example: a script that goes from 5 to 6 lines takes a reset, which clears the selection; an
    // edit that keeps 5 lines goes to repaint instead.
    beginResetModel();
    rows_ = script_.size();
    cells_.assign(static_cast<std::size_t>(rows_), std::nullopt);
    endResetModel();
  } else {
    repaint();
  }
}

void ScriptListModel::repaint() {
  cells_.assign(static_cast<std::size_t>(rows_), std::nullopt);
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kScriptColumns - 1));
}

}  // namespace tombaro::ui
