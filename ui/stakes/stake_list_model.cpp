/*
 * Presents the stakes file as a table whose row count is set from outside through follow(). Its
 * cells are read from the file on each data() call. Every role fetches the row through record(),
 * which turns a closed file, an out-of-range row or a read exception into nullopt, so a bad row
 * shows blank and no exception reaches the view. Text comes from stakeCells, the background from
 * the row look's tint, and the text colour of the result columns from the row look's profitable
 * flag.
 */
#include "stakes/stake_list_model.h"

#include <QColor>
#include <algorithm>
#include <limits>

#include "qt_host.h"
#include "stakes/stake_cells.h"
#include "stakes/stakes_file.h"

namespace tombaro::ui {

namespace {
QVariant alignment(int column) {
  // Profit is right-aligned like a number, the comment left-aligned like text, and every other
  // column centred.
  if (column == kStakeColProfit) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  if (column == kStakeColComment) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
  return static_cast<int>(Qt::AlignCenter);
}

bool isResultColumn(int column) {
  return column == kStakeColHits || column == kStakeColMatched || column == kStakeColProfit;
}
}  // namespace

QColor stakeMatchedColour() { return QColor(0, 0, 255); }
QColor stakeResultColour(bool profitable) { return profitable ? QColor(0, 128, 0) : QColor(255, 0, 0); }

StakeListModel::StakeListModel(StakesFile& file, QObject* parent) : QAbstractTableModel(parent), file_(file) {}

int StakeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int StakeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kStakeColumns; }

std::optional<StakeRecord> StakeListModel::record(int row) const {
  if (row < 0 || row >= rows_ || !file_.isOpen()) return std::nullopt;
  try {
    // A read can throw, and a view cannot handle that, so every exception becomes nullopt.
    return file_.read(StakeOrigin::Start, row);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QVariant StakeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      const auto stake = record(index.row());
      return stake ? qs(stakeCells(*stake)[static_cast<std::size_t>(column)]) : QVariant();
    }
    case Qt::TextAlignmentRole:
      return alignment(column);
    case Qt::BackgroundRole: {
      const auto stake = record(index.row());
      if (!stake) return {};
      const auto tint = stakeRowLook(*stake).tint;
      return tint ? QVariant(QColor(tint->r, tint->g, tint->b)) : QVariant();
    }
    case Qt::ForegroundRole: {
      // Only the result columns are coloured, and this is checked before the read so that other
      // cells cost no record fetch here.
      if (!isResultColumn(column)) return {};
      const auto stake = record(index.row());
      if (!stake) return {};
      const auto profitable = stakeRowLook(*stake).profitable;
      // With no profitable value set, the view's default text colour is used.
      return profitable ? QVariant(stakeResultColour(*profitable)) : QVariant();
    }
    default:
      return {};
  }
}

QVariant StakeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kStakeColumns) return {};
  if (role == Qt::DisplayRole) return qs(stakeColumnCaption(section));
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  return {};
}

void StakeListModel::follow(std::int64_t records) {
  // Qt rows are int, so the count is clamped: negative to 0, and above INT_MAX to INT_MAX.
  const int rows = static_cast<int>(std::clamp<std::int64_t>(records, 0, std::numeric_limits<int>::max()));
  if (rows != rows_) {
    // A changed count resets the model, which also drops the view's selection.
    beginResetModel();
    rows_ = rows;
    endResetModel();
  } else if (rows_ > 0) {
    // With the same count, every cell is reported changed so that records rewritten in place are
    // painted again.
    emit dataChanged(index(0, 0), index(rows_ - 1, kStakeColumns - 1));
  }
}

}  // namespace tombaro::ui
