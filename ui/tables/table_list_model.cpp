/*
 * Presents the regular-stake rules as a five-column model, with each row's texts coming from
 * tableCells. The row count is cached in rows_ and refreshed only by reload(), so the view sees
 * added or removed rules only after that call. data() still checks rows against the live rule
 * count.
 */
#include "tables/table_list_model.h"

#include <array>

#include "base/strings.h"
#include "qt_host.h"

namespace tombaro::ui {

namespace {
// Zero means "list default"; the name column is 200 pixels, the start and current combination
// columns 150 pixels.
constexpr std::array<int, kTableColumns> kWidths = {200, 150, 0, 150, 0};
constexpr std::array<Str, kTableColumns> kCaptions = {Str::TableColName, Str::TableColStart, Str::TableColStep,
                                                      Str::TableColCurrent, Str::TableColStakes};
}  // namespace

TableListModel::TableListModel(const Tables& tables, QObject* parent)
    : QAbstractTableModel(parent), tables_(tables), rows_(tables.size()) {}

// No bounds check: the column must be 0..kTableColumns - 1.
int TableListModel::designedWidth(int column) { return kWidths[static_cast<std::size_t>(column)]; }

int TableListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TableListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kTableColumns; }

QVariant TableListModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the live rules, not rows_, in case the rules shrank before
  // reload().
  if (!index.isValid() || index.row() >= tables_.size()) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  // tableCells builds the whole row's texts on each cell request; only the requested column is
  // kept.
  return qs(tableCells(tables_.rules()[static_cast<std::size_t>(index.row())])[static_cast<std::size_t>(index.column())]);
}

QVariant TableListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kTableColumns) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  return qs(str(kCaptions[static_cast<std::size_t>(section)]));
}

void TableListModel::reload() {
  beginResetModel();
  // rows_ is updated between begin and end so the view reads the new count only once the reset
  // completes.
  rows_ = tables_.size();
  endResetModel();
}

}  // namespace tombaro::ui
