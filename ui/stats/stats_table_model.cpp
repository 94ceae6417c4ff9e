/*
 * Presents a DrawStatsTable as a flat Qt table model. Each cell's text comes from the row's
 * precomputed cells, and its alignment depends on the column. setTable and clear replace the
 * contents inside a model reset. setSort reorders the rows in place and moves the persistent
 * indexes with them, so the view's selection follows its rows. The sort column and direction
 * outlive setTable, which applies them to each new table.
 */
#include "stats/stats_table_model.h"

#include <unordered_map>

#include "qt_host.h"
#include "stats/method_manual.h"

namespace tombaro::ui {

namespace {
// Draw numbers are centred, the value text is left-aligned, every other column holds numbers.
Qt::Alignment alignmentOf(int column) {
  switch (column) {
    case kColValue: return Qt::AlignLeft | Qt::AlignVCenter;
    case kColLastDraw:
    case kColForecastPrd:
    case kColForecastStf:
    case kColForecastKrn:
    case kColActual: return Qt::AlignCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
  }
}
}  // namespace

int StatsTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent, meaning a child level, has no rows.
  return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int StatsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kStatColumns; }

QVariant StatsTableModel::data(const QModelIndex& index, int role) const {
  const DrawStatsRow* r = row(index.row());
  // row() returns null for an out-of-range row, so a stale index yields an empty variant.
  if (!r || index.column() < 0 || index.column() >= kStatColumns) return {};
  if (role == Qt::DisplayRole) return qs(r->cells[static_cast<std::size_t>(index.column())]);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(index.column()));
  return {};
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kStatColumns) return {};
  if (role == Qt::DisplayRole) return qs(statColumnCaption(section));
  if (role == Qt::ToolTipRole) return qs(statColumnSummary(section));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(section));
  return {};
}

void StatsTableModel::setTable(DrawStatsTable table, int entry) {
  beginResetModel();
  table_ = std::move(table);
  entry_ = entry;
  // The sort runs inside the reset, so views never see the unsorted order.
  sortDrawStats(table_.rows, sortColumn_, sortDirection_);
  endResetModel();
}

void StatsTableModel::clear() {
  beginResetModel();
  table_ = {};
  // -1 marks that no method's rows are shown; StatsTab checks this before recomputing or
  // filtering.
  entry_ = -1;
  endResetModel();
}

const DrawStatsRow* StatsTableModel::row(int r) const {
  if (r < 0 || static_cast<std::size_t>(r) >= table_.rows.size()) return nullptr;
  return &table_.rows[static_cast<std::size_t>(r)];
}

void StatsTableModel::setSort(int column, int direction) {
  // The layout-change signals bracket the reorder. If sorting throws, the catch closes the bracket
  // before rethrowing, and sortColumn_ and sortDirection_ stay as they were.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Rows are known by their value keys, which are unique in a table, so the selection follows them.
  std::unordered_map<std::uint64_t, int> oldRow;
  // Records each row's position before sorting, keyed by its packed value key.
  for (std::size_t r = 0; r < table_.rows.size(); ++r) oldRow[table_.rows[r].item.Key.packed()] = static_cast<int>(r);
  try {
    sortDrawStats(table_.rows, column, direction);
  } catch (...) {
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    throw;
  }
  std::vector<int> newRow(table_.rows.size());
  for (std::size_t r = 0; r < table_.rows.size(); ++r)
    newRow[static_cast<std::size_t>(oldRow[table_.rows[r].item.Key.packed()])] = static_cast<int>(r);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& i : before)
    after.append(index(newRow[static_cast<std::size_t>(i.row())], i.column()));
  changePersistentIndexList(before, after);
  sortColumn_ = column;
  // Any direction other than 1 is stored as ascending.
  sortDirection_ = direction == 1 ? 1 : 0;
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace tombaro::ui
